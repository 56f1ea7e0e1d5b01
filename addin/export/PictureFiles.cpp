/*
 * Decides where picture and chart images are saved and what they are called. MakePictureFileName
 * ties the pieces together. It builds the name with PictureFileName, sets the registry root, gets
 * the folder through GetPicturesFolder and ResolvePicturesFolder (which creates it on disk), and
 * refuses a full path too long for the transfer field.
 */
#include "addin/export/PictureFiles.h"

#include <shlwapi.h>
#include <windows.h>

#include "common/CRegistry.h"
#include "common/CUtiFunc.h"

namespace {

constexpr wchar_t kBaseKey[] = L"TessarineMS";
constexpr wchar_t kDefaultSubfolder[] = L"Tessarine Pictures\\";
// Every clipboard image gets a four-character extension (".jpg", ".png", ".gif").
constexpr size_t kExtensionChars = 4;

bool IsSeparator(wchar_t ch) {
  return ch == L'\\' || ch == L'/';
}

std::wstring WithTrailingBackslash(std::wstring folder) {
  if (!folder.empty() && !IsSeparator(folder.back())) folder += L'\\';
  return folder;
}

// A leading separator or a drive letter: the folder does not depend on the drawing's folder.
bool IsRooted(const std::wstring& path) {
  // A drive-letter form such as D:Pics and a path starting with a backslash or slash both count as
  // rooted; Pics\Out does not.
  return (!path.empty() && IsSeparator(path[0])) || (path.size() >= 2 && path[1] == L':');
}

std::wstring SafeFileNamePart(std::wstring text) {
  // Control characters below 0x20 and the characters reserved in Windows file names each become
  // '_'; e.g. "Chart 1/2" gives "Chart 1_2".
  for (wchar_t& ch : text)
    if (ch < 0x20 || std::wstring_view(L"\\/:*?\"<>|").find(ch) != std::wstring_view::npos) ch = L'_';
  return text;
}

std::wstring WithoutFolderAndExtension(const std::wstring& fileName) {
  const size_t slash = fileName.find_last_of(L"\\/");
  std::wstring name = slash == std::wstring::npos ? fileName : fileName.substr(slash + 1);
  const size_t dot = name.rfind(L'.');
  if (dot != std::wstring::npos) name.erase(dot);
  return name;
}

std::wstring ReplaceAll(std::wstring text, const std::wstring& from, const std::wstring& to) {
  // The search resumes after the inserted text, so a replacement that contains the searched text
  // is not replaced again.
  for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Makes the folder; one that is already there is fine.
bool EnsureFolder(const std::wstring& folder) {
  return CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

}  // namespace

std::wstring PictureTimeStamp(const std::tm& localTime) {
  wchar_t stamp[16] = {};
  std::wcsftime(stamp, 16, L"%Y%m%d%H%M", &localTime);
  return stamp;
}

std::wstring PictureFileName(const std::wstring& shapeName, const std::wstring& workbookFolder,
                             const std::wstring& workbookName, long shapeType, int excelVersion,
                             const std::wstring& timeStamp) {
  if (shapeName.empty()) return {};
  const bool chart = shapeType == msoChart;
  if (!chart && shapeType != msoPicture) return {};
  // Only a chart on Excel before version 12 is exported as a bitmap and keeps its shape name. E.g.
  // "Picture 3" in the saved workbook C:\Data\Plan.xlsx on Excel 12 or later gives "Plan_pic 3".
  // "Chart 1" on Excel 11 in an unsaved workbook gives the stamp directly followed by "Chart
  // 1.bmp", with no underscore.
  const bool exported = chart && excelVersion < kFirstExcelWithChartCopy;
  const std::wstring name =
      SafeFileNamePart(exported ? shapeName : ReplaceAll(shapeName, L"Picture", L"pic"));
  const std::wstring prefix =
      workbookFolder.empty() ? timeStamp : SafeFileNamePart(WithoutFolderAndExtension(workbookName)) + L"_";
  return prefix + name + (exported ? L".bmp" : L"");
}

std::wstring ResolvePicturesFolder(const std::wstring& picturesFolder, const std::wstring& drawingFolder,
                                   const std::wstring& defaultFolder) {
  std::wstring folder = defaultFolder;
  if (!drawingFolder.empty() && !picturesFolder.empty()) {
    const std::wstring joined =
        IsRooted(picturesFolder) ? picturesFolder : WithTrailingBackslash(drawingFolder) + picturesFolder;
    WCHAR full[MAX_PATH] = {};
    // The length check keeps the input within PathCanonicalizeW's MAX_PATH buffer; e.g. ..\Pics
    // with drawing folder C:\Jobs\A canonicalizes to C:\Jobs\Pics. A path that is too long or
    // fails to canonicalize leaves the default.
    if (joined.size() < MAX_PATH && PathCanonicalizeW(full, joined.c_str())) {
      // A folder whose parent is missing is taken for a mistyped option, not created on its own.
      if (CreateDirectoryW(full, nullptr) || GetLastError() != ERROR_PATH_NOT_FOUND) folder = full;
    }
  }
  folder = WithTrailingBackslash(folder);
  return EnsureFolder(folder) ? folder : std::wstring();
}

std::wstring GetPicturesFolder() {
  const std::wstring defaultFolder = CUtiFunc::GetDocumentsFolder() + kDefaultSubfolder;
  const std::wstring picturesFolder = CRegistry::ReadString(kBaseKey, L"PicturesFolder", defaultFolder);
  const std::wstring drawingFolder = CRegistry::ReadString(kBaseKey, L"CurDrawingFolder", L"");
  return ResolvePicturesFolder(picturesFolder, drawingFolder, defaultFolder);
}

std::wstring MakePictureFileName(const std::wstring& shapeName, const std::wstring& workbookFolder,
                                 const std::wstring& workbookName, long shapeType, int excelVersion) {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  const std::wstring fileName =
      PictureFileName(shapeName, workbookFolder, workbookName, shapeType, excelVersion,
                      local != nullptr ? PictureTimeStamp(*local) : L"");
  if (fileName.empty()) return {};
  // Sets the registry root that CRegistry holds before GetPicturesFolder reads through it.
  CRegistry::SetRoot(HKEY_CURRENT_USER, L"Norvo");
  const std::wstring folder = GetPicturesFolder();
  if (folder.empty()) return {};
  const std::wstring path = folder + fileName;
  const bool exported = shapeType == msoChart && excelVersion < kFirstExcelWithChartCopy;
  // Names that are not exported get their four-character extension later, so the limit is checked
  // as if it were already there; e.g. a 256-character path counts as 260 and is refused.
  const size_t longest = exported ? path.size() : path.size() + kExtensionChars;
  return longest <= kMaxPictureFileChars ? path : std::wstring();
}

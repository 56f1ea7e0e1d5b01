/*
 * Helpers shared by both font map dialogs. A list control is filled from a font map and read back,
 * with a not-found marker added for fonts the font box lacks and removed again on reading. OK's
 * settings go to the registry under the options key. Font map files are chosen through file
 * dialogs that remember the last folder used.
 */
#include "app/commands/FontMapRows.h"

#include "app/model/fonts/FontMap.h"
#include "app/model/fonts/FontMapFile.h"
#include "app/session/RegistryRoot.h"
#include "common/CRegistry.h"
#include "common/NoCase.h"

#include <DgnPlatform/ConfigurationManager.h>
#include <afxdlgs.h>

#include <cwchar>

namespace {

constexpr wchar_t kInitFolderValue[] = L"FontMapDlgInitFolder";
// This is the MFC filter format: description and pattern pairs separated by "|", with "||" at the
// end.
constexpr wchar_t kFontMapFilter[] = L"Font Map Files (*.afm)|*.afm|All Files (*.*)|*.*||";

// Only the parsed number decides; the text itself is kept. So "1.2x" is stored as typed, while
// "abc", "0" and "-1" all read below the limit and become "0.9".
std::wstring StoredWidthFactor(const std::wstring& text) {
  return std::wcstod(text.c_str(), nullptr) < 0.000001 ? std::wstring(L"0.9") : text;
}

// FindString matches an entry that begins with the name, ignoring case; -1 makes it search from
// the first entry.
bool Offered(const CComboBox& fonts, const std::wstring& displayName) {
  return fonts.FindString(-1, displayName.c_str()) != CB_ERR;
}

// The folder keeps its trailing separator: "C:\maps\a.afm" gives "C:\maps\", and a bare file name
// gives an empty string.
std::wstring FolderOf(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

std::wstring AskFontMapFile(CWnd* owner, bool open) {
  CFileDialog dialog(open ? TRUE : FALSE, L"afm", open ? nullptr : L"Untitled",
                     OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFontMapFilter, owner);
  SetNorvoRegistryRoot();
  dialog.m_strInitialDir = CRegistry::ReadString(kOptionsBaseKey, kInitFolderValue, L"");
  if (dialog.DoModal() != IDOK) return std::wstring();
  const std::wstring path = dialog.GetPathName();
  // Only a confirmed choice changes the remembered folder; cancelling leaves the old one in place.
  CRegistry::WriteString(kOptionsBaseKey, kInitFolderValue, FolderOf(path));
  return path;
}

}  // namespace

void AddFontMapColumns(CListCtrl& list, int msFontWidth) {
  list.InsertColumn(0, L"Font used in Excel", LVCFMT_LEFT, 100);
  list.InsertColumn(1, L"Font Style", LVCFMT_LEFT, 60);
  list.InsertColumn(2, L"Font in MicroStation", LVCFMT_LEFT, msFontWidth);
  list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
}

// Existing rows are cleared first. When a font box is given and it lacks "Arial", that row shows
// "*Not Found*Arial".
void FillFontMapList(CListCtrl& list, const ExcelFontMapArray& map, const CComboBox* availableFonts) {
  list.DeleteAllItems();
  for (const ExcelFontMap& entry : map.m_entries) {
    std::wstring shown = FontDisplayName(entry);
    if (availableFonts != nullptr && !Offered(*availableFonts, shown)) shown = kNotFoundMarker + shown;
    const int row = list.InsertItem(list.GetItemCount(), entry.m_excelFont.c_str());
    list.SetItemText(row, 1, entry.m_excelStyle.c_str());
    list.SetItemText(row, 2, shown.c_str());
  }
}

// The name must be longer than the marker, so a name that is only the marker is kept unchanged;
// the match ignores case.
std::wstring WithoutNotFoundMarker(const std::wstring& displayName) {
  const std::wstring marker = kNotFoundMarker;
  if (displayName.size() > marker.size() && EqualsNoCase(displayName.substr(0, marker.size()), marker))
    return displayName.substr(marker.size());
  return displayName;
}

// Removing the marker here means a filled list reads back the same MicroStation font it was filled
// from.
ExcelFontMapArray ReadFontMapList(const CListCtrl& list) {
  ExcelFontMapArray map;
  for (int row = 0; row < list.GetItemCount(); ++row) {
    ExcelFontMap entry;
    entry.m_excelFont = list.GetItemText(row, 0);
    entry.m_excelStyle = list.GetItemText(row, 1);
    ParseFontDisplayName(entry, WithoutNotFoundMarker(list.GetItemText(row, 2)));
    map.m_entries.push_back(std::move(entry));
  }
  return map;
}

void StoreFontMapSettings(int useSameFont, int showFontMap, std::wstring& widthFactor, int& autoLoad) {
  CRegistry::WriteInt(kOptionsBaseKey, L"UseSameTextStyle", useSameFont);
  CRegistry::WriteInt(kOptionsBaseKey, L"ShowFontMap", showFontMap);
  widthFactor = StoredWidthFactor(widthFactor);
  CRegistry::WriteString(kOptionsBaseKey, L"TextWFactor", widthFactor);
  if (useSameFont != 0) autoLoad = 0;
  CRegistry::WriteInt(kOptionsBaseKey, L"AutoLoadFontMap", autoLoad);
}

std::wstring AutoLoadFontMapPath() {
  Bentley::WString path;
  if (Bentley::DgnPlatform::ConfigurationManager::GetVariable(path, L"NORVO_TS_AFM") != Bentley::SUCCESS)
    return std::wstring();
  return path;
}

// "C:\maps\a.afm" gives "a.afm"; a path without a separator comes back whole.
std::wstring FileNameOf(const std::wstring& path) {
  return path.substr(FolderOf(path).size());
}

bool FontMapFileExists(const std::wstring& path) {
  CFileStatus status;
  // An empty path gives false without asking the file system.
  return !path.empty() && CFile::GetStatus(path, status) != FALSE;
}

std::wstring AskFontMapFileToLoad(CWnd* owner) {
  return AskFontMapFile(owner, true);
}

void SaveFontMapListToFile(CWnd* owner, const CListCtrl& list, const std::wstring& widthFactor) {
  ExcelFontMapArray map = ReadFontMapList(list);
  // An empty list returns before the save dialog appears, so nothing is asked and nothing is
  // written.
  if (map.m_entries.empty()) return;
  const std::wstring path = AskFontMapFile(owner, false);
  if (path.empty()) return;
  // The file keeps the factor that OK would store, so a later automatic load never applies one
  // that draws letters without width.
  map.m_widthFactor = StoredWidthFactor(widthFactor);
  SaveFontMapFile(map, path);
}

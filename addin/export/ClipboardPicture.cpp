#include "addin/export/ClipboardPicture.h"

#include <afx.h>
#include <afxwin.h>
#include <ole2.h>
#include <windows.h>

#include <cwchar>
#include <optional>
#include <vector>

#include "common/NoCase.h"
#include "common/WholeFile.h"

namespace {

struct ImageFormat {
  const wchar_t* registeredName;
  const wchar_t* extension;
};
constexpr ImageFormat kImageFormats[] = {{L"JFIF", L".jpg"}, {L"PNG", L".png"}, {L"GIF", L".gif"}};

// Excel may still be rendering the copied image when the file is written; the pause gives the
// clipboard's owner time before anything else asks it for data.
constexpr DWORD kPauseAfterFormatMs = 1000;

std::optional<ImageFormat> ImageFormatOf(CLIPFORMAT format) {
  WCHAR name[MAX_PATH + 1] = {};
  if (GetClipboardFormatNameW(format, name, MAX_PATH + 1) <= 0) return std::nullopt;
  for (const ImageFormat& known : kImageFormats)
    if (EqualsNoCase(name, known.registeredName)) return known;
  return std::nullopt;
}

// The bytes of the format when it comes as global memory; empty otherwise.
std::vector<BYTE> BytesOf(IDataObject& data, FORMATETC format) {
  format.tymed = TYMED_HGLOBAL;
  STGMEDIUM medium{};
  if (data.GetData(&format, &medium) != S_OK) return {};
  std::vector<BYTE> bytes;
  if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal != nullptr) {
    const auto* block = static_cast<const BYTE*>(GlobalLock(medium.hGlobal));
    if (block != nullptr) bytes.assign(block, block + GlobalSize(medium.hGlobal));
    GlobalUnlock(medium.hGlobal);
  }
  ReleaseStgMedium(&medium);
  return bytes;
}

void ShowSaveFailure(const std::wstring& path, LONG errorCode) {
  wchar_t message[MAX_PATH + 96] = {};
  std::swprintf(message, sizeof message / sizeof message[0],
                L"Failed to save the picture file: %ls. Error Code: %ld.", path.c_str(),
                static_cast<long>(errorCode));
  AfxMessageBox(message, MB_OK | MB_ICONWARNING);
}

// Saves the picture as every file the user keeps is saved: whole, beside its name, then in its
// place. A save that fails keeps the earlier picture of that name as it was, and a link standing at
// the name is replaced, never written through. A name that cannot be saved is a failure even when
// a file of it stands there: that holds some earlier picture, not this one.
bool WritePictureFile(const std::wstring& path, const std::vector<BYTE>& bytes) {
  CFileException error;
  if (WriteWholeFile(path, bytes.data(), static_cast<UINT>(bytes.size()), NameGivenBy::Program, &error) ==
      WholeFileWrite::Written)
    return true;
  ShowSaveFailure(path, error.m_lOsError);
  return false;
}

}  // namespace

std::wstring SaveClipboardPicture(const std::wstring& pathWithoutExtension) {
  IDataObject* data = nullptr;
  IEnumFORMATETC* formats = nullptr;
  if (FAILED(OleGetClipboard(&data)) || data == nullptr ||
      FAILED(data->EnumFormatEtc(DATADIR_GET, &formats)) || formats == nullptr) {
    if (data != nullptr) data->Release();
    AfxMessageBox(L"Failed to read the picture data.", MB_OK | MB_ICONWARNING);
    return {};
  }
  std::wstring saved;
  FORMATETC format{};
  while (saved.empty() && formats->Next(1, &format, nullptr) == S_OK) {
    const std::optional<ImageFormat> image = ImageFormatOf(format.cfFormat);
    if (!image) continue;
    const std::vector<BYTE> bytes = BytesOf(*data, format);
    if (!bytes.empty()) {
      const std::wstring path = pathWithoutExtension + image->extension;
      if (WritePictureFile(path, bytes)) saved = path;
    }
    Sleep(kPauseAfterFormatMs);
  }
  formats->Release();
  data->Release();
  return saved;
}

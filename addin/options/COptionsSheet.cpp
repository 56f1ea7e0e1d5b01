/*
 * Hosts the five option pages and coordinates them. On opening, the sheet activates each page in
 * turn so that each page creates its controls and loads the registry. It then returns to the
 * remembered page, adds the Template button and may load the option template. OK and Apply first
 * ask every created page to check its values. Loading and saving an option file run through a
 * CTableOptions record that ShowOptions spreads to every page and CollectOptions gathers from
 * them. A file can also come from ProjectWise if that component is already loaded.
 */
#include "addin/options/COptionsSheet.h"

#include <shellapi.h>
#include <shlwapi.h>
#include <windows.h>

#include "addin/options/OptionFile.h"
#include "addin/options/OptionKeys.h"
#include "common/CRegistry.h"
#include "resources/addin/OptionsResource.h"

namespace {

constexpr wchar_t kOptionFileFilter[] = L"Tessarine Options Files (*.opt)|*.opt|All Files (*.*)|*.*||";
constexpr wchar_t kMessageTitle[] = L"Tessarine";
constexpr int kTemplateButtonMargin = 40;

// Returns the text after the last slash or backslash, or the whole path when there is none:
// "C:\a\b.opt" gives "b.opt".
std::wstring FileNamePart(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// Keeps the separator: "C:\a\b.opt" gives "C:\a\", and a bare name gives an empty string.
std::wstring FolderPart(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// The system's text for the error, without the line break it ends with.
std::wstring SystemErrorText(DWORD error) {
  // The zeroed buffer leaves the text empty if FormatMessageW writes nothing.
  WCHAR text[512] = {};
  FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text, 512,
                 nullptr);
  std::wstring message = text;
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r')) message.pop_back();
  return message;
}

}  // namespace

BEGIN_MESSAGE_MAP(COptionsSheet, CPropertySheet)
ON_COMMAND(ID_HELP_COMMAND, &COptionsSheet::OnHelp)
ON_COMMAND(ID_LOAD_FROM_FILE, &COptionsSheet::OnLoadFromFile)
ON_COMMAND(ID_SAVE_TO_FILE, &COptionsSheet::OnSaveToFile)
ON_BN_CLICKED(IDC_TEMPLATE, &COptionsSheet::OnTemplate)
END_MESSAGE_MAP()

COptionsSheet::COptionsSheet(LPCWSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage) {
  // Resources are registered and the drawing's lists are read before any page is added, so the
  // pages can use them when they start.
  RegisterOptionsResources();
  ReadDrawingInfo(m_drawingInfo);
  for (COptionsPage* page : Pages()) AddPage(page);
  m_mode = kModeCreate;
}

std::vector<COptionsPage*> COptionsSheet::Pages() {
  return {&m_borderPage, &m_textPage, &m_scalePage, &m_objectPage, &m_otherPage};
}

BOOL COptionsSheet::OnInitDialog() {
  CPropertySheet::OnInitDialog();
  // A negative stored index is treated as the first page.
  const int remembered = std::max(0, CRegistry::ReadInt(kOptionsKey, L"ActivePageIndex", 0));
  // Each activation creates that page's window, and with it the page's controls and registry
  // values, so that every page can later be checked and exchanged.
  for (int page = 0; page < GetPageCount(); ++page) SetActivePage(page);
  SetActivePage(remembered);

  // The button goes where a button one place left of OK would stand, in the sheet's client
  // coordinates, as a child's position is given.
  RECT ok{};
  RECT cancel{};
  GetDlgItem(IDOK)->GetWindowRect(&ok);
  GetDlgItem(IDCANCEL)->GetWindowRect(&cancel);
  ScreenToClient(&ok);
  ScreenToClient(&cancel);
  const LONG shift = cancel.left - ok.left;
  // Example: OK at left 300 and Cancel at left 380 give a shift of 80, so the button spans from
  // 180 to OK's right edge minus 80. That makes it 40 pixels wider than OK, with the extra width
  // on its left.
  const RECT button{ok.left - shift - kTemplateButtonMargin, ok.top, ok.right - shift, ok.bottom};
  m_templateButton.Create(L"Template", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, button, this,
                          IDC_TEMPLATE);
  m_templateButton.SetFont(GetFont());

  // This runs last, so the template's values land on pages that already exist.
  AutoLoadTemplate();
  return TRUE;
}

void COptionsSheet::VisitEveryPage() {
  const int shown = GetActiveIndex();
  for (int page = 0; page < GetPageCount(); ++page) SetActivePage(page);
  SetActivePage(shown);
}

void COptionsSheet::ReloadPages() {
  // A page without a window is skipped; it loads the registry itself when it is created.
  for (COptionsPage* page : Pages())
    if (page->m_hWnd != nullptr) page->LoadFromRegistry();
}

BOOL COptionsSheet::CheckEveryPage() {
  for (COptionsPage* page : Pages()) {
    // Pages never created are not asked to check anything.
    if (page->m_hWnd != nullptr && !page->CheckValues()) {
      SetActivePage(page);
      return FALSE;
    }
  }
  return TRUE;
}

BOOL COptionsSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  // OK and Apply write every page's values only once every page has accepted them, so a refused
  // value leaves the registry as it was and the sheet open on the page that refused.
  const UINT id = LOWORD(wParam);
  // Returning TRUE marks the click as handled, so the base sheet never receives it and no page
  // writes.
  if (HIWORD(wParam) == BN_CLICKED && (id == IDOK || id == ID_APPLY_NOW) && !CheckEveryPage()) return TRUE;
  return CPropertySheet::OnCommand(wParam, lParam);
}

void COptionsSheet::ShowOptions(CTableOptions& options) {
  // Results are ignored, because showing a record never refuses.
  for (COptionsPage* page : Pages()) page->ExchangeOptions(false, options);
}

BOOL COptionsSheet::CollectOptions(CTableOptions& options) {
  for (COptionsPage* page : Pages()) {
    if (!page->ExchangeOptions(true, options)) {
      SetActivePage(page);
      return FALSE;
    }
  }
  return TRUE;
}

BOOL COptionsSheet::LoadOptionsFile(const std::wstring& path, std::optional<int> templateCheck) {
  // Pages need their controls before ExchangeOptions can put text into them.
  VisitEveryPage();
  // The template box takes the value before the file is opened, so it keeps that value even when
  // the open fails.
  if (templateCheck) m_otherPage.m_autoLoadTemplate = *templateCheck;
  CFile file;
  CFileException openError;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &openError)) {
    openError.ReportError();
    return FALSE;
  }
  CTableOptions options;
  // A short file gives an end-of-file error, CannotOpen gives a generic file error, and any other
  // failure gives the invalid-file message.
  switch (ReadOptionFile(file, options)) {
    case OptionFileResult::Ok:
      ShowOptions(options);
      return TRUE;
    case OptionFileResult::CutShort:
      CArchiveException(CArchiveException::endOfFile, path).ReportError();
      return FALSE;
    case OptionFileResult::CannotOpen:
      CFileException(CFileException::genericException, -1, path).ReportError();
      return FALSE;
    default:
      AfxMessageBox(L"This is not a valid options file.");
      return FALSE;
  }
}

BOOL COptionsSheet::SaveOptionsFile(const std::wstring& path) {
  VisitEveryPage();
  CTableOptions options(CTableOptions::kCurrentVersion);
  if (!CollectOptions(options)) return FALSE;
  const OptionFileResult written = WriteOptionFile(path, options);
  if (written == OptionFileResult::Ok) return TRUE;
  // CannotOpen is reported as access denied; any other failure is reported as a hard I/O error.
  CFileException(
      written == OptionFileResult::CannotOpen ? CFileException::accessDenied : CFileException::hardIO, -1,
      path)
      .ReportError();
  return FALSE;
}

void COptionsSheet::AutoLoadTemplate() {
  // Only a sheet opened for creating picks up the template.
  if (m_mode != kModeCreate || !TemplateLoadsAutomatically()) return;
  const std::wstring path = CRegistry::ReadString(kOptionsKey, L"TessarineOptFile", L"");
  if (path.empty()) return;
  if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
    // The title names the template only when the file exists; otherwise the error from
    // GetFileAttributesW is shown.
    SetTitle((L"Options - " + FileNamePart(path)).c_str());
    LoadOptionsFile(path);
    return;
  }
  const std::wstring text = L"Cannot find " + path + L". " + SystemErrorText(GetLastError());
  MessageBox(text.c_str(), kMessageTitle, MB_ICONINFORMATION);
}

void COptionsSheet::OnTemplate() {
  CMenu menu;
  if (!menu.LoadMenu(IDR_TEMPLATE_MENU)) return;
  RECT button{};
  m_templateButton.GetWindowRect(&button);
  // The menu drops from the button's lower-left corner in screen coordinates, and the sheet owns
  // it, so its commands reach this message map.
  menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, button.left, button.bottom, this);
}

bool COptionsSheet::LoadedFromProjectWise() {
  // Only a ProjectWise component Excel has already loaded is asked; the sheet never loads it.
  const HMODULE library = GetModuleHandleW(L"TessarinePW.dll");
  if (library == nullptr) return false;
  using OpenDocument = int (*)(HWND, int, wchar_t*, int);
  const auto open =
      reinterpret_cast<OpenDocument>(GetProcAddress(library, "OpenDocumentFromProjectWiseServer"));
  if (open == nullptr) return false;
  wchar_t localCopy[MAX_PATH + 1] = {};
  // A zero result means no document was fetched; the buffer holds one more character than the
  // count passed, which leaves room for the terminator.
  if (open(m_hWnd, 2, localCopy, MAX_PATH) == 0) return false;
  const std::wstring path = localCopy;
  if (!path.empty() && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
    // A template check of 0 clears the Other page's template box. The fetched local copy is
    // deleted whether or not the load succeeded.
    LoadOptionsFile(path, 0);
    DeleteFileW(path.c_str());
    return true;
  }
  MessageBox((L"Cannot find " + path + L".").c_str(), kMessageTitle, MB_ICONINFORMATION);
  return false;
}

void COptionsSheet::OnLoadFromFile() {
  // A document fetched from ProjectWise replaces the file dialog.
  if (LoadedFromProjectWise()) return;
  const std::wstring templatePath = CRegistry::ReadString(kOptionsKey, L"TessarineOptFile", L"");
  const bool usingTemplate = TemplateLoadsAutomatically() && !templatePath.empty();
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kOptionFileFilter);
  // While the template is in use, the dialog opens in the template's folder; otherwise it opens in
  // the last folder chosen.
  dialog.m_strInitialDir =
      usingTemplate ? FolderPart(templatePath) : CRegistry::ReadString(kOptionsKey, L"OptionFileFolder", L"");
  if (dialog.DoModal() != IDOK) return;
  if (usingTemplate) {
    const std::wstring question =
        L"You are using the option template specified by NORVO_TS_OPT. Are you sure you want to load " +
        dialog.GetFileName() + L"?";
    if (MessageBox(question.c_str(), kMessageTitle, MB_YESNO | MB_ICONINFORMATION) != IDYES) return;
  }
  std::wstring folder = dialog.GetFolderPath();
  // The folder is stored with a trailing backslash.
  if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
  CRegistry::WriteString(kOptionsKey, L"OptionFileFolder", folder);
  // Loading a chosen file clears the template box and drops the template's name from the title.
  LoadOptionsFile(dialog.GetPathName(), 0);
  SetTitle(L"Options");
}

void COptionsSheet::OnSaveToFile() {
  // Defaults to the name "Untitled" with the ".opt" extension, and asks before overwriting a file.
  CFileDialog dialog(FALSE, L"opt", L"Untitled", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kOptionFileFilter,
                     this);
  if (dialog.DoModal() != IDOK) return;
  SaveOptionsFile(dialog.GetPathName());
}

void COptionsSheet::OnHelp() {
  WCHAR module[MAX_PATH] = {};
  GetModuleFileNameW(AfxGetInstanceHandle(), module, MAX_PATH);
  // The help file is looked for beside the module of the running instance.
  const std::wstring helpFile = FolderPart(module) + L"Tessarine.chm";
  ShellExecuteW(m_hWnd, L"open", helpFile.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

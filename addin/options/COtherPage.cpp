/*
 * Runs the Other page. Rotation, print-area, range-name and split switches are stored under the
 * mode's page key, or under the template key while the template box is on. The pictures folder,
 * link path form and template switch live under the shared options key. The pictures folder is
 * checked, and created if needed, next to the current drawing before anything is written. Turning
 * the template box on or off takes effect at once through the sheet.
 */
#include "addin/options/COtherPage.h"

#include <objbase.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <windows.h>

#include "addin/options/COptionsSheet.h"
#include "addin/options/CTableOptions.h"
#include "addin/options/OptionKeys.h"
#include "common/CRegistry.h"
#include "common/CUtiFunc.h"
#include "common/RegistryDouble.h"
#include "resources/addin/OptionsResource.h"

namespace {

// A path counts as absolute when it starts with a slash or backslash, or has a colon second:
// "C:\x" and "\\srv\x" are absolute, "pics" is not.
bool IsAbsolutePath(const std::wstring& path) {
  return (!path.empty() && (path[0] == L'\\' || path[0] == L'/')) || (path.size() > 1 && path[1] == L':');
}

}  // namespace

std::wstring DefaultPicturesFolder() {
  return CUtiFunc::GetDocumentsFolder() + L"Tessarine Pictures\\";
}

BEGIN_MESSAGE_MAP(COtherPage, COptionsPage)
ON_EN_CHANGE(IDC_ROTATION, &COtherPage::OnModified)
ON_EN_CHANGE(IDC_PICTURES_FOLDER, &COtherPage::OnModified)
ON_CBN_SELCHANGE(IDC_LINK_PATH_TYPE, &COtherPage::OnModified)
ON_BN_CLICKED(IDC_BROWSE_FOLDER, &COtherPage::OnBrowseFolder)
ON_BN_CLICKED(IDC_AUTO_LOAD_TEMPLATE, &COtherPage::OnAutoLoadTemplate)
END_MESSAGE_MAP()

COtherPage::COtherPage() : COptionsPage(IDD_OTHER_OPT) {}

void COtherPage::DoDataExchange(CDataExchange* pDX) {
  COptionsPage::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_ROTATION, m_rotation);
  DDX_Control(pDX, IDC_LINK_PATH_TYPE, m_linkPathType);
  DDX_Text(pDX, IDC_PICTURES_FOLDER, m_picturesFolder);
  DDX_Check(pDX, IDC_ONLY_PRINT_AREA, m_onlyPrintArea);
  DDX_Check(pDX, IDC_USE_RANGE_NAME, m_useRangeName);
  DDX_Check(pDX, IDC_SPLIT_TO_COLUMNS, m_splitToColumns);
  DDX_Check(pDX, IDC_AUTO_LOAD_TEMPLATE, m_autoLoadTemplate);
  DDX_Text(pDX, IDC_TEMPLATE_PATH, m_templatePath);
}

BOOL COtherPage::OnInitDialog() {
  COptionsPage::OnInitDialog();
  // Entries are added in the index order that LinkPathType stores, with 0 for full path.
  for (const wchar_t* form : {L"Full path", L"Relative path", L"No path"}) m_linkPathType.AddString(form);
  m_linkPathType.SetCurSel(0);
  LoadFromRegistry();
  return TRUE;
}

void COtherPage::OnModified() {
  SetModified();
}

void COtherPage::LoadFromRegistry() {
  const std::wstring key = PageKey(Mode());
  // Rotation is stored as a string and parsed here.
  m_rotation = ReadRegistryDouble(CRegistry::ReadString(key, L"RotationDegree", L"0"));
  m_picturesFolder = CRegistry::ReadString(kOptionsKey, L"PicturesFolder", L"");
  if (m_picturesFolder.empty()) m_picturesFolder = DefaultPicturesFolder();
  m_linkPathType.SetCurSel(CRegistry::ReadInt(kOptionsKey, L"LinkPathType", 0));
  m_onlyPrintArea = CRegistry::ReadInt(key, L"OnlyPrintArea", 0);
  m_useRangeName = CRegistry::ReadInt(key, L"UseRangeName", 0);
  // The member is the default, so a missing value keeps what the page already holds.
  m_autoLoadTemplate = CRegistry::ReadInt(kOptionsKey, L"AutoLoadOptTemplate", m_autoLoadTemplate);
  m_templatePath = CRegistry::ReadString(kOptionsKey, L"TessarineOptFile", L"");
  m_splitToColumns = CRegistry::ReadInt(key, L"SplitRowsToColumns", m_splitToColumns);
  UpdateData(FALSE);
}

BOOL COtherPage::CheckPicturesFolder() {
  // An empty folder, or one too long for a path with its terminator, is refused outright.
  if (m_picturesFolder.empty() || m_picturesFolder.size() > MAX_PATH - 1) {
    AfxMessageBox(L"Please enter a valid path.");
    return FALSE;
  }
  const std::wstring drawingFolder = CRegistry::ReadString(kOptionsKey, L"CurDrawingFolder", L"");
  // With no drawing folder known, any non-empty folder is accepted.
  if (drawingFolder.empty()) return TRUE;
  const std::wstring combined =
      IsAbsolutePath(m_picturesFolder) ? m_picturesFolder : drawingFolder + L"\\" + m_picturesFolder;
  WCHAR fullPath[MAX_PATH] = {};
  // A folder that is there already is fine; one that cannot be made, for whatever reason, is not.
  if (combined.size() >= MAX_PATH || !PathCanonicalizeW(fullPath, combined.c_str()) ||
      (!CreateDirectoryW(fullPath, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)) {
    // The message shows the canonical path when one was produced, and the joined text otherwise.
    const std::wstring shown = fullPath[0] != L'\0' ? std::wstring(fullPath) : combined;
    AfxMessageBox((L"Failed to create " + shown + L".").c_str());
    return FALSE;
  }
  return TRUE;
}

BOOL COtherPage::CheckValues() {
  return UpdateData(TRUE) && CheckPicturesFolder();
}

void COtherPage::SaveToRegistry() {
  // While the template box is on, these values go to the template key instead of the page key.
  const std::wstring key = TemplateOrPageKey(Mode(), m_autoLoadTemplate != 0);
  CRegistry::WriteString(key, L"RotationDegree", FormatRegistryDouble(m_rotation));
  CRegistry::WriteInt(key, L"OnlyPrintArea", m_onlyPrintArea);
  CRegistry::WriteInt(key, L"UseRangeName", m_useRangeName);
  CRegistry::WriteInt(key, L"SplitRowsToColumns", m_splitToColumns);
  CRegistry::WriteString(kOptionsKey, L"PicturesFolder", m_picturesFolder);
  // When nothing is selected (-1), 0 is stored.
  CRegistry::WriteInt(kOptionsKey, L"LinkPathType", std::max(0, m_linkPathType.GetCurSel()));
  CRegistry::WriteInt(kOptionsKey, L"AutoLoadOptTemplate", m_autoLoadTemplate);
}

void COtherPage::OnOK() {
  // The default folder is substituted only after CheckValues has read the controls, so UpdateData
  // cannot overwrite it again.
  if (!CheckValues()) return;
  // Without a drawing the folder cannot be placed beside it: the documents folder's is taken.
  if (CRegistry::ReadString(kOptionsKey, L"CurDrawingFolder", L"").empty())
    m_picturesFolder = DefaultPicturesFolder();
  SaveToRegistry();
  RememberActivePage();
  COptionsPage::OnOK();
}

BOOL COtherPage::ExchangeOptions(bool storing, CTableOptions& options) {
  if (!storing) {
    m_rotation = options.RotationDegree;
    // A negative stored form shows the first entry.
    m_linkPathType.SetCurSel(std::max(0, options.LinkPathType));
    m_picturesFolder = options.PicturesFolder;
    UpdateData(FALSE);
    return TRUE;
  }
  if (!UpdateData(TRUE)) return FALSE;
  options.RotationDegree = m_rotation;
  options.LinkPathType = std::max(0, m_linkPathType.GetCurSel());
  // Only rotation, link path form and pictures folder travel in the record; after reading the
  // controls, storing never refuses.
  options.PicturesFolder = m_picturesFolder;
  return TRUE;
}

void COtherPage::OnBrowseFolder() {
  BROWSEINFOW browse{};
  browse.hwndOwner = m_hWnd;
  browse.lpszTitle = L"Pick a Directory";
  browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN;
  PIDLIST_ABSOLUTE item = SHBrowseForFolderW(&browse);
  if (item == nullptr) return;
  WCHAR path[MAX_PATH] = {};
  if (SHGetPathFromIDListW(item, path)) {
    m_picturesFolder = path;
    // Trailing separators are removed, but a single-character path is kept.
    while (m_picturesFolder.size() > 1 &&
           (m_picturesFolder.back() == L'\\' || m_picturesFolder.back() == L'/'))
      m_picturesFolder.pop_back();
    SetDlgItemText(IDC_PICTURES_FOLDER, m_picturesFolder.c_str());
    SetModified();
  }
  // The item list is freed whether or not a path came from it.
  CoTaskMemFree(item);
}

void COtherPage::OnAutoLoadTemplate() {
  const int previous = m_autoLoadTemplate;
  // Nothing happens if the controls are refused or the box did not actually change.
  if (!UpdateData(TRUE) || m_autoLoadTemplate == previous) return;
  // The switch is written at once, not on OK, because AutoLoadTemplate reads it from the registry.
  CRegistry::WriteInt(kOptionsKey, L"AutoLoadOptTemplate", m_autoLoadTemplate);
  if (m_autoLoadTemplate != 0) {
    Sheet()->AutoLoadTemplate();
    m_templatePath = CRegistry::ReadString(kOptionsKey, L"TessarineOptFile", L"");
  } else {
    // Turning it off brings back every page's registry values and drops the template's name from
    // the title.
    Sheet()->ReloadPages();
    Sheet()->SetTitle(L"Options");
  }
  // Shows the template path that was read again, along with the other values.
  UpdateData(FALSE);
}

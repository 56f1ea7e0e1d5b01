/*
 * Runs the editor of the standing font map. OnInitDialog fills the font boxes: system font
 * families for the Excel side, and known fonts plus the active-font entry for the MicroStation
 * side. It then reads the settings from the registry and shows either the auto-load file or the
 * registry map in the list. Add and Remove change the list and that pair's registry value at once.
 * Loading tries the server export first and then a file dialog, and a loaded map is both shown and
 * saved to the registry. OnOK writes only the same-font name and the settings, since the map rows
 * are already in the registry.
 */
#include "app/commands/CFontMapOptionDlg.h"

#include "app/commands/DialogIcons.h"
#include "app/commands/FontMapDialogTemplates.h"
#include "app/commands/FontMapRows.h"
#include "app/link/ProjectWiseLink.h"
#include "app/model/fonts/FontLookup.h"
#include "app/model/fonts/FontMap.h"
#include "app/model/fonts/FontMapFile.h"
#include "app/model/fonts/FontMapRegistry.h"
#include "app/session/RegistryRoot.h"
#include "app/session/UserMessages.h"
#include "common/CRegistry.h"
#include "common/NoCase.h"

#include <shlwapi.h>
#include <windows.h>

#include <Mstn/MdlApi/msnativewindow.fdf>
#include <algorithm>

#include <cstdio>
#include <vector>

namespace {

constexpr wchar_t kTitle[] = L"Font Map";
// OnRemove deletes a pair's value directly from this key.
constexpr wchar_t kFontMapKey[] = L"TessarineMS\\FontMap";
constexpr wchar_t kProjectWiseCaption[] = L"Tessarine";
constexpr const wchar_t* kStyles[] = {L"Regular", L"Italic", L"Bold", L"Bold Italic"};

using OpenDocumentFunction = int (*)(HWND, int, wchar_t*, int);

int CALLBACK AddFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM lParam) {
  auto* box = reinterpret_cast<CComboBox*>(lParam);
  // Windows names a family once per script; the box shows it once.
  if (box->FindStringExact(-1, font->lfFaceName) == CB_ERR) box->AddString(font->lfFaceName);
  // Returning 1 keeps the enumeration going over every family.
  return 1;
}

}  // namespace

BEGIN_MESSAGE_MAP(CFontMapOptionDlg, CDialog)
ON_BN_CLICKED(CFontMapOptionDlg::IDC_USE_SAME_FONT, &CFontMapOptionDlg::OnUseSameFont)
ON_BN_CLICKED(CFontMapOptionDlg::IDC_AUTO_LOAD, &CFontMapOptionDlg::OnAutoLoad)
ON_BN_CLICKED(CFontMapOptionDlg::IDC_ADD, &CFontMapOptionDlg::OnAdd)
ON_BN_CLICKED(CFontMapOptionDlg::IDC_REMOVE, &CFontMapOptionDlg::OnRemove)
ON_BN_CLICKED(CFontMapOptionDlg::IDC_SAVE_TO_FILE, &CFontMapOptionDlg::OnSaveToFile)
ON_BN_CLICKED(CFontMapOptionDlg::IDC_LOAD_FROM_FILE, &CFontMapOptionDlg::OnLoadFromFile)
END_MESSAGE_MAP()

CFontMapOptionDlg::CFontMapOptionDlg() : CDialog(IDD, CWnd::FromHandle(mdlNativeWindow_getMainHandle(0))) {
  RegisterFontMapDialogTemplates();
}

void CFontMapOptionDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_EXCEL_FONT, m_excelFont);
  DDX_Control(pDX, IDC_MS_FONT, m_msFont);
  DDX_Control(pDX, IDC_FONT_STYLE, m_fontStyle);
  DDX_Control(pDX, IDC_SAME_FONT, m_sameFont);
  DDX_Control(pDX, IDC_FONT_LIST, m_fontList);
  DDX_Check(pDX, IDC_USE_SAME_FONT, m_useSameFont);
  DDX_Check(pDX, IDC_AUTO_LOAD, m_autoLoad);
  DDX_Check(pDX, IDC_SHOW_FONT_MAP, m_showFontMap);
  DDX_Text(pDX, IDC_AUTO_LOAD_FILE, m_autoLoadFile);
  DDX_Text(pDX, IDC_WIDTH_FACTOR, m_widthFactor);
}

int CFontMapOptionDlg::Ask(const std::wstring& text, UINT type) {
  return MessageBox(text.c_str(), kMessageBoxTitle, type);
}

BOOL CFontMapOptionDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDialogIcons(*this);
  SetNorvoRegistryRoot();
  AddFontMapColumns(m_fontList, 220);
  // The boxes must be filled before the registry's same-font name is selected in m_sameFont.
  FillFontBoxes();

  m_showFontMap = CRegistry::ReadInt(kOptionsBaseKey, L"ShowFontMap", 1);
  m_useSameFont = CRegistry::ReadInt(kOptionsBaseKey, L"UseSameTextStyle", 0);
  const std::wstring sameFont =
      CRegistry::ReadString(kOptionsBaseKey, L"SameTextStyle", kActiveFontDisplayName);
  // A same-font name missing from the box only triggers a notice; the box keeps the active-font
  // entry that FillFontBoxes selected.
  if (m_sameFont.SelectString(-1, sameFont.c_str()) == CB_ERR)
    Ask(L"Use the same font for all fonts: can't find the font " + sameFont + L".",
        MB_OK | MB_ICONINFORMATION);
  m_widthFactor = CRegistry::ReadString(kOptionsBaseKey, L"TextWFactor", L"0.9");
  m_autoLoad = CRegistry::ReadInt(kOptionsBaseKey, L"AutoLoadFontMap", 0);
  m_autoLoadFile = AutoLoadFontMapPath();

  // As in the pre-drawing dialog, the file is shown only when auto-load is on, the file exists and
  // one font for all is off; here the width factor stays as read from the registry.
  if (m_autoLoad != 0 && FontMapFileExists(m_autoLoadFile) && m_useSameFont == 0) {
    LoadFontMapFile(m_fileMap, m_autoLoadFile, m_hWnd);
    FillList(m_fileMap);
    SetWindowText((std::wstring(kTitle) + L" - " + FileNameOf(m_autoLoadFile)).c_str());
  } else {
    if (!m_autoLoadFile.empty() && !FontMapFileExists(m_autoLoadFile))
      Ask(L"Cannot find " + m_autoLoadFile + L".", MB_OK);
    ExcelFontMapArray registryMap;
    LoadFontMapFromRegistry(registryMap);
    FillList(registryMap);
  }
  UpdateData(FALSE);
  // Called by hand so the enabled state of the controls matches the check boxes just loaded.
  OnUseSameFont();
  return TRUE;
}

void CFontMapOptionDlg::FillFontBoxes() {
  CDC* dc = GetDC();
  LOGFONTW all{};
  all.lfCharSet = DEFAULT_CHARSET;
  // With DEFAULT_CHARSET and an empty face name, EnumFontFamiliesExW reports every family once per
  // script, which is why AddFamily drops repeats.
  EnumFontFamiliesExW(dc != nullptr ? dc->m_hDC : nullptr, &all, AddFamily,
                      reinterpret_cast<LPARAM>(&m_excelFont), 0);
  ReleaseDC(dc);
  m_excelFont.SelectString(-1, L"Arial");
  for (const wchar_t* style : kStyles) m_fontStyle.AddString(style);
  m_fontStyle.SelectString(-1, L"Regular");

  ExcelFontMapArray known;
  GetKnownFonts(known);
  for (const ExcelFontMap& font : known.m_entries) {
    m_msFont.AddString(FontDisplayName(font).c_str());
    m_sameFont.AddString(FontDisplayName(font).c_str());
  }
  m_msFont.AddString(kActiveFontDisplayName);
  m_sameFont.AddString(kActiveFontDisplayName);
  ExcelFontMap active;
  AssignActiveFont(active);
  // The MicroStation box shows the active font's name as its text, whether or not that name is
  // among its entries.
  m_msFont.SetWindowText(FontDisplayName(active).c_str());
  m_sameFont.SelectString(-1, kActiveFontDisplayName);
}

void CFontMapOptionDlg::FillList(const ExcelFontMapArray& map) {
  FillFontMapList(m_fontList, map, nullptr);
}

void CFontMapOptionDlg::EnableEditing(bool editable) {
  // Add, Remove, the three pickers and both file buttons are switched together.
  for (int id : {IDC_EXCEL_FONT, IDC_FONT_STYLE, IDC_MS_FONT, IDC_ADD, IDC_REMOVE, IDC_LOAD_FROM_FILE,
                 IDC_SAVE_TO_FILE})
    GetDlgItem(id)->EnableWindow(editable);
}

void CFontMapOptionDlg::OnUseSameFont() {
  if (!UpdateData(TRUE)) return;
  // One font for all clears auto-load. Editing is allowed only when both are off, the list only
  // with per-font mapping, and the same-font box only with one font for all.
  if (m_useSameFont != 0) {
    m_autoLoad = 0;
    UpdateData(FALSE);
  }
  EnableEditing(m_useSameFont == 0 && m_autoLoad == 0);
  m_fontList.EnableWindow(m_useSameFont == 0);
  m_sameFont.EnableWindow(m_useSameFont != 0);
  GetDlgItem(IDC_AUTO_LOAD)->EnableWindow(m_useSameFont == 0);
}

void CFontMapOptionDlg::OnAutoLoad() {
  if (!UpdateData(TRUE)) return;
  // Auto-load freezes the list and editing, since the list then shows the file's map rather than
  // the registry map.
  EnableEditing(m_autoLoad == 0);
  m_fontList.EnableWindow(m_autoLoad == 0);
  std::wstring title = kTitle;
  // Switching on for the first time reads the file and takes its width factor, and switching on
  // again reuses m_fileMap. Switching off shows the registry map and leaves m_widthFactor as it
  // was.
  if (m_autoLoad != 0 && m_fileMap.m_entries.empty()) {
    m_autoLoadFile = AutoLoadFontMapPath();
    if (!FontMapFileExists(m_autoLoadFile)) {
      Ask(L"Cannot find " + m_autoLoadFile + L".", MB_OK);
      return;
    }
    LoadFontMapFile(m_fileMap, m_autoLoadFile, m_hWnd);
    FillList(m_fileMap);
    m_widthFactor = m_fileMap.m_widthFactor;
    title += L" - " + FileNameOf(m_autoLoadFile);
    UpdateData(FALSE);
  } else if (m_autoLoad != 0) {
    FillList(m_fileMap);
    m_widthFactor = m_fileMap.m_widthFactor;
    title += L" - " + FileNameOf(m_autoLoadFile);
    UpdateData(FALSE);
  } else {
    ExcelFontMapArray registryMap;
    LoadFontMapFromRegistry(registryMap);
    FillList(registryMap);
  }
  SetWindowText(title.c_str());
}

void CFontMapOptionDlg::OnAdd() {
  std::wstring excelFont;
  std::wstring style;
  std::wstring msFont;
  m_excelFont.GetWindowText(excelFont);
  m_fontStyle.GetWindowText(style);
  m_msFont.GetWindowText(msFont);
  // The registry names each pair "font*style", so a font name may not hold the separator.
  if (excelFont.empty() || excelFont.find(L'*') != std::wstring::npos) {
    Ask(L"Invalid font name.", MB_OK);
    return;
  }
  if (msFont.empty()) {
    Ask(L"Invalid text style.", MB_OK);
    return;
  }
  // Font and style are matched without regard to case. A match is replaced only on Yes, and no new
  // row is added in either case.
  for (int row = 0; row < m_fontList.GetItemCount(); ++row) {
    if (!EqualsNoCase(m_fontList.GetItemText(row, 0), excelFont) ||
        !EqualsNoCase(m_fontList.GetItemText(row, 1), style))
      continue;
    if (Ask(L"The font map already contains a same font. Would you like to replace it?", MB_YESNO) != IDYES)
      return;
    m_fontList.SetItemText(row, 2, msFont.c_str());
    WriteFontMapRegistryValue(excelFont, style, msFont);
    return;
  }
  // New rows go to the end of the list, and the registry value is written at once, not on OK.
  const int row = m_fontList.InsertItem(m_fontList.GetItemCount(), excelFont.c_str());
  m_fontList.SetItemText(row, 1, style.c_str());
  m_fontList.SetItemText(row, 2, msFont.c_str());
  WriteFontMapRegistryValue(excelFont, style, msFont);
}

void CFontMapOptionDlg::OnRemove() {
  // The question comes before the selection is checked, and only the first selected row is
  // removed.
  if (Ask(L"Are you sure you want to remove this font?", MB_YESNO) == IDNO) return;
  const int row = m_fontList.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) return;
  SetNorvoRegistryRoot();
  // The value name joins the row's Excel font and style with "*", the same pair
  // WriteFontMapRegistryValue was given.
  CRegistry::DeleteValue(kFontMapKey, m_fontList.GetItemText(row, 0) + L"*" + m_fontList.GetItemText(row, 1));
  m_fontList.DeleteItem(row);
}

bool CFontMapOptionDlg::LoadFontMapFromProjectWise() {
  const auto open = reinterpret_cast<OpenDocumentFunction>(
      FindProjectWiseExport(m_hWnd, "OpenDocumentFromProjectWiseServer"));
  // A missing export returns false, so OnLoadFromFile falls back to the file dialog.
  if (open == nullptr) return false;
  // The buffer starts zeroed and has one spare character beyond the MAX_PATH passed, so a buffer
  // the export leaves untouched reads as empty.
  std::vector<wchar_t> buffer(MAX_PATH + 1, L'\0');
  // A zero result or an empty path counts as nothing chosen.
  if (open(m_hWnd, 2, buffer.data(), MAX_PATH) == 0 || buffer[0] == L'\0') return false;
  const std::wstring localCopy = buffer.data();
  if (!FontMapFileExists(localCopy)) {
    MessageBox((L"Cannot find " + localCopy + L".").c_str(), kProjectWiseCaption, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  ExcelFontMapArray loaded;
  const bool read = LoadFontMapFile(loaded, localCopy, m_hWnd) != 0;
  if (read) {
    FillList(loaded);
    SaveFontMapToRegistry(loaded);
  }
  // The local copy is deleted whether or not it was read; the result only tells the caller whether
  // to stop.
  DeleteFileW(localCopy.c_str());
  return read;
}

void CFontMapOptionDlg::OnLoadFromFile() {
  // If the server path fails for any reason, including an unreadable file after a choice, the user
  // is then offered a local file.
  if (LoadFontMapFromProjectWise()) return;
  const std::wstring path = AskFontMapFileToLoad(this);
  if (path.empty()) return;
  ExcelFontMapArray loaded;
  if (LoadFontMapFile(loaded, path, m_hWnd) == 0) return;
  FillList(loaded);
  SaveFontMapToRegistry(loaded);
}

void CFontMapOptionDlg::OnSaveToFile() {
  // This saves what the list shows, with the width factor text as last exchanged.
  SaveFontMapListToFile(this, m_fontList, m_widthFactor);
}

void CFontMapOptionDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  std::wstring sameFont;
  // The same-font box is bound only as a control, so its text is read directly.
  m_sameFont.GetWindowText(sameFont);
  // An empty name is refused even when one font for all is off.
  if (sameFont.empty()) {
    Ask(L"Invalid text style.", MB_OK);
    return;
  }
  SetNorvoRegistryRoot();
  // The name is written only with one font for all on; otherwise the earlier registry value stays.
  if (m_useSameFont != 0) CRegistry::WriteString(kOptionsBaseKey, L"SameTextStyle", sameFont);
  StoreFontMapSettings(m_useSameFont, m_showFontMap, m_widthFactor, m_autoLoad);
  EndDialog(IDOK);
}

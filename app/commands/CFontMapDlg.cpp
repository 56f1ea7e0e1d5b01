/*
 * Runs the font map dialog shown before a table is drawn. OnInitDialog fills the font box with the
 * known fonts plus the active-font entry, builds m_tableMap from either the auto-load file or the
 * registry map, and shows it in the list. OnUpdate, OnAutoLoad and OnLoadFromFile rework the list,
 * and the registry map is written as rows change. OnOK reads the list back into m_tableMap, gives
 * every entry the single font when one font is used for all, and stores the settings. The
 * same-font and auto-load check boxes decide which controls can be used.
 */
#include "app/commands/CFontMapDlg.h"

#include "app/commands/DialogIcons.h"
#include "app/commands/FontMapDialogTemplates.h"
#include "app/commands/FontMapRows.h"
#include "app/model/fonts/FontLookup.h"
#include "app/model/fonts/FontMap.h"
#include "app/model/fonts/FontMapFile.h"
#include "app/model/fonts/FontMapRegistry.h"
#include "app/session/RegistryRoot.h"
#include "app/session/UserMessages.h"
#include "common/CRegistry.h"
#include "common/NoCase.h"

#include <Mstn/MdlApi/msnativewindow.fdf>

namespace {

constexpr wchar_t kTitle[] = L"Font Map";

}  // namespace

BEGIN_MESSAGE_MAP(CFontMapDlg, CDialog)
ON_BN_CLICKED(CFontMapDlg::IDC_UPDATE, &CFontMapDlg::OnUpdate)
ON_BN_CLICKED(CFontMapDlg::IDC_SAVE_TO_FILE, &CFontMapDlg::OnSaveToFile)
ON_BN_CLICKED(CFontMapDlg::IDC_LOAD_FROM_FILE, &CFontMapDlg::OnLoadFromFile)
ON_BN_CLICKED(CFontMapDlg::IDC_USE_SAME_FONT, &CFontMapDlg::OnUseSameFont)
ON_BN_CLICKED(CFontMapDlg::IDC_AUTO_LOAD, &CFontMapDlg::OnAutoLoad)
END_MESSAGE_MAP()

CFontMapDlg::CFontMapDlg() : CDialog(IDD, CWnd::FromHandle(mdlNativeWindow_getMainHandle(0))) {
  RegisterFontMapDialogTemplates();
}

void CFontMapDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_FONT_COMBO, m_availableFonts);
  DDX_Control(pDX, IDC_FONT_LIST, m_fontList);
  DDX_Check(pDX, IDC_SHOW_FONT_MAP, m_showFontMap);
  DDX_Check(pDX, IDC_USE_SAME_FONT, m_useSameFont);
  DDX_Text(pDX, IDC_SAME_FONT, m_sameFont);
  DDX_Text(pDX, IDC_WIDTH_FACTOR, m_widthFactor);
  DDX_Check(pDX, IDC_AUTO_LOAD, m_autoLoad);
  DDX_Text(pDX, IDC_AUTO_LOAD_FILE, m_autoLoadFile);
}

BOOL CFontMapDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDialogIcons(*this);
  SetNorvoRegistryRoot();
  AddFontMapColumns(m_fontList, 200);

  ExcelFontMapArray known;
  GetKnownFonts(known);
  for (const ExcelFontMap& font : known.m_entries) m_availableFonts.AddString(FontDisplayName(font).c_str());
  m_availableFonts.AddString(kActiveFontDisplayName);
  // Selecting the first entry leaves a font chosen when the active font's name is not found below,
  // because a failed SelectString keeps the current selection.
  if (m_availableFonts.GetCount() > 0) m_availableFonts.SetCurSel(0);

  ExcelFontMap active;
  AssignActiveFont(active);
  m_defaultFont = FontDisplayName(active);
  m_availableFonts.SelectString(-1, m_defaultFont.c_str());

  // The active font's name is only the fallback, so a "DefaultTextStyle" value in the registry
  // wins. MapTableFrom uses this name for fonts no map covers.
  m_defaultFont = CRegistry::ReadString(kOptionsBaseKey, L"DefaultTextStyle", m_defaultFont);
  m_useSameFont = CRegistry::ReadInt(kOptionsBaseKey, L"UseSameTextStyle", 0);
  m_autoLoad = CRegistry::ReadInt(kOptionsBaseKey, L"AutoLoadFontMap", 0);
  m_autoLoadFile = AutoLoadFontMapPath();

  // The file is used only when auto-load is on, the file exists and one font for all is off.
  // Otherwise the registry map is used, after a warning if a named auto-load file is missing.
  if (m_autoLoad != 0 && FontMapFileExists(m_autoLoadFile) && m_useSameFont == 0) {
    LoadFontMapFile(m_fileMap, m_autoLoadFile, m_hWnd);
    MapTableFrom(m_fileMap);
    SetWindowText((std::wstring(kTitle) + L" - " + FileNameOf(m_autoLoadFile)).c_str());
  } else {
    if (!m_autoLoadFile.empty() && !FontMapFileExists(m_autoLoadFile))
      MessageBox((L"Cannot find " + m_autoLoadFile + L".").c_str(), kMessageBoxTitle, MB_OK);
    ExcelFontMapArray registryMap;
    LoadFontMapFromRegistry(registryMap);
    MapTableFrom(registryMap);
  }
  FillList();

  m_sameFont = CRegistry::ReadString(kOptionsBaseKey, L"SameTextStyle", m_sameFont);
  // A same-font name the box does not list is shown with kNotFoundMarker in front; OnOK strips it
  // again before use.
  if (m_availableFonts.FindString(-1, m_sameFont.c_str()) == CB_ERR)
    m_sameFont = kNotFoundMarker + m_sameFont;
  m_showFontMap = CRegistry::ReadInt(kOptionsBaseKey, L"ShowFontMap", 1);
  m_widthFactor = CRegistry::ReadString(kOptionsBaseKey, L"TextWFactor", L"0.9");

  UpdateData(FALSE);
  // Called by hand so the enabled state of the controls matches the check boxes just loaded; it
  // also clears auto-load when one font for all is on.
  OnUseSameFont();
  return TRUE;
}

void CFontMapDlg::MapTableFrom(const ExcelFontMapArray& source) {
  // m_defaultFont must be set before the first call, as OnInitDialog does, because entries no map
  // covers get it.
  FillFontMap(m_tableMap, source, m_defaultFont);
}

void CFontMapDlg::FillList() {
  FillFontMapList(m_fontList, m_tableMap, &m_availableFonts);
}

void CFontMapDlg::OnUpdate() {
  const int selected = m_availableFonts.GetCurSel();
  // Nothing happens when no font is chosen or when a control's value fails validation.
  if (selected == CB_ERR || !UpdateData(TRUE)) return;
  std::wstring font;
  m_availableFonts.GetLBText(selected, font);
  // With one font for all, only the "SameTextStyle" value changes and the list rows are left
  // alone.
  if (m_useSameFont != 0) {
    CRegistry::WriteString(kOptionsBaseKey, L"SameTextStyle", font);
    m_sameFont = font;
    UpdateData(FALSE);
    return;
  }
  // Every selected row gets the font in its third column and in its registry value, keyed by the
  // Excel font and style in the first two columns.
  for (int row = m_fontList.GetNextItem(-1, LVNI_SELECTED); row != -1;
       row = m_fontList.GetNextItem(row, LVNI_SELECTED)) {
    m_fontList.SetItemText(row, 2, font.c_str());
    WriteFontMapRegistryValue(m_fontList.GetItemText(row, 0), m_fontList.GetItemText(row, 1), font);
  }
}

void CFontMapDlg::OnUseSameFont() {
  if (!UpdateData(TRUE)) return;
  // Turning on one font for all also clears auto-load and shows that in the check box.
  if (m_useSameFont != 0) {
    m_autoLoad = 0;
    UpdateData(FALSE);
  }
  EnableControls();
}

void CFontMapDlg::EnableControls() {
  const bool sameFont = m_useSameFont != 0;
  // The file buttons work only with per-font mapping and no auto-load, and auto-load cannot be
  // changed while one font for all is on.
  const bool files = !sameFont && m_autoLoad == 0;
  m_fontList.EnableWindow(!sameFont);
  GetDlgItem(IDC_LOAD_FROM_FILE)->EnableWindow(files);
  GetDlgItem(IDC_SAVE_TO_FILE)->EnableWindow(files);
  GetDlgItem(IDC_AUTO_LOAD)->EnableWindow(!sameFont);
}

void CFontMapDlg::OnAutoLoad() {
  if (!UpdateData(TRUE)) return;
  GetDlgItem(IDC_LOAD_FROM_FILE)->EnableWindow(m_autoLoad == 0);
  GetDlgItem(IDC_SAVE_TO_FILE)->EnableWindow(m_autoLoad == 0);
  std::wstring title = kTitle;
  // There are three cases. Switching on with no file read yet loads the file. Switching on with a
  // file already read reuses m_fileMap and its width factor. Switching off goes back to the
  // registry map. A missing file returns early and leaves the title and list as they were.
  if (m_autoLoad != 0 && m_fileMap.m_entries.empty()) {
    m_autoLoadFile = AutoLoadFontMapPath();
    if (!FontMapFileExists(m_autoLoadFile)) {
      MessageBox((L"Cannot find " + m_autoLoadFile + L".").c_str(), kMessageBoxTitle, MB_OK);
      return;
    }
    LoadAutoFile();
    title += L" - " + FileNameOf(m_autoLoadFile);
  } else if (m_autoLoad != 0) {
    MapTableFrom(m_fileMap);
    m_widthFactor = m_fileMap.m_widthFactor;
    title += L" - " + FileNameOf(m_autoLoadFile);
  } else {
    ExcelFontMapArray registryMap;
    LoadFontMapFromRegistry(registryMap);
    MapTableFrom(registryMap);
  }
  UpdateData(FALSE);
  FillList();
  SetWindowText(title.c_str());
}

void CFontMapDlg::LoadAutoFile() {
  // The result of LoadFontMapFile is not checked here; the width factor is taken before the
  // caller's UpdateData(FALSE) shows it.
  LoadFontMapFile(m_fileMap, m_autoLoadFile, m_hWnd);
  m_widthFactor = m_fileMap.m_widthFactor;
  MapTableFrom(m_fileMap);
}

void CFontMapDlg::OnLoadFromFile() {
  const std::wstring path = AskFontMapFileToLoad(this);
  if (path.empty()) return;
  ExcelFontMapArray loaded;
  // A zero result from LoadFontMapFile leaves the table, the list and the registry unchanged.
  if (LoadFontMapFile(loaded, path, m_hWnd) == 0) return;
  MapTableFrom(loaded);
  FillList();
  // The loaded map is also written through SaveFontMapToRegistry, the store that
  // LoadFontMapFromRegistry reads when auto-load is off.
  SaveFontMapToRegistry(loaded);
}

void CFontMapDlg::OnSaveToFile() {
  // This saves what the list shows, with the width factor text as last exchanged, since no
  // UpdateData(TRUE) runs first.
  SaveFontMapListToFile(this, m_fontList, m_widthFactor);
}

void CFontMapDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // The marker OnInitDialog may have added is removed before the name is parsed.
  const std::wstring sameFont = WithoutNotFoundMarker(m_sameFont);
  // Edits made with Update reach m_tableMap only here, because the list rows replace its entries.
  m_tableMap.m_entries = ReadFontMapList(m_fontList).m_entries;
  if (m_useSameFont != 0) {
    // Each entry's target font is set by parsing the one same-font display name.
    for (ExcelFontMap& entry : m_tableMap.m_entries) ParseFontDisplayName(entry, sameFont);
  }
  StoreFontMapSettings(m_useSameFont, m_showFontMap, m_widthFactor, m_autoLoad);
  EndDialog(IDOK);
}

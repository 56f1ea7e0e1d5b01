/*
 * Runs the Scale options page: the cell and font groups each have a rule chosen by radio button, a
 * scale list filled from ScaleTable, and drawing-units and Excel-points numbers. Values load from
 * the registry or from an option record through ExchangeOptions, and they leave the same two ways.
 * Choosing a list position fills both numbers, and typing in either edit selects position 0.
 * m_showing is raised while the page writes the edits itself, so those writes do not count as
 * typing.
 */
#include "addin/options/CScalePage.h"

#include "addin/options/CFontSizesDialog.h"
#include "addin/options/COptionsSheet.h"
#include "addin/options/CTableOptions.h"
#include "addin/options/CTableSizeDialog.h"
#include "addin/options/OptionKeys.h"
#include "addin/options/ScaleTable.h"
#include "common/CRegistry.h"
#include "common/RegistryDouble.h"
#include "resources/addin/OptionsResource.h"

namespace {

// Values below this, including zero and negatives, fail the positive-number check.
constexpr double kSmallestSize = 0.000001;

// Numbers are stored as text, and the text "1" is used when the value is absent.
double ReadNumber(const std::wstring& key, const wchar_t* name) {
  return ReadRegistryDouble(CRegistry::ReadString(key, name, L"1"));
}

}  // namespace

BEGIN_MESSAGE_MAP(CScalePage, COptionsPage)
ON_BN_CLICKED(IDC_CELL_AUTOFIT, &CScalePage::UpdateCellControls)
ON_BN_CLICKED(IDC_CELL_SCALE, &CScalePage::UpdateCellControls)
ON_BN_CLICKED(IDC_CELL_SIZES, &CScalePage::UpdateCellControls)
ON_BN_CLICKED(IDC_FONT_AUTOFIT, &CScalePage::UpdateFontControls)
ON_BN_CLICKED(IDC_FONT_SCALE, &CScalePage::UpdateFontControls)
ON_BN_CLICKED(IDC_FONT_SIZES, &CScalePage::UpdateFontControls)
ON_EN_CHANGE(IDC_CELL_DRAWING_UNITS, &CScalePage::OnCellCustomEdit)
ON_EN_CHANGE(IDC_CELL_EXCEL_POINTS, &CScalePage::OnCellCustomEdit)
ON_EN_CHANGE(IDC_FONT_DRAWING_UNITS, &CScalePage::OnFontCustomEdit)
ON_EN_CHANGE(IDC_FONT_EXCEL_POINTS, &CScalePage::OnFontCustomEdit)
ON_CBN_SELCHANGE(IDC_CELL_SCALE_LIST, &CScalePage::OnCellScaleChange)
ON_CBN_SELCHANGE(IDC_FONT_SCALE_LIST, &CScalePage::OnFontScaleChange)
ON_BN_CLICKED(IDC_TABLE_SIZES_BUTTON, &CScalePage::OnTableSizes)
ON_BN_CLICKED(IDC_FONT_SIZES_BUTTON, &CScalePage::OnFontSizes)
END_MESSAGE_MAP()

CScalePage::CScalePage() : COptionsPage(IDD_SCALE_OPT) {}

void CScalePage::DoDataExchange(CDataExchange* pDX) {
  COptionsPage::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_CELL_AUTOFIT, m_cellRule);
  DDX_Control(pDX, IDC_CELL_SCALE_LIST, m_cellScaleList);
  DDX_Text(pDX, IDC_CELL_DRAWING_UNITS, m_cellDrawingUnits);
  DDX_Text(pDX, IDC_CELL_EXCEL_POINTS, m_cellExcelPoints);
  DDX_Radio(pDX, IDC_FONT_AUTOFIT, m_fontRule);
  DDX_Control(pDX, IDC_FONT_SCALE_LIST, m_fontScaleList);
  DDX_Text(pDX, IDC_FONT_DRAWING_UNITS, m_fontDrawingUnits);
  DDX_Text(pDX, IDC_FONT_EXCEL_POINTS, m_fontExcelPoints);
}

// The base call writes the members into the edits, so m_showing keeps their change handlers from
// selecting position 0.
BOOL CScalePage::OnInitDialog() {
  m_showing = true;
  COptionsPage::OnInitDialog();
  m_showing = false;
  for (CComboBox* list : {&m_cellScaleList, &m_fontScaleList}) {
    // Each list gets one entry per ScaleTable row, stopping at the first row with an empty name;
    // the item data is the row index that ChooseScale reads back.
    for (std::size_t index = 0; index < ScaleTable.size() && ScaleTable[index].name[0] != L'\0'; ++index)
      list->SetItemData(list->AddString(ScaleTable[index].name), index);
  }
  LoadFromRegistry();
  return TRUE;
}

void CScalePage::ShowMembers() {
  m_showing = true;
  UpdateData(FALSE);
  m_showing = false;
}

// A negative position falls back to position 1, as SaveToRegistry does for a list with no
// selection.
void CScalePage::SelectPositions(int cellPosition, int fontPosition) {
  m_cellScaleList.SetCurSel(cellPosition < 0 ? 1 : cellPosition);
  m_fontScaleList.SetCurSel(fontPosition < 0 ? 1 : fontPosition);
}

// Missing values default to cell rule 1, font rule 0 and positions 1. Positions are selected after
// the numbers are shown. The two Update calls then read the controls back, set which controls are
// enabled and mark the page modified.
void CScalePage::LoadFromRegistry() {
  const std::wstring key = PageKey(Mode());
  m_cellRule = CRegistry::ReadInt(key, L"CellScaleOpt", 1);
  const int cellPosition = CRegistry::ReadInt(key, L"CellScaleIndex", 1);
  m_fontRule = CRegistry::ReadInt(key, L"FontScaleOpt", 0);
  const int fontPosition = CRegistry::ReadInt(key, L"FontScaleIndex", 1);
  m_cellDrawingUnits = ReadNumber(key, L"CellDrawingUnits");
  m_cellExcelPoints = ReadNumber(key, L"CellExcelPoints");
  m_fontDrawingUnits = ReadNumber(key, L"FontDrawingUnits");
  m_fontExcelPoints = ReadNumber(key, L"FontExcelPoints");
  ShowMembers();
  SelectPositions(cellPosition, fontPosition);
  UpdateCellControls();
  UpdateFontControls();
}

// All four numbers are checked whatever the rules are, so numbers in a disabled group must still
// be positive; a cell drawing-units value of 0 returns FALSE with the drawing-units message.
BOOL CScalePage::NumbersArePositive() const {
  if (m_cellDrawingUnits < kSmallestSize || m_fontDrawingUnits < kSmallestSize) {
    AfxMessageBox(L"Please enter a positive real in drawing units field.");
    return FALSE;
  }
  if (m_cellExcelPoints < kSmallestSize || m_fontExcelPoints < kSmallestSize) {
    AfxMessageBox(L"Please enter a positive real in Excel points field.");
    return FALSE;
  }
  return TRUE;
}

// UpdateData runs first so the members hold the edits' current text; if it fails, the positive
// check is skipped.
BOOL CScalePage::CheckValues() {
  return UpdateData(TRUE) && NumbersArePositive();
}

// Writes the members without reading the controls, so callers must exchange data first, as OnOK
// does.
BOOL CScalePage::SaveToRegistry() {
  if (!NumbersArePositive()) return FALSE;
  const std::wstring key = TemplateOrPageKey(Mode(), TemplateLoadsAutomatically());
  const auto position = [](const CComboBox& list) { return list.GetCurSel() < 0 ? 1 : list.GetCurSel(); };
  CRegistry::WriteInt(key, L"CellScaleOpt", m_cellRule);
  CRegistry::WriteInt(key, L"CellScaleIndex", position(m_cellScaleList));
  CRegistry::WriteInt(key, L"FontScaleOpt", m_fontRule);
  CRegistry::WriteInt(key, L"FontScaleIndex", position(m_fontScaleList));
  CRegistry::WriteString(key, L"CellDrawingUnits", FormatRegistryDouble(m_cellDrawingUnits));
  CRegistry::WriteString(key, L"CellExcelPoints", FormatRegistryDouble(m_cellExcelPoints));
  CRegistry::WriteString(key, L"FontDrawingUnits", FormatRegistryDouble(m_fontDrawingUnits));
  CRegistry::WriteString(key, L"FontExcelPoints", FormatRegistryDouble(m_fontExcelPoints));
  return TRUE;
}

// A failed exchange, such as text that is not a number, returns before anything is saved.
void CScalePage::OnOK() {
  if (!UpdateData(TRUE)) return;
  SaveToRegistry();
  RememberActivePage();
  COptionsPage::OnOK();
}

// Loading copies the record into the members and controls, then puts its three size lists in the
// registry under the page key. Storing fails before touching the record if the exchange fails. It
// then takes the size lists back from the registry, so edits made in the size dialogs in between
// are kept.
BOOL CScalePage::ExchangeOptions(bool storing, CTableOptions& options) {
  const std::wstring key = PageKey(Mode());
  if (!storing) {
    m_cellRule = options.CellScaleOpt;
    m_fontRule = options.FontScaleOpt;
    m_cellDrawingUnits = options.CellDrawingUnits;
    m_cellExcelPoints = options.CellExcelPoints;
    m_fontDrawingUnits = options.FontDrawingUnits;
    m_fontExcelPoints = options.FontExcelPoints;
    ShowMembers();
    m_cellScaleList.SetCurSel(options.CellScaleIndex);
    m_fontScaleList.SetCurSel(options.FontScaleIndex);
    UpdateCellControls();
    UpdateFontControls();
    // The size dialogs read their lists from the registry.
    CRegistry::WriteString(key, L"ColumnWidths", options.ColumnWidths);
    CRegistry::WriteString(key, L"RowHeights", options.RowHeights);
    CRegistry::WriteString(key, L"FontSizes", options.FontSizes);
    return TRUE;
  }
  if (!UpdateData(TRUE)) return FALSE;
  options.CellScaleOpt = m_cellRule;
  options.CellScaleIndex = m_cellScaleList.GetCurSel();
  options.CellDrawingUnits = m_cellDrawingUnits;
  options.CellExcelPoints = m_cellExcelPoints;
  options.FontScaleOpt = m_fontRule;
  options.FontScaleIndex = m_fontScaleList.GetCurSel();
  options.FontDrawingUnits = m_fontDrawingUnits;
  options.FontExcelPoints = m_fontExcelPoints;
  options.ColumnWidths = CRegistry::ReadString(key, L"ColumnWidths", L"");
  options.RowHeights = CRegistry::ReadString(key, L"RowHeights", L"");
  options.FontSizes = CRegistry::ReadString(key, L"FontSizes", L"");
  return TRUE;
}

// Rule 1 enables the scale list and both numbers, and rule 2 enables only the table sizes button.
// Any rule but 0 enables the font autofit button, so while cell autofit is chosen, font autofit is
// disabled. This also runs on load, so loading marks the page modified.
void CScalePage::UpdateCellControls() {
  if (!UpdateData(TRUE)) return;
  for (int id : {IDC_CELL_SCALE_LIST, IDC_CELL_DRAWING_UNITS, IDC_CELL_EXCEL_POINTS})
    GetDlgItem(id)->EnableWindow(m_cellRule == 1);
  GetDlgItem(IDC_FONT_AUTOFIT)->EnableWindow(m_cellRule != 0);
  GetDlgItem(IDC_TABLE_SIZES_BUTTON)->EnableWindow(m_cellRule == 2);
  SetModified();
}

// The font group's mirror: rule 1 enables its list and numbers, rule 2 the font sizes button, and
// rule 0 disables the cell autofit button.
void CScalePage::UpdateFontControls() {
  if (!UpdateData(TRUE)) return;
  for (int id : {IDC_FONT_SCALE_LIST, IDC_FONT_DRAWING_UNITS, IDC_FONT_EXCEL_POINTS})
    GetDlgItem(id)->EnableWindow(m_fontRule == 1);
  GetDlgItem(IDC_CELL_AUTOFIT)->EnableWindow(m_fontRule != 0);
  GetDlgItem(IDC_FONT_SIZES_BUTTON)->EnableWindow(m_fontRule == 2);
  SetModified();
}

// A typed number makes the scale a custom one by selecting position 0.
void CScalePage::OnCellCustomEdit() {
  if (m_showing) return;
  m_cellScaleList.SetCurSel(0);
  SetModified();
}

void CScalePage::OnFontCustomEdit() {
  if (m_showing) return;
  m_fontScaleList.SetCurSel(0);
  SetModified();
}

// Writes only the two given edits; each write fires that edit's change handler, hence m_showing.
void CScalePage::ShowScaleNumbers(int drawingUnitsId, double& drawingUnits, int excelPointsId,
                                  double& excelPoints) {
  m_showing = true;
  CDataExchange dx(this, FALSE);
  DDX_Text(&dx, drawingUnitsId, drawingUnits);
  DDX_Text(&dx, excelPointsId, excelPoints);
  m_showing = false;
}

// Position 0 and no selection (-1) keep the typed numbers. Otherwise the item data names the
// ScaleTable row, and the numbers become 1 drawing unit to that row's factor in Excel points: a
// factor of 2.5 shows 1 and 2.5.
void CScalePage::ChooseScale(CComboBox& list, int drawingUnitsId, double& drawingUnits, int excelPointsId,
                             double& excelPoints) {
  const int position = list.GetCurSel();
  if (position <= 0) return;
  const std::size_t entry = list.GetItemData(position);
  // Item data outside ScaleTable is ignored rather than indexed.
  if (entry >= ScaleTable.size()) return;
  drawingUnits = 1.0;
  excelPoints = ScaleTable[entry].factor;
  ShowScaleNumbers(drawingUnitsId, drawingUnits, excelPointsId, excelPoints);
  SetModified();
}

void CScalePage::OnCellScaleChange() {
  ChooseScale(m_cellScaleList, IDC_CELL_DRAWING_UNITS, m_cellDrawingUnits, IDC_CELL_EXCEL_POINTS,
              m_cellExcelPoints);
}

void CScalePage::OnFontScaleChange() {
  ChooseScale(m_fontScaleList, IDC_FONT_DRAWING_UNITS, m_fontDrawingUnits, IDC_FONT_EXCEL_POINTS,
              m_fontExcelPoints);
}

// The dialog keeps its lists in the registry under the mode's key; this page holds no copy and is
// not marked modified.
void CScalePage::OnTableSizes() {
  CTableSizeDialog dialog(Mode());
  dialog.DoModal();
}

void CScalePage::OnFontSizes() {
  CFontSizesDialog dialog(Mode());
  dialog.DoModal();
}

/*
 * One page class serves both the border page and the text page. Each page supplies a
 * LevelColourLayout that ties its level combos, one-level check box, weight combos, colour-rule
 * radio group and colour pickers to registry values and CTableOptions fields. Values come in from
 * the registry at start, or from a CTableOptions through ExchangeOptions. They go back to the
 * registry on OK, or into a CTableOptions. After values are shown, UpdateLevelControls and
 * UpdateColourControls set labels and enabled states.
 */
#include "addin/options/CLevelColourPage.h"

#include "addin/options/COptionsSheet.h"
#include "addin/options/OptionKeys.h"
#include "common/CRegistry.h"
#include "common/CUtiFunc.h"
#include "resources/addin/OptionsResource.h"

namespace {

using O = CTableOptions;

// Each entry pairs a control with its registry value name, its CTableOptions field and its default
// when the registry has no value. The 2 is the radio position at which UpdateColourControls
// enables the thin, medium and thick colour pickers.
const LevelColourLayout kBorderLayout = {
    {{IDC_BORDER_LEVEL, IDC_BORDER_LEVEL_LABEL, L"BorderLevel", &O::BorderLevel},
     {IDC_MEDIUM_BORDER_LEVEL, IDC_MEDIUM_BORDER_LEVEL_LABEL, L"MediumBorderLevel", &O::MediumBorderLevel},
     {IDC_THICK_BORDER_LEVEL, IDC_THICK_BORDER_LEVEL_LABEL, L"ThickBorderLevel", &O::ThickBorderLevel}},
    L"All Borders:",
    L"Thin Border:",
    {IDC_BORDER_ON_ONE_LEVEL, L"BorderOnOneLevel", &O::BorderOnOneLevel, 1},
    {{IDC_THIN_WEIGHT, L"BorderThinWeight", &O::BorderThinWeight, 0},
     {IDC_MEDIUM_WEIGHT, L"BorderMediumWeight", &O::BorderMediumWeight, 2},
     {IDC_THICK_WEIGHT, L"BorderThickWeight", &O::BorderThickWeight, 4}},
    {IDC_LINE_BY_LEVEL, L"LineClrOpt", &O::LineClrOpt, 1},
    2,
    {{IDC_THIN_COLOUR, L"ThinColorIndex", &O::ThinColorIndex, 0},
     {IDC_MEDIUM_COLOUR, L"MediumColorIndex", &O::MediumColorIndex, 0},
     {IDC_THICK_COLOUR, L"ThickColorIndex", &O::ThickColorIndex, 0}},
};

// The text page has two weights and two colour pickers where the border page has three, so the
// vectors sized from the layout decide how many controls are exchanged.
const LevelColourLayout kTextLayout = {
    {{IDC_TEXT_LEVEL, IDC_TEXT_LEVEL_LABEL, L"TextLevel", &O::TextLevel},
     {IDC_BOLD_TEXT_LEVEL, IDC_BOLD_TEXT_LEVEL_LABEL, L"BoldTextLevel", &O::BoldTextLevel},
     {IDC_ITALIC_TEXT_LEVEL, IDC_ITALIC_TEXT_LEVEL_LABEL, L"ItalicTextLevel", &O::ItalicTextLevel}},
    L"Text:",
    L"Regular:",
    {IDC_TEXT_ON_ONE_LEVEL, L"TextOnOneLevel", &O::TextOnOneLevel, 1},
    {{IDC_REGULAR_WEIGHT, L"DefaultTextWeight", &O::DefaultTextWeight, -1},
     {IDC_BOLD_WEIGHT, L"BoldLineWeight", &O::BoldLineWeight, -1}},
    {IDC_TEXT_BY_LEVEL, L"TextClrOpt", &O::TextClrOpt, 1},
    2,
    {{IDC_REGULAR_COLOUR, L"RegularColorIndex", &O::RegularColorIndex, 0},
     {IDC_BOLD_COLOUR, L"BoldColorIndex", &O::BoldColorIndex, 0}},
};

}  // namespace

// The weight and picker vectors are sized once here and never resized, so the control objects that
// DDX_Control attaches to windows keep their addresses.
CLevelColourPage::CLevelColourPage(UINT templateId, const LevelColourLayout& layout)
    : COptionsPage(templateId),
      m_layout(layout),
      m_weightCombos(layout.weights.size()),
      m_colourPickers(layout.colours.size()) {}

void CLevelColourPage::DoDataExchange(CDataExchange* pDX) {
  COptionsPage::DoDataExchange(pDX);
  // Both layouts have three level combos, so those loops run to 3; the weight and picker loops
  // follow the layout's counts.
  for (int index = 0; index < 3; ++index)
    DDX_Control(pDX, m_layout.levels[index].comboId, m_levelCombos[index]);
  for (std::size_t index = 0; index < m_weightCombos.size(); ++index)
    DDX_Control(pDX, m_layout.weights[index].controlId, m_weightCombos[index]);
  for (std::size_t index = 0; index < m_colourPickers.size(); ++index)
    DDX_Control(pDX, m_layout.colours[index].controlId, m_colourPickers[index]);
  DDX_Check(pDX, m_layout.oneLevel.controlId, m_oneLevel);
  DDX_Radio(pDX, m_layout.colourRule.controlId, m_colourRule);
}

BOOL CLevelColourPage::OnInitDialog() {
  COptionsPage::OnInitDialog();
  // The by-level entry is added to each weight combo before LoadFromRegistry, so it already exists
  // when the stored weights are selected.
  for (CComboBox& combo : m_weightCombos) combo.AddString(kByLevelWeight);
  LoadFromRegistry();
  return TRUE;
}

void CLevelColourPage::FillColourPickers() {
  // The sheet's drawing colours are used when it has any, and the default design colours
  // otherwise; each picker gets at most kDrawingColourCount of them.
  const std::vector<std::uint32_t> colours =
      Sheet() != nullptr && !Sheet()->DrawingColours().empty()
          ? Sheet()->DrawingColours()
          : std::vector<std::uint32_t>(DefaultDesignColours.begin(), DefaultDesignColours.end());
  const std::vector<ColourEntry> entries = NumberedColours(colours);
  for (CColourPickerCB& picker : m_colourPickers) picker.FillFromArray(entries, kDrawingColourCount);
}

void CLevelColourPage::ShowWeights(const std::vector<int>& weights) {
  for (std::size_t index = 0; index < m_weightCombos.size(); ++index)
    CUtiFunc::SelectComboWeight(m_weightCombos[index], weights[index]);
}

void CLevelColourPage::LoadFromRegistry() {
  FillLevelCombos({&m_levelCombos[0], &m_levelCombos[1], &m_levelCombos[2]});
  FillColourPickers();
  // Values are read from the key that TemplateOrPageKey picks for the mode and template setting,
  // while SaveToRegistry always writes to the page key.
  const std::wstring key = TemplateOrPageKey(Mode(), TemplateLoadsAutomatically());
  for (std::size_t index = 0; index < m_weightCombos.size(); ++index) {
    const LevelColourLayout::Number& weight = m_layout.weights[index];
    CUtiFunc::LoadWeightCombo(m_weightCombos[index], key, weight.name, weight.defaultValue);
  }
  for (int index = 0; index < 3; ++index)
    CUtiFunc::LoadLevelCombo(m_levelCombos[index], key, m_layout.levels[index].name, L"");
  m_oneLevel = CRegistry::ReadInt(key, m_layout.oneLevel.name, m_layout.oneLevel.defaultValue);
  m_colourRule = CRegistry::ReadInt(key, m_layout.colourRule.name, m_layout.colourRule.defaultValue);
  for (std::size_t index = 0; index < m_colourPickers.size(); ++index) {
    const LevelColourLayout::Number& colour = m_layout.colours[index];
    // A negative stored index is raised to 0, so -1 selects the first colour.
    m_colourPickers[index].SetCurSel(std::max(0, CRegistry::ReadInt(key, colour.name, colour.defaultValue)));
  }
  // Values go into the controls first; the two Update calls then read them back to set labels and
  // enabled states, and they also mark the page modified.
  UpdateData(FALSE);
  UpdateLevelControls();
  UpdateColourControls();
}

BOOL CLevelColourPage::CheckValues() {
  if (!UpdateData(TRUE)) return FALSE;
  std::wstring name;
  for (CComboBox& combo : m_levelCombos)
    if (!CUtiFunc::CheckLayerName(combo, name)) return FALSE;
  return TRUE;
}

BOOL CLevelColourPage::SaveToRegistry() {
  const std::wstring key = PageKey(Mode());
  for (int index = 0; index < 3; ++index)
    if (!CUtiFunc::SaveLevelCombo(m_levelCombos[index], key, m_layout.levels[index].name)) return FALSE;
  CRegistry::WriteInt(key, m_layout.oneLevel.name, m_oneLevel);
  for (std::size_t index = 0; index < m_weightCombos.size(); ++index)
    CUtiFunc::SaveWeightCombo(m_weightCombos[index], key, m_layout.weights[index].name);
  CRegistry::WriteInt(key, m_layout.colourRule.name, m_colourRule);
  for (std::size_t index = 0; index < m_colourPickers.size(); ++index)
    CRegistry::WriteInt(key, m_layout.colours[index].name, m_colourPickers[index].GetCurSel());
  return TRUE;
}

void CLevelColourPage::OnOK() {
  // The base OnOK runs only after the values pass validation and the save succeeds.
  if (UpdateData(TRUE) && SaveToRegistry()) COptionsPage::OnOK();
}

BOOL CLevelColourPage::ExchangeOptions(bool storing, CTableOptions& options) {
  // When loading, the options' values are shown without checks, and colour indexes are selected as
  // they stand, unlike the registry path, which raises negative indexes to 0.
  if (!storing) {
    std::vector<int> weights;
    for (const LevelColourLayout::Number& weight : m_layout.weights) weights.push_back(options.*weight.field);
    ShowWeights(weights);
    for (int index = 0; index < 3; ++index)
      CUtiFunc::SetLevelComboText(m_levelCombos[index], options.*m_layout.levels[index].field);
    m_oneLevel = options.*m_layout.oneLevel.field;
    m_colourRule = options.*m_layout.colourRule.field;
    for (std::size_t index = 0; index < m_colourPickers.size(); ++index)
      m_colourPickers[index].SetCurSel(options.*m_layout.colours[index].field);
    UpdateData(FALSE);
    UpdateLevelControls();
    UpdateColourControls();
    return TRUE;
  }
  // When storing, each level name is checked before it is written, so a refusal at the second
  // combo leaves the first name already stored in options.
  if (!UpdateData(TRUE)) return FALSE;
  for (int index = 0; index < 3; ++index) {
    std::wstring name;
    if (!CUtiFunc::CheckLayerName(m_levelCombos[index], name)) return FALSE;
    options.*m_layout.levels[index].field = name;
  }
  options.*m_layout.oneLevel.field = m_oneLevel;
  for (std::size_t index = 0; index < m_weightCombos.size(); ++index)
    options.*m_layout.weights[index].field = CUtiFunc::GetComboWeight(m_weightCombos[index]);
  options.*m_layout.colourRule.field = m_colourRule;
  for (std::size_t index = 0; index < m_colourPickers.size(); ++index)
    options.*m_layout.colours[index].field = m_colourPickers[index].GetCurSel();
  return TRUE;
}

void CLevelColourPage::UpdateLevelControls() {
  if (!UpdateData(TRUE)) return;
  const bool shared = m_oneLevel != 0;
  SetDlgItemText(m_layout.levels[0].labelId, shared ? m_layout.sharedLabel : m_layout.firstLabel);
  for (int index = 1; index < 3; ++index) {
    // With one level for all, the second and third combos are emptied and disabled together with
    // their labels, and the first combo's label switches to the shared text.
    if (shared) {
      m_levelCombos[index].SetCurSel(-1);
      m_levelCombos[index].SetWindowText(L"");
    }
    m_levelCombos[index].EnableWindow(!shared);
    if (CWnd* label = GetDlgItem(m_layout.levels[index].labelId)) label->EnableWindow(!shared);
  }
  SetModified();
}

void CLevelColourPage::UpdateColourControls() {
  if (!UpdateData(TRUE)) return;
  for (CColourPickerCB& picker : m_colourPickers)
    picker.EnableWindow(m_colourRule == m_layout.colourRuleByWeight);
  SetModified();
}

CBorderOptPage::CBorderOptPage() : CLevelColourPage(IDD_BORDER_OPT, kBorderLayout) {}

// All three radio buttons route to UpdateColourControls, so any change of rule re-evaluates the
// pickers; the check box routes to UpdateLevelControls.
BEGIN_MESSAGE_MAP(CBorderOptPage, CLevelColourPage)
ON_BN_CLICKED(IDC_BORDER_ON_ONE_LEVEL, &CBorderOptPage::UpdateLevelControls)
ON_BN_CLICKED(IDC_LINE_BY_LEVEL, &CBorderOptPage::UpdateColourControls)
ON_BN_CLICKED(IDC_LINE_CONVERT, &CBorderOptPage::UpdateColourControls)
ON_BN_CLICKED(IDC_LINE_BY_WEIGHT, &CBorderOptPage::UpdateColourControls)
END_MESSAGE_MAP()

CTextOptPage::CTextOptPage() : CLevelColourPage(IDD_TEXT_OPT, kTextLayout) {}

BEGIN_MESSAGE_MAP(CTextOptPage, CLevelColourPage)
ON_BN_CLICKED(IDC_TEXT_ON_ONE_LEVEL, &CTextOptPage::UpdateLevelControls)
ON_BN_CLICKED(IDC_TEXT_BY_LEVEL, &CTextOptPage::UpdateColourControls)
ON_BN_CLICKED(IDC_TEXT_CONVERT, &CTextOptPage::UpdateColourControls)
ON_BN_CLICKED(IDC_TEXT_BY_STYLE, &CTextOptPage::UpdateColourControls)
END_MESSAGE_MAP()

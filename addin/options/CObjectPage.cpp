/*
 * Runs the Object & Font page. The seven import choices live as one bit mask under "ImportObj" in
 * the registry and as seven separate fields in the option record, and two tables in the same bit
 * order map each bit to its check box and its field. The registry is read when the dialog starts
 * and again whenever the sheet reloads its pages. Values are written on OK, and ExchangeOptions
 * moves them to and from an option file's record. The level combos are filled with the drawing's
 * levels before their stored names are put in.
 */
#include "addin/options/CObjectPage.h"

#include "addin/options/CTableOptions.h"
#include "addin/options/ImportObjectMask.h"
#include "addin/options/OptionKeys.h"
#include "common/CRegistry.h"
#include "common/CUtiFunc.h"
#include "resources/addin/OptionsResource.h"

namespace {

// The check box of each import bit, in bit order.
const int kImportBoxes[7] = {IDC_IMPORT_BORDER,    IDC_IMPORT_TEXT,    IDC_IMPORT_PATTERN, IDC_IMPORT_SHADING,
                             IDC_IMPORT_AUTOSHAPE, IDC_IMPORT_PICTURE, IDC_IMPORT_CHART};
// Record fields matched to kImportBoxes by index, so that bit n of the mask, box n and field n are
// the same choice.
std::int32_t CTableOptions::*const kImportFlags[7] = {
    &CTableOptions::ImportBorder,  &CTableOptions::ImportText,      &CTableOptions::ImportPattern,
    &CTableOptions::ImportShading, &CTableOptions::ImportAutoShape, &CTableOptions::ImportPicture,
    &CTableOptions::ImportChart};

}  // namespace

BEGIN_MESSAGE_MAP(CObjectPage, COptionsPage)
ON_BN_CLICKED(IDC_MICROSTATION_FONT, &CObjectPage::OnModified)
ON_BN_CLICKED(IDC_EXCEL_FONT, &CObjectPage::OnModified)
ON_BN_CLICKED(IDC_IMPORT_BORDER, &CObjectPage::OnModified)
ON_BN_CLICKED(IDC_IMPORT_TEXT, &CObjectPage::OnModified)
ON_BN_CLICKED(IDC_IMPORT_SHADING, &CObjectPage::OnModified)
ON_BN_CLICKED(IDC_IMPORT_PATTERN, &CObjectPage::OnModified)
ON_BN_CLICKED(IDC_IMPORT_AUTOSHAPE, &CObjectPage::OnModified)
ON_BN_CLICKED(IDC_IMPORT_PICTURE, &CObjectPage::OnModified)
ON_BN_CLICKED(IDC_IMPORT_CHART, &CObjectPage::OnModified)
END_MESSAGE_MAP()

CObjectPage::CObjectPage() : COptionsPage(IDD_OBJECT_OPT) {}

void CObjectPage::DoDataExchange(CDataExchange* pDX) {
  COptionsPage::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_MICROSTATION_FONT, m_useFont);
  for (int bit = 0; bit < 7; ++bit) DDX_Check(pDX, kImportBoxes[bit], m_import[bit]);
  DDX_Control(pDX, IDC_AUTOSHAPE_LEVEL, m_shapeLevel);
  DDX_Control(pDX, IDC_PATTERN_LEVEL, m_patternLevel);
}

BOOL CObjectPage::OnInitDialog() {
  COptionsPage::OnInitDialog();
  LoadFromRegistry();
  return TRUE;
}

void CObjectPage::OnModified() {
  SetModified();
}

void CObjectPage::LoadFromRegistry() {
  // The lists are filled first, so that each combo then receives its stored level on top of the
  // drawing's levels.
  FillLevelCombos({&m_shapeLevel, &m_patternLevel});
  // The key is chosen from the mode and from whether the template loads automatically, while
  // SaveToRegistry always writes under the page key.
  const std::wstring key = TemplateOrPageKey(Mode(), TemplateLoadsAutomatically());
  m_useFont = CRegistry::ReadInt(key, L"UseFontOpt", 1);
  const DWORD mask = static_cast<DWORD>(CRegistry::ReadInt(key, L"ImportObj", kDefaultImportObj));
  // Each bit is spread to its own check: a mask of 5 (binary 101) sets m_import[0] and
  // m_import[2], which are Border and Pattern.
  for (int bit = 0; bit < 7; ++bit) m_import[bit] = (mask >> bit) & 1;
  CUtiFunc::LoadLevelCombo(m_shapeLevel, key, L"AutoShapeLevel", L"");
  CUtiFunc::LoadLevelCombo(m_patternLevel, key, L"PatternLevel", L"");
  UpdateData(FALSE);
}

BOOL CObjectPage::CheckValues() {
  std::wstring name;
  // One buffer serves both checks because only the verdict is needed here, not the names.
  return UpdateData(TRUE) && CUtiFunc::CheckLayerName(m_shapeLevel, name) &&
         CUtiFunc::CheckLayerName(m_patternLevel, name);
}

BOOL CObjectPage::SaveToRegistry() {
  const std::wstring key = PageKey(Mode());
  DWORD mask = 0;
  // Any nonzero check sets its bit; the loop is the reverse of the one in LoadFromRegistry.
  for (int bit = 0; bit < 7; ++bit)
    if (m_import[bit] != 0) mask |= 1u << bit;
  CRegistry::WriteInt(key, L"UseFontOpt", m_useFont);
  CRegistry::WriteInt(key, L"ImportObj", static_cast<int>(mask));
  return CUtiFunc::SaveLevelCombo(m_shapeLevel, key, L"AutoShapeLevel") &&
         CUtiFunc::SaveLevelCombo(m_patternLevel, key, L"PatternLevel");
}

void CObjectPage::OnOK() {
  // A refused level name leaves the page open, and the active page is then not remembered.
  if (!UpdateData(TRUE) || !SaveToRegistry()) return;
  RememberActivePage();
  COptionsPage::OnOK();
}

BOOL CObjectPage::ExchangeOptions(bool storing, CTableOptions& options) {
  if (!storing) {
    m_useFont = options.UseFontOpt;
    // The record stores plain 0 or 1, and any nonzero field counts as checked.
    for (int bit = 0; bit < 7; ++bit) m_import[bit] = options.*kImportFlags[bit] != 0 ? 1 : 0;
    m_shapeLevel.SetWindowText(options.AutoShapeLevel.c_str());
    m_patternLevel.SetWindowText(options.PatternLevel.c_str());
    UpdateData(FALSE);
    return TRUE;
  }
  if (!UpdateData(TRUE)) return FALSE;
  options.UseFontOpt = m_useFont;
  for (int bit = 0; bit < 7; ++bit) options.*kImportFlags[bit] = m_import[bit] != 0 ? 1 : 0;
  // CheckLayerName both checks each combo's name and writes the accepted name into the record; if
  // the first name is refused, the second is not checked.
  return CUtiFunc::CheckLayerName(m_shapeLevel, options.AutoShapeLevel) &&
         CUtiFunc::CheckLayerName(m_patternLevel, options.PatternLevel);
}

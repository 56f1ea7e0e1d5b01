#pragma once
// The Scale page: how Excel sizes become drawing sizes, for cells and for text. Each group
// autofits to the other, scales Excel points to master units, or takes explicit sizes edited in
// the table size and font size map dialogs.

#include "addin/options/COptionsPage.h"

class CScalePage : public COptionsPage {
 public:
  CScalePage();

  void LoadFromRegistry() override;
  // FALSE, after telling the user, when a drawing-units or Excel-points number is not positive;
  // nothing is written then.
  BOOL SaveToRegistry();
  BOOL CheckValues() override;
  BOOL ExchangeOptions(bool storing, CTableOptions& options) override;

  void UpdateCellControls();
  void UpdateFontControls();
  void OnCellCustomEdit();
  void OnFontCustomEdit();
  void OnCellScaleChange();
  void OnFontScaleChange();
  void OnTableSizes();
  void OnFontSizes();

  int m_cellRule = 1;
  double m_cellDrawingUnits = 0.0;
  double m_cellExcelPoints = 0.0;
  int m_fontRule = 0;
  double m_fontDrawingUnits = 0.0;
  double m_fontExcelPoints = 0.0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  DECLARE_MESSAGE_MAP()

 private:
  BOOL NumbersArePositive() const;
  // Shows values of the page's own making; the edits' change handlers leave "Custom" alone then.
  void ShowMembers();
  void ShowScaleNumbers(int drawingUnitsId, double& drawingUnits, int excelPointsId, double& excelPoints);
  void ChooseScale(CComboBox& list, int drawingUnitsId, double& drawingUnits, int excelPointsId,
                   double& excelPoints);
  void SelectPositions(int cellPosition, int fontPosition);

  CComboBox m_cellScaleList;
  CComboBox m_fontScaleList;
  bool m_showing = false;
};

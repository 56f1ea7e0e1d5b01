#pragma once
// The Object & Font page: MicroStation or Excel fonts, which parts of a range are imported, and
// the levels of drawing objects and of patterns and shading.

#include "addin/options/COptionsPage.h"

class CObjectPage : public COptionsPage {
 public:
  CObjectPage();

  void LoadFromRegistry() override;
  // FALSE, with the values from a refused level name on unwritten, when a level name is refused.
  BOOL SaveToRegistry();
  BOOL CheckValues() override;
  BOOL ExchangeOptions(bool storing, CTableOptions& options) override;
  void OnModified();

  int m_useFont = 1;
  // Border, Text, Pattern, Shading, AutoShape, Picture and Chart, in the order of their mask bits.
  int m_import[7] = {};

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  DECLARE_MESSAGE_MAP()

 private:
  CComboBox m_shapeLevel;
  CComboBox m_patternLevel;
};

#pragma once
// What every page of the options sheet does besides its own values: it reaches the sheet for the
// mode and the drawing's lists, loads its values from the registry, checks them all before the
// sheet lets any page write, and moves them to and from an option record.

#include <afxdlgs.h>

#include <initializer_list>

class COptionsSheet;
class CTableOptions;

class COptionsPage : public CPropertyPage {
 public:
  using CPropertyPage::CPropertyPage;

  // Shows the registry's values.
  virtual void LoadFromRegistry() = 0;
  // Reads the controls and checks every value the page would write; FALSE, after telling the
  // user why, when one is refused.
  virtual BOOL CheckValues() = 0;
  // Shows the record's values, or (storing) checks the controls and fills the record; FALSE when
  // a value is refused.
  virtual BOOL ExchangeOptions(bool storing, CTableOptions& options) = 0;

 protected:
  COptionsSheet* Sheet() const;
  // The function state the sheet was opened in.
  int Mode() const;
  // Refills the level combos with the drawing's levels (nothing without them), and lets each
  // drop down as wide as the widest name of the first.
  void FillLevelCombos(std::initializer_list<CComboBox*> combos) const;
  // Writes the sheet's active page under "TessarineMS", so the sheet opens there next time.
  void RememberActivePage() const;
};

#pragma once
// The Border and Text pages, built alike: three level combos with a box that puts everything on
// the first level, line-weight combos, and colour pickers that a colour rule enables. A layout
// table names each page's controls, registry values and record fields.

#include <string>
#include <vector>

#include "addin/options/CColourPickerCB.h"
#include "addin/options/COptionsPage.h"
#include "addin/options/CTableOptions.h"

struct LevelColourLayout {
  struct Level {
    int comboId;
    int labelId;
    const wchar_t* name;  // registry value and record field
    std::wstring CTableOptions::*field;
  };
  struct Number {
    int controlId;
    const wchar_t* name;
    std::int32_t CTableOptions::*field;
    int defaultValue;
  };
  Level levels[3];
  // The first level label while everything shares one level, and otherwise.
  const wchar_t* sharedLabel;
  const wchar_t* firstLabel;
  Number oneLevel;              // the check box; its default is the member's after construction
  std::vector<Number> weights;  // weight combos
  Number colourRule;            // the first radio button of the rule's group
  int colourRuleByWeight;       // the rule that enables the pickers
  std::vector<Number> colours;  // colour pickers
};

class CLevelColourPage : public COptionsPage {
 public:
  CLevelColourPage(UINT templateId, const LevelColourLayout& layout);

  void LoadFromRegistry() override;
  // Writes the page's values under the page key; FALSE, with the values from a refused level name
  // on unwritten, when a level name is refused.
  BOOL SaveToRegistry();
  BOOL CheckValues() override;
  BOOL ExchangeOptions(bool storing, CTableOptions& options) override;

  // The second and third levels take part only while the box is off; the first label says which.
  void UpdateLevelControls();
  // The pickers take part only under the rule that uses them.
  void UpdateColourControls();
  // The drawing's colours, or those of a design file without its own table.
  void FillColourPickers();

  int m_oneLevel = 1;
  int m_colourRule = 1;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void ShowWeights(const std::vector<int>& weights);
  const LevelColourLayout& m_layout;
  CComboBox m_levelCombos[3];
  std::vector<CComboBox> m_weightCombos;
  std::vector<CColourPickerCB> m_colourPickers;
};

class CBorderOptPage : public CLevelColourPage {
 public:
  CBorderOptPage();

 protected:
  DECLARE_MESSAGE_MAP()
};

class CTextOptPage : public CLevelColourPage {
 public:
  CTextOptPage();

 protected:
  DECLARE_MESSAGE_MAP()
};

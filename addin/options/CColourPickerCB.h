#pragma once
// An owner-drawn drop-down list of colours: each item shows a swatch of its colour (the item's
// data, a COLORREF) beside its name. The option a picker stands for is the position selected.

#include <afxwin.h>

#include <vector>

#include "addin/options/ColourTables.h"

class CColourPickerCB : public CComboBox {
 public:
  CColourPickerCB() = default;
  ~CColourPickerCB() override = default;

  // The static table of 255 named colours, position 0 selected.
  void FillColours();
  // The first count entries, in order, position 0 selected.
  void FillFromArray(const std::vector<ColourEntry>& entries, std::size_t count);
  void AddColour(const std::wstring& name, COLORREF colour);

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

 protected:
  void PreSubclassWindow() override;
  DECLARE_MESSAGE_MAP()
};

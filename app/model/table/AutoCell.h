#pragma once

#include <ExcelConstants.h>

#include "app/model/table/AutoBorder.h"
#include "app/model/table/AutoFont.h"
#include "app/model/table/AutoInterior.h"

#include <cstdint>
#include <string>

// One cell of a table. Lengths are in units of resolution of the active model; offsets are from the
// range's top-left corner, top positive downwards.
class CAutoCell {
 public:
  std::wstring GetAddress() const { return m_address; }
  void SetAddress(std::wstring address) { m_address = std::move(address); }
  std::wstring GetMergeArea() const { return m_mergeArea; }
  void SetMergeArea(std::wstring mergeArea) { m_mergeArea = std::move(mergeArea); }
  std::int32_t GetOrientation() const { return m_orientation; }
  // Keeps upward and downward; every other value (angles, vertical) is drawn horizontal.
  void SetOrientation(std::int32_t orientation);
  std::wstring GetText() const { return m_text; }
  // Stores the text without its trailing white space; null changes nothing. A text holding
  // rich-text markup also appends the parsed runs to the font (the text keeps the markup).
  void SetText(const wchar_t* text);
  std::int32_t GetWrap() const { return m_wrap; }
  void SetWrap(std::int32_t wrap) { m_wrap = wrap; }
  double GetHeight() const { return m_height; }
  void SetHeight(double height) { m_height = height; }
  double GetWidth() const { return m_width; }
  void SetWidth(double width) { m_width = width; }
  double GetMergeWidth() const { return m_mergeWidth; }
  void SetMergeWidth(double width) { m_mergeWidth = width; }
  double GetMergeHeight() const { return m_mergeHeight; }
  void SetMergeHeight(double height) { m_mergeHeight = height; }
  double GetLeft() const { return m_left; }
  void SetLeft(double left) { m_left = left; }
  double GetTop() const { return m_top; }
  void SetTop(double top) { m_top = top; }
  std::int32_t GetHorizontalAlignment() const { return m_horizontalAlignment; }
  void SetHorizontalAlignment(std::int32_t alignment) { m_horizontalAlignment = alignment; }
  std::int32_t GetIndent() const { return m_indent; }
  void SetIndent(std::int32_t indent) { m_indent = indent; }
  std::int32_t GetVerticalAlignment() const { return m_verticalAlignment; }
  void SetVerticalAlignment(std::int32_t alignment) { m_verticalAlignment = alignment; }

  CAutoBorders* GetBorders() { return &m_borders; }
  CAutoFont* GetFont() { return &m_font; }
  CAutoInterior* GetInterior() { return &m_interior; }
  const CAutoBorders* GetBorders() const { return &m_borders; }
  const CAutoFont* GetFont() const { return &m_font; }
  const CAutoInterior* GetInterior() const { return &m_interior; }

 private:
  // Grouped by size, as a table holds a cell for every cell of its range.
  std::wstring m_address;
  std::wstring m_mergeArea;
  std::wstring m_text;
  double m_height = 0;
  double m_width = 0;
  double m_mergeWidth = 0;
  double m_mergeHeight = 0;
  double m_left = 0;
  double m_top = 0;
  std::int32_t m_orientation = xlHorizontal;
  std::int32_t m_wrap = 0;
  std::int32_t m_horizontalAlignment = xlHAlignLeft;
  std::int32_t m_indent = 0;
  std::int32_t m_verticalAlignment = xlVAlignBottom;
  CAutoBorders m_borders;
  CAutoFont m_font;
  CAutoInterior m_interior;
};

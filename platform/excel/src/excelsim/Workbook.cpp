/*
 * Holds a workbook's sheets, its deduplicated table of cell formats, its theme colours and a
 * number-format cache, and derives the standard font's digit width in pixels. Format index 0 is
 * the fallback for any out-of-range index.
 */
#include "excelsim/Workbook.h"

#include <cmath>
#include <cwctype>
#include <map>

namespace excelsim {

namespace {

std::wstring Lower(std::wstring s) {
  for (auto& c : s) c = static_cast<wchar_t>(std::towlower(c));
  return s;
}

// Advance width of the digits as a fraction of the font's em, for the fonts Excel's standard
// style commonly uses; other fonts take a typical sans-serif value.
double DigitAdvance(const std::wstring& fontName) {
  static const std::map<std::wstring, double> advances = {
      {L"calibri", 0.507}, {L"calibri light", 0.507}, {L"arial", 0.556},     {L"helvetica", 0.556},
      {L"cambria", 0.556}, {L"times new roman", 0.5}, {L"verdana", 0.636},   {L"tahoma", 0.546},
      {L"aptos", 0.54},    {L"aptos narrow", 0.46},   {L"courier new", 0.6}, {L"ms pgothic", 0.5},
      {L"ms gothic", 0.5}, {L"meiryo", 0.55},         {L"segoe ui", 0.559}};
  auto it = advances.find(Lower(fontName));
  // Lookup is case-insensitive; fonts not in the table take 0.55.
  return it == advances.end() ? 0.55 : it->second;
}

}  // namespace

// Starts with one default format at index 0. SetFormats never empties the table, so front() in
// Format always exists.
Workbook::Workbook() : m_formats(1) {
  // Office's default theme: light 1, dark 1, light 2, dark 2, six accents, two hyperlinks.
  m_theme = {MakeXlRgb(0xFF, 0xFF, 0xFF), MakeXlRgb(0, 0, 0),          MakeXlRgb(0xE7, 0xE6, 0xE6),
             MakeXlRgb(0x44, 0x54, 0x6A), MakeXlRgb(0x44, 0x72, 0xC4), MakeXlRgb(0xED, 0x7D, 0x31),
             MakeXlRgb(0xA5, 0xA5, 0xA5), MakeXlRgb(0xFF, 0xC0, 0x00), MakeXlRgb(0x5B, 0x9B, 0xD5),
             MakeXlRgb(0x70, 0xAD, 0x47), MakeXlRgb(0x05, 0x63, 0xC1), MakeXlRgb(0x95, 0x4F, 0x72)};
}

void Workbook::SetFile(std::wstring path, std::wstring name) {
  m_path = std::move(path);
  m_name = std::move(name);
}

Worksheet& Workbook::AddSheet(std::wstring name) {
  m_sheets.push_back(std::make_unique<Worksheet>(*this, std::move(name)));
  return *m_sheets.back();
}

Worksheet* Workbook::FindSheet(const std::wstring& name) const {
  for (const auto& sheet : m_sheets)
    if (Lower(sheet->Name()) == Lower(name)) return sheet.get();
  return nullptr;
}

size_t Workbook::AddFormat(const CellFormat& format) {
  // Linear search: an equal format returns its existing index, and each addition costs time in
  // proportion to the table size.
  for (size_t i = 0; i < m_formats.size(); ++i)
    if (m_formats[i] == format) return i;
  return AppendFormat(format);
}

size_t Workbook::AppendFormat(const CellFormat& format) {
  // Skips the duplicate check, so the new format gets its own index even when an equal one exists.
  m_formats.push_back(format);
  return m_formats.size() - 1;
}

void Workbook::SetFormats(std::vector<CellFormat> formats) {
  if (formats.empty()) return;
  m_formats = std::move(formats);
  // Readings are cached by format index, so the cache is told whenever indices may name other
  // formats.
  m_numberFormats.FormatsReplaced();
}

const CellFormat& Workbook::Format(size_t index) const {
  // An out-of-range index falls back to format 0, as NumberFormatOf does.
  return index < m_formats.size() ? m_formats[index] : m_formats.front();
}

std::shared_ptr<const ParsedNumberFormat> Workbook::NumberFormatOf(size_t index) const {
  if (index >= m_formats.size()) index = 0;
  return m_numberFormats.Of(index, m_formats[index].numberFormat);
}

long Workbook::MaxDigitWidth() const {
  const Font& font = StandardFont();
  // Points become pixels at 96 per inch, times the digit advance: Calibri 11 gives 11 × 96 / 72 ×
  // 0.507 ≈ 7.44, rounded to 7.
  long width = std::lround(font.size * 96.0 / 72.0 * DigitAdvance(font.name));
  return width < 1 ? 1 : width;
}

void Workbook::SetThemeColor(size_t index, XlRgb rgb) {
  // Indices past the twelve theme slots are ignored.
  if (index < m_theme.size()) m_theme[index] = rgb;
}

}  // namespace excelsim

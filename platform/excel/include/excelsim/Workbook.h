#pragma once
// A workbook: its sheets, the formats its cells share, defined names, the date system, the
// palette and theme colours, and the standard font that column widths are measured in.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "excelsim/CellFormat.h"
#include "excelsim/Color.h"
#include "excelsim/MetafileImage.h"
#include "excelsim/NumberFormat.h"
#include "excelsim/NumberFormatReadings.h"
#include "excelsim/Worksheet.h"

namespace excelsim {

struct DefinedName {
  std::wstring name;
  std::wstring refersTo;  // without "=", as stored ("Sheet1!$A$1:$C$5")
  long localSheet = -1;   // index of the sheet it belongs to; -1 for the whole workbook
  bool hidden = false;
};

class Workbook {
 public:
  Workbook();  // one format (the default) and no sheets
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  // The file name with its extension ("Book1" before a save) and the folder (empty before).
  const std::wstring& Name() const { return m_name; }
  const std::wstring& Path() const { return m_path; }
  void SetFile(std::wstring path, std::wstring name);

  Worksheet& AddSheet(std::wstring name);
  size_t SheetCount() const { return m_sheets.size(); }
  Worksheet& Sheet(size_t index) const { return *m_sheets.at(index); }
  Worksheet* FindSheet(const std::wstring& name) const;  // without regard to case

  // Formats are shared: AddFormat returns the index of an equal format when there is one.
  size_t AddFormat(const CellFormat& format);
  size_t AppendFormat(const CellFormat& format);  // always a new entry (the order of a file)
  // Replaces the whole table (a file's own order); an empty table keeps the default format.
  void SetFormats(std::vector<CellFormat> formats);
  const CellFormat& Format(size_t index) const;
  size_t FormatCount() const { return m_formats.size(); }
  // The number format code of Format(index), read once for the workbook however many cells show it.
  std::shared_ptr<const ParsedNumberFormat> NumberFormatOf(size_t index) const;

  // The font of the Normal style; column widths are counted in its digits.
  const Font& StandardFont() const { return m_formats.front().font; }
  void SetStandardFont(const Font& font) { m_formats.front().font = font; }
  // The widest digit of the standard font in pixels at 96 dpi (7 for Calibri 11).
  long MaxDigitWidth() const;

  // When the file was last saved, in seconds since 1970-01-01 UTC, as its core properties say;
  // nothing for a workbook never saved or a file that does not say.
  const std::optional<std::int64_t>& LastSaved() const { return m_lastSaved; }
  void SetLastSaved(std::optional<std::int64_t> seconds) { m_lastSaved = seconds; }

  bool Date1904() const { return m_date1904; }
  void SetDate1904(bool on) { m_date1904 = on; }

  Palette& Colors() { return m_palette; }
  const Palette& Colors() const { return m_palette; }

  // Theme colours by index (0 lt1/dk1 order as cells use them: 0 light 1, 1 dark 1, 2 light 2,
  // 3 dark 2, 4-9 accents, 10 hyperlink, 11 followed hyperlink).
  XlRgb ThemeColor(size_t index) const { return index < m_theme.size() ? m_theme[index] : 0; }
  void SetThemeColor(size_t index, XlRgb rgb);

  void AddName(DefinedName name) { m_names.push_back(std::move(name)); }
  const std::vector<DefinedName>& Names() const { return m_names; }

  // The time left to draw the workbook's metafile pictures. An import reads one open workbook, so
  // the pictures copied while it is open share it; an update, which opens each table's workbook in
  // turn in one Excel, gives each table the whole time.
  MetafileTime& MetafileDrawingTime() { return m_metafileTime; }

 private:
  std::wstring m_name = L"Book1";
  std::wstring m_path;
  std::vector<std::unique_ptr<Worksheet>> m_sheets;
  std::vector<CellFormat> m_formats;
  mutable NumberFormatReadings m_numberFormats;
  std::optional<std::int64_t> m_lastSaved;
  bool m_date1904 = false;
  Palette m_palette;
  std::array<XlRgb, 12> m_theme;
  std::vector<DefinedName> m_names;
  MetafileTime m_metafileTime;
};

}  // namespace excelsim

/*
 * Turns the theme and styles parts into the workbook's colours and cell formats, and returns the
 * differential formats used by conditional formatting. ReadTheme fills the twelve theme slots, and
 * ReadStyles first loads the palette from indexedColors. Both must run before any colour is
 * resolved, because ReadColor looks up theme, palette and fixed colours through the workbook at
 * the moment it reads. ReadStyles then builds the font, fill and border tables in file order and
 * joins them by position into each cellXfs entry, so a table's index is its place in the file.
 * Differential formats reuse the same helpers but set only the fields they name.
 */
#include "excelsim/xlsx/Styles.h"

#include <cstring>
#include <map>
#include <string>

#include "excelsim/NumberFormat.h"
#include "excelsim/xlsx/Xml.h"

namespace excelsim::xlsx {

namespace {

// The first eight indexed colours are fixed; 8-63 are the palette; 64 and 65 are the system's
// window text and window colours.
std::optional<XlColor> IndexedColor(long index, const Workbook& book) {
  static const XlRgb fixed[8] = {MakeXlRgb(0, 0, 0),     MakeXlRgb(255, 255, 255), MakeXlRgb(255, 0, 0),
                                 MakeXlRgb(0, 255, 0),   MakeXlRgb(0, 0, 255),     MakeXlRgb(255, 255, 0),
                                 MakeXlRgb(255, 0, 255), MakeXlRgb(0, 255, 255)};
  if (index >= 0 && index < 8) return XlColor::Rgb(fixed[index]);
  // Palette entries are numbered from 1: indexed 8 reads entry 1 and 63 reads entry 56. ReadStyles
  // applies the same shift when it stores indexedColors.
  if (index >= 8 && index < 64) return XlColor::Rgb(book.Colors().Color(static_cast<int>(index - 7)));
  // Any other index, negative or 64 and up, resolves to automatic rather than to a fixed colour.
  return XlColor::Automatic();
}

// Anything not listed, including a missing val attribute, falls through to single, so a bare <u/>
// means a single underline; only val="none" turns underlining off.
long UnderlineOf(const std::string& v) {
  if (v == "double") return xlUnderlineStyleDouble;
  if (v == "singleAccounting") return xlUnderlineStyleSingleAccounting;
  if (v == "doubleAccounting") return xlUnderlineStyleDoubleAccounting;
  if (v == "none") return xlUnderlineStyleNone;
  return xlUnderlineStyleSingle;
}

// A name missing from the table gives xlNone, so FillOf then treats the fill as having no pattern
// and reads no colours for it.
long PatternOf(const std::string& v) {
  static const std::map<std::string, long> patterns = {{"none", xlNone},
                                                       {"solid", xlPatternSolid},
                                                       {"mediumGray", xlPatternGray50},
                                                       {"darkGray", xlPatternGray75},
                                                       {"lightGray", xlPatternGray25},
                                                       {"gray125", xlPatternGray16},
                                                       {"gray0625", xlPatternGray8},
                                                       {"darkHorizontal", xlPatternHorizontal},
                                                       {"darkVertical", xlPatternVertical},
                                                       {"darkDown", xlPatternDown},
                                                       {"darkUp", xlPatternUp},
                                                       {"darkGrid", xlPatternChecker},
                                                       {"darkTrellis", xlPatternSemiGray75},
                                                       {"lightHorizontal", xlPatternLightHorizontal},
                                                       {"lightVertical", xlPatternLightVertical},
                                                       {"lightDown", xlPatternLightDown},
                                                       {"lightUp", xlPatternLightUp},
                                                       {"lightGrid", xlPatternGrid},
                                                       {"lightTrellis", xlPatternCrissCross}};
  auto it = patterns.find(v);
  return it == patterns.end() ? xlNone : it->second;
}

// Each style name fixes both the line style and the weight: "double" is drawn as a thick double
// line, and the dashed and dotted variants differ only in weight.
Border BorderOf(pugi::xml_node edge, const Workbook& book) {
  static const std::map<std::string, std::pair<long, long>> styles = {
      {"thin", {xlContinuous, xlThin}},
      {"medium", {xlContinuous, xlMedium}},
      {"thick", {xlContinuous, xlThick}},
      {"hair", {xlContinuous, xlHairline}},
      {"dashed", {xlDash, xlThin}},
      {"mediumDashed", {xlDash, xlMedium}},
      {"dotted", {xlDot, xlThin}},
      {"double", {xlDouble, xlThick}},
      {"dashDot", {xlDashDot, xlThin}},
      {"mediumDashDot", {xlDashDot, xlMedium}},
      {"dashDotDot", {xlDashDotDot, xlThin}},
      {"mediumDashDotDot", {xlDashDotDot, xlMedium}},
      {"slantDashDot", {xlSlantDashDot, xlMedium}}};
  Border border;
  // A missing edge, or one whose style is absent or unknown, yields the default Border, and its
  // colour is never read.
  if (!edge) return border;
  auto it = styles.find(Attr(edge, "style").as_string());
  if (it == styles.end()) return border;
  border.lineStyle = it->second.first;
  border.weight = it->second.second;
  // The colour is kept only when ReadColor recognises the element; otherwise the Border's default
  // colour stays.
  if (auto color = ReadColor(Child(edge, "color"), book)) border.color = *color;
  return border;
}

// Open XML rotation: 0-90 up, 91-180 down (90 + degrees), 255 stacked letters.
void ReadAlignment(pugi::xml_node a, Alignment& alignment) {
  // Unknown or missing horizontal and vertical values leave the caller's alignment as it was,
  // while indent, wrap and shrink are always overwritten with the file's value or a default.
  static const std::map<std::string, long> horizontal = {{"general", xlGeneral},
                                                         {"left", xlLeft},
                                                         {"center", xlCenter},
                                                         {"right", xlRight},
                                                         {"fill", xlFill},
                                                         {"justify", xlJustify},
                                                         {"centerContinuous", xlCenterAcrossSelection},
                                                         {"distributed", xlDistributed}};
  static const std::map<std::string, long> vertical = {{"top", xlTop},
                                                       {"center", xlCenter},
                                                       {"bottom", xlBottom},
                                                       {"justify", xlJustify},
                                                       {"distributed", xlDistributed}};
  // A missing alignment element leaves every field untouched, so the format keeps its defaults.
  if (!a) return;
  if (auto it = horizontal.find(Attr(a, "horizontal").as_string()); it != horizontal.end())
    alignment.horizontal = it->second;
  if (auto it = vertical.find(Attr(a, "vertical").as_string()); it != vertical.end())
    alignment.vertical = it->second;
  alignment.indent = AttrInt(a, "indent", 0);
  long rotation = AttrInt(a, "textRotation", 0);
  // Worked: 45 stays 45 (up); 135 becomes 90 - 135 = -45 (down); 255 sets vertical text and leaves
  // rotation alone. A value outside these ranges, such as 200, changes nothing, and a missing
  // attribute reads as 0.
  if (rotation == 255)
    alignment.verticalText = true;
  else if (rotation > 90 && rotation <= 180)
    alignment.rotation = 90 - rotation;
  else if (rotation >= 0 && rotation <= 90)
    alignment.rotation = rotation;
  alignment.wrapText = AttrBool(a, "wrapText", false);
  alignment.shrinkToFit = AttrBool(a, "shrinkToFit", false);
}

Fill FillOf(pugi::xml_node fill, const Workbook& book, bool differential) {
  // With neither a patternFill nor a gradientFill child, the default Fill is returned.
  Fill result;
  if (auto pattern = Child(fill, "patternFill")) {
    std::string type = Attr(pattern, "patternType").as_string();
    // A differential fill without a type is solid and keeps its colour in bgColor.
    if (type.empty()) type = differential ? "solid" : "none";
    result.pattern = PatternOf(type);
    auto fg = ReadColor(Child(pattern, "fgColor"), book);
    auto bg = ReadColor(Child(pattern, "bgColor"), book);
    // For a solid fill the shown colour is fgColor in a cell format, but bgColor (falling back to
    // fgColor) in a differential one. For other patterns bgColor fills the cell and fgColor draws
    // the pattern.
    if (result.pattern == xlPatternSolid) {
      auto color = differential ? (bg ? bg : fg) : fg;
      if (color) result.color = *color;
    } else if (result.pattern != xlNone) {
      if (bg) result.color = *bg;
      if (fg) result.patternColor = *fg;
    }
  } else if (auto gradient = Child(fill, "gradientFill")) {
    // Only "path" gives a rectangular gradient; any other type, or none, is linear. Only the first
    // stop's colour is kept, as the fill's single colour.
    result.pattern =
        AttrText(gradient, "type") == L"path" ? xlPatternRectangularGradient : xlPatternLinearGradient;
    if (auto stop = Child(gradient, "stop"))
      if (auto color = ReadColor(Child(stop, "color"), book)) result.color = *color;
  }
  return result;
}

// Each field is assigned only when its element is present, so a conditional format can change,
// say, bold alone and leave the rest at DifferentialFormat's defaults. Toggles without val count
// as on, as in ReadFontProperties.
DifferentialFormat ReadDxf(pugi::xml_node dxf, const Workbook& book) {
  DifferentialFormat out;
  if (auto numFmt = Child(dxf, "numFmt"))
    out.numberFormat = AttrText(numFmt, "formatCode", kMaxNumberFormatCharacters);
  if (auto font = Child(dxf, "font")) {
    if (auto b = Child(font, "b")) out.bold = AttrBool(b, "val", true);
    if (auto i = Child(font, "i")) out.italic = AttrBool(i, "val", true);
    if (auto s = Child(font, "strike")) out.strikethrough = AttrBool(s, "val", true);
    if (auto u = Child(font, "u")) out.underline = UnderlineOf(Attr(u, "val").as_string());
    if (auto color = ReadColor(Child(font, "color"), book)) out.fontColor = *color;
  }
  if (auto fill = Child(dxf, "fill")) out.fill = FillOf(fill, book, true);
  if (auto border = Child(dxf, "border")) {
    // Left falls back to start and right to end, since the border element may use either name. Top
    // and bottom have one name each, and diagonals are not read here.
    auto edge = [&](const char* a, const char* b) {
      pugi::xml_node n = Child(border, a);
      return n ? n : Child(border, b);
    };
    if (auto n = edge("left", "start")) out.left = BorderOf(n, book);
    if (auto n = edge("right", "end")) out.right = BorderOf(n, book);
    if (auto n = Child(border, "top")) out.top = BorderOf(n, book);
    if (auto n = Child(border, "bottom")) out.bottom = BorderOf(n, book);
  }
  return out;
}

// An entry holds either an explicit srgbClr value or a sysClr whose last known value is in
// lastClr; an entry with neither gives 0.
XlRgb SchemeColor(pugi::xml_node entry) {
  if (auto srgb = Child(entry, "srgbClr")) return ParseHexColor(AttrText(srgb, "val"));
  if (auto sys = Child(entry, "sysClr")) return ParseHexColor(AttrText(sys, "lastClr"));
  return 0;
}

}  // namespace

// Attributes are tried in a fixed order (auto, rgb, theme, indexed), and the first one present
// wins. Tint is applied to the resolved RGB of every kind except automatic. Theme colours come
// from the workbook at call time, so ReadTheme must already have run. An element with none of
// these attributes gives nullopt, and callers then keep the colour they had.
std::optional<XlColor> ReadColor(pugi::xml_node color, const Workbook& book) {
  if (!color) return std::nullopt;
  if (AttrBool(color, "auto", false)) return XlColor::Automatic();
  double tint = AttrNumber(color, "tint", 0);
  if (auto rgb = Attr(color, "rgb"))
    return XlColor::Rgb(ApplyTint(ParseHexColor(FromUtf8(rgb.as_string())), tint));
  if (auto theme = Attr(color, "theme"))
    return XlColor::Rgb(ApplyTint(book.ThemeColor(theme.as_uint()), tint));
  if (auto indexed = Attr(color, "indexed")) {
    auto c = IndexedColor(indexed.as_int(), book);
    // An automatic result from an out-of-range index has no RGB, so no tint is applied.
    if (c && !c->automatic) c->rgb = ApplyTint(c->rgb, tint);
    return c;
  }
  return std::nullopt;
}

// Children are applied in document order over the starting font, so a run's properties override
// only what they list, and a repeated element's last occurrence wins. An unparsable sz keeps the
// starting size, and elements not named here are skipped.
void ReadFontProperties(pugi::xml_node props, const Workbook& book, Font& font) {
  for (auto p : props.children()) {
    const char* name = LocalName(p.name());
    // Font elements carry name and run properties carry rFont; both set the same field.
    if (!std::strcmp(name, "name") || !std::strcmp(name, "rFont"))
      font.name = AttrText(p, "val", kMaxFontNameCharacters);
    else if (!std::strcmp(name, "sz"))
      font.size = AttrNumber(p, "val", font.size);
    else if (!std::strcmp(name, "b"))
      font.bold = AttrBool(p, "val", true);
    else if (!std::strcmp(name, "i"))
      font.italic = AttrBool(p, "val", true);
    else if (!std::strcmp(name, "strike"))
      font.strikethrough = AttrBool(p, "val", true);
    else if (!std::strcmp(name, "u"))
      font.underline = UnderlineOf(Attr(p, "val").as_string());
    else if (!std::strcmp(name, "vertAlign")) {
      // Any other value, such as baseline, clears both flags, so a run can cancel its cell's
      // superscript or subscript.
      std::string v = Attr(p, "val").as_string();
      font.superscript = v == "superscript";
      font.subscript = v == "subscript";
    } else if (!std::strcmp(name, "color")) {
      // An unrecognised colour element leaves the font's current colour.
      if (auto c = ReadColor(p, book)) font.color = *c;
    }
  }
}

void ReadTheme(const pugi::xml_document& theme, Workbook& book) {
  // Descendant takes the first clrScheme found anywhere in the part.
  pugi::xml_node scheme = Descendant(theme, "clrScheme");
  if (!scheme) return;
  // Cells number the theme colours light 1, dark 1, light 2, dark 2, then as the scheme lists them.
  static const char* const order[] = {"lt1",     "dk1",     "lt2",     "dk2",     "accent1", "accent2",
                                      "accent3", "accent4", "accent5", "accent6", "hlink",   "folHlink"};
  // Slot i is the position in `order`: theme 0 is lt1, 1 is dk1, 4 is accent1 and 11 is folHlink.
  // Slots the scheme leaves out keep the colours the workbook already had.
  for (size_t i = 0; i < 12; ++i)
    if (auto entry = Child(scheme, order[i])) book.SetThemeColor(i, SchemeColor(entry));
}

StyleTables ReadStyles(const pugi::xml_document& styles, Workbook& book) {
  pugi::xml_node root = styles.first_child();
  // The palette is loaded before any font, fill or border, because ReadColor resolves indexed
  // colours through it immediately. Entries 0-7 are skipped since those indexes are fixed colours.
  // Entry 8 is stored at palette 1, where IndexedColor reads it back, and entries past 63 are
  // ignored.
  if (auto indexed = Descendant(root, "indexedColors")) {
    int index = 0;
    for (auto rgb : Children(indexed, "rgbColor")) {
      if (index >= 8 && index < 64) book.Colors().SetColor(index - 7, ParseHexColor(AttrText(rgb, "rgb")));
      ++index;
    }
  }
  // Custom codes keyed by id are consulted before the built-in table, so a file can redefine a
  // built-in id. A numFmt without an id is stored under -1, and a repeated id keeps its last code.
  std::map<long, std::wstring> codes;
  for (auto fmt : Children(Child(root, "numFmts"), "numFmt"))
    codes[AttrInt(fmt, "numFmtId", -1)] = AttrText(fmt, "formatCode", kMaxNumberFormatCharacters);

  // Fonts, fills and borders are stored in file order because cellXfs refer to them by position.
  std::vector<Font> fonts;
  for (auto f : Children(Child(root, "fonts"), "font")) {
    Font font;
    ReadFontProperties(f, book, font);
    fonts.push_back(font);
  }
  std::vector<Fill> fills;
  for (auto f : Children(Child(root, "fills"), "fill")) {
    fills.push_back(FillOf(f, book, false));
  }
  std::vector<Borders> borders;
  for (auto b : Children(Child(root, "borders"), "border")) {
    Borders set;
    auto edge = [&](const char* a, const char* alt) {
      pugi::xml_node n = Child(b, a);
      return n ? n : Child(b, alt);
    };
    set.left = BorderOf(edge("left", "start"), book);
    set.right = BorderOf(edge("right", "end"), book);
    set.top = BorderOf(Child(b, "top"), book);
    set.bottom = BorderOf(Child(b, "bottom"), book);
    // One diagonal edge serves both directions; each flag decides whether it is drawn down, up or
    // both.
    Border diagonal = BorderOf(Child(b, "diagonal"), book);
    if (AttrBool(b, "diagonalDown", false)) set.diagonalDown = diagonal;
    if (AttrBool(b, "diagonalUp", false)) set.diagonalUp = diagonal;
    borders.push_back(set);
  }
  // Ids arrive as doubles from AttrNumber. A negative, NaN or too-large id yields a
  // default-constructed entry instead of reading out of range, and a fractional id such as 1.7 is
  // truncated to entry 1.
  auto pick = [](const auto& table, double index) {
    using T = typename std::decay_t<decltype(table)>::value_type;
    return index >= 0 && index < table.size() ? table[static_cast<size_t>(index)] : T{};
  };
  std::vector<CellFormat> formats;
  for (auto xf : Children(Child(root, "cellXfs"), "xf")) {
    CellFormat format;
    long numFmtId = AttrInt(xf, "numFmtId", 0);
    auto code = codes.find(numFmtId);
    // Worked: an id listed in numFmts takes that code; an unlisted id, such as 0, asks
    // BuiltinNumberFormat; an empty answer from either becomes General.
    format.numberFormat = code != codes.end() ? code->second : BuiltinNumberFormat(numFmtId);
    if (format.numberFormat.empty()) format.numberFormat = L"General";
    format.font = pick(fonts, AttrNumber(xf, "fontId", 0));
    format.fill = pick(fills, AttrNumber(xf, "fillId", 0));
    format.borders = pick(borders, AttrNumber(xf, "borderId", 0));
    ReadAlignment(Child(xf, "alignment"), format.alignment);
    formats.push_back(format);
  }
  // A styles part with fonts but no cellXfs still gets one format built on the first font, so
  // format 0 exists. With no fonts either, the list stays empty.
  if (formats.empty() && !fonts.empty()) {
    CellFormat normal;
    normal.font = fonts.front();
    formats.push_back(normal);
  }
  book.SetFormats(std::move(formats));

  StyleTables tables;
  // Differential formats are kept in file order and returned rather than stored on the workbook;
  // ReadWorkbook passes them to sheet reading through SheetContext.
  for (auto dxf : Children(Child(root, "dxfs"), "dxf")) tables.dxfs.push_back(ReadDxf(dxf, book));
  return tables;
}

}  // namespace excelsim::xlsx

/*
 * Reads DrawingML shape properties into the shape model: outline, fill, text body, transform and
 * preset geometry. ColorIn is the common step. It turns an RGB, system, named or theme colour into
 * an XlRgb, looking theme colours up through the Workbook and adjusting them by lumMod, lumOff or
 * shade. ReadLine and ReadFill first take a colour from the style reference and then let the
 * explicit properties override it, so callers pass both nodes. ReadText walks paragraphs and runs
 * and keeps per-level numbering state from one paragraph to the next. The small lookup functions
 * map attribute strings to enumeration values, with a fixed fallback for anything unknown.
 */
#include "excelsim/xlsx/ShapeProperties.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "excelsim/xlsx/Styles.h"
#include "excelsim/xlsx/Xml.h"

namespace excelsim::xlsx {

namespace {

// Maps preset geometry names to auto shape type numbers. ReadGeometry gives msoShapeNotPrimitive
// to any preset that is not listed here.
const std::map<std::string, long>& AutoShapeTypes() {
  static const std::map<std::string, long> types = {
      {"rect", 1},        {"parallelogram", 2},   {"trapezoid", 3},    {"diamond", 4},
      {"roundRect", 5},   {"octagon", 6},         {"triangle", 7},     {"rtTriangle", 8},
      {"ellipse", 9},     {"hexagon", 10},        {"plus", 11},        {"pentagon", 12},
      {"can", 13},        {"cube", 14},           {"bevel", 15},       {"foldedCorner", 16},
      {"smileyFace", 17}, {"donut", 18},          {"noSmoking", 19},   {"blockArc", 20},
      {"heart", 21},      {"lightningBolt", 22},  {"sun", 23},         {"moon", 24},
      {"arc", 25},        {"rightArrow", 33},     {"leftArrow", 34},   {"upArrow", 35},
      {"downArrow", 36},  {"leftRightArrow", 37}, {"upDownArrow", 38}, {"star5", 92},
      {"star4", 91},      {"star8", 93},          {"wave", 103},       {"cloud", 179}};
  return types;
}

// Office's values of the adjustments a preset has before the user moves its handles.
std::vector<double> DefaultAdjustments(const std::string& preset) {
  // Presets not listed get no defaults, so their adjustments come only from the avLst guides.
  // ReadGeometry overwrites these defaults by position.
  static const std::map<std::string, std::vector<double>> defaults = {
      {"roundRect", {0.16667}},  {"octagon", {0.29289}},     {"triangle", {0.5}},
      {"hexagon", {0.25}},       {"arc", {-90, 0}},          {"rightArrow", {0.5, 0.5}},
      {"leftArrow", {0.5, 0.5}}, {"upArrow", {0.5, 0.5}},    {"downArrow", {0.5, 0.5}},
      {"bentConnector3", {0.5}}, {"curvedConnector3", {0.5}}};
  auto it = defaults.find(preset);
  return it == defaults.end() ? std::vector<double>{} : it->second;
}

// A DrawingML colour: an RGB value, a system colour or a scheme colour of the theme.
std::optional<XlRgb> ColorIn(pugi::xml_node parent, const Workbook& book) {
  // The child kinds are tried in this order and the first one present wins. A system colour is
  // read from its lastClr value.
  if (auto c = Child(parent, "srgbClr")) return ParseHexColor(AttrText(c, "val"));
  if (auto c = Child(parent, "sysClr")) return ParseHexColor(AttrText(c, "lastClr"));
  // Only three named preset colours are known. Any other name gives no colour, and the caller's
  // value is left as it was.
  if (auto c = Child(parent, "prstClr")) {
    std::string v = Attr(c, "val").as_string();
    if (v == "black") return MakeXlRgb(0, 0, 0);
    if (v == "white") return MakeXlRgb(255, 255, 255);
    if (v == "red") return MakeXlRgb(255, 0, 0);
    return std::nullopt;
  }
  if (auto c = Child(parent, "schemeClr")) {
    // Maps scheme names to theme colour indices. Each light or dark name shares its index with its
    // bg or tx alias.
    static const std::map<std::string, size_t> scheme = {
        {"lt1", 0},     {"bg1", 0},     {"dk1", 1},     {"tx1", 1},      {"lt2", 2},     {"bg2", 2},
        {"dk2", 3},     {"tx2", 3},     {"accent1", 4}, {"accent2", 5},  {"accent3", 6}, {"accent4", 7},
        {"accent5", 8}, {"accent6", 9}, {"hlink", 10},  {"folHlink", 11}};
    auto it = scheme.find(Attr(c, "val").as_string());
    if (it == scheme.end()) return std::nullopt;
    XlRgb rgb = book.ThemeColor(it->second);
    // The values are in thousandths of a percent, so 100000 is 1. A lumMod alone below 1 darkens:
    // val 75000 gives a tint of 0.75 - 1 = -0.25. With a lumOff, the offset is the tint, so lumMod
    // 60000 with lumOff 40000 gives 0.4. A lumMod of 1 or more with no offset gives a tint of 0.
    if (auto lumMod = Child(c, "lumMod")) {
      double mod = AttrNumber(lumMod, "val", 100000) / 100000,
             off = AttrNumber(Child(c, "lumOff"), "val", 0) / 100000;
      rgb = ApplyTint(rgb, mod < 1 && off == 0 ? mod - 1 : off);
    } else if (auto shade = Child(c, "shade")) {
      rgb = ApplyTint(rgb, AttrNumber(shade, "val", 100000) / 100000 - 1);
    }
    return rgb;
  }
  return std::nullopt;
}

long ArrowStyle(const std::string& type) {
  static const std::map<std::string, long> styles = {
      {"none", msoArrowheadNone},       {"triangle", msoArrowheadTriangle}, {"arrow", msoArrowheadOpen},
      {"stealth", msoArrowheadStealth}, {"diamond", msoArrowheadDiamond},   {"oval", msoArrowheadOval}};
  auto it = styles.find(type);
  // Unknown or missing head and tail types draw no arrowhead.
  return it == styles.end() ? msoArrowheadNone : it->second;
}

long ArrowSize(const std::string& size) {
  // Anything other than "sm" or "lg", including a missing attribute, is the middle size 2.
  return size == "sm" ? 1 : size == "lg" ? 3 : 2;
}

long DashStyle(const std::string& dash) {
  static const std::map<std::string, long> styles = {
      {"solid", msoLineSolid},           {"sysDot", msoLineRoundDot},
      {"sysDash", msoLineSquareDot},     {"dash", msoLineDash},
      {"dashDot", msoLineDashDot},       {"lgDash", msoLineLongDash},
      {"lgDashDot", msoLineLongDashDot}, {"sysDashDotDot", msoLineDashDotDot},
      {"sysDashDot", msoLineDashDot},    {"dot", msoLineRoundDot}};
  auto it = styles.find(dash);
  // Unknown dash names fall back to a solid line.
  return it == styles.end() ? msoLineSolid : it->second;
}

long TextAlignment(const std::string& algn) {
  if (algn == "ctr") return xlCenter;
  if (algn == "r") return xlRight;
  if (algn == "just") return xlJustify;
  if (algn == "dist") return xlDistributed;
  // Any other value, and a missing algn, is left-aligned.
  return xlLeft;
}

// Office's numbered bullet styles, in the order of its enumeration.
long BulletStyle(const std::string& scheme) {
  static const char* const schemes[] = {
      "alphaLcPeriod",    "alphaUcPeriod", "arabicParenR",    "arabicPeriod",     "romanLcParenBoth",
      "romanLcParenR",    "romanLcPeriod", "romanUcPeriod",   "alphaLcParenBoth", "alphaLcParenR",
      "alphaUcParenBoth", "alphaUcParenR", "arabicParenBoth", "arabicPlain"};
  // The result is the scheme's position in this list, so reordering the array changes every
  // numbered style that is read.
  for (long i = 0; i < static_cast<long>(std::size(schemes)); ++i)
    if (scheme == schemes[i]) return i;
  return msoBulletArabicPeriod;  // the scheme Office uses when none is named
}

void ReadRunProperties(pugi::xml_node rPr, const Workbook& book, Font& font) {
  if (!rPr) return;
  // sz is in hundredths of a point, so 1100 gives 11.
  if (auto sz = Attr(rPr, "sz")) font.size = sz.as_double() / 100;
  // An absent attribute keeps the value the font already has, which is how paragraph defaults
  // carry through to each run.
  font.bold = AttrBool(rPr, "b", font.bold);
  font.italic = AttrBool(rPr, "i", font.italic);
  if (auto u = Attr(rPr, "u")) {
    std::string v = u.as_string();
    font.underline = v == "none"  ? xlUnderlineStyleNone
                     : v == "dbl" ? xlUnderlineStyleDouble
                                  : xlUnderlineStyleSingle;
  }
  if (auto strike = Attr(rPr, "strike")) font.strikethrough = std::string(strike.as_string()) != "noStrike";
  // The sign of baseline chooses superscript or subscript. A baseline of 0 clears both.
  if (auto baseline = Attr(rPr, "baseline")) {
    font.superscript = baseline.as_int() > 0;
    font.subscript = baseline.as_int() < 0;
  }
  if (auto latin = Child(rPr, "latin")) font.name = AttrText(latin, "typeface", kMaxFontNameCharacters);
  // Only a solid fill sets the run colour. A colour that cannot be resolved leaves the colour as
  // it was.
  if (auto solid = Child(rPr, "solidFill"))
    if (auto c = ColorIn(solid, book)) font.color = XlColor::Rgb(*c);
}

}  // namespace

void ReadLine(pugi::xml_node ln, pugi::xml_node style, const Workbook& book, LineFormat& line) {
  // The style reference colour is applied first, even when there is no ln, so an explicit
  // solidFill below can replace it.
  if (auto ref = Child(style, "lnRef"))
    if (auto c = ColorIn(ref, book)) line.color = *c;
  if (!ln) return;
  // w is in EMUs: 12700 gives 1 point and 9525 gives 0.75.
  if (auto w = Attr(ln, "w")) line.weight = w.as_double() / kEmuPerPoint;
  if (Child(ln, "noFill")) line.visible = false;
  if (auto solid = Child(ln, "solidFill")) {
    line.visible = true;
    if (auto c = ColorIn(solid, book)) line.color = *c;
    // An alpha of val 40000 gives a transparency of 0.6. The first alpha found under the fill is
    // the one used.
    if (auto alpha = Descendant(solid, "alpha"))
      line.transparency = 1 - AttrNumber(alpha, "val", 100000) / 100000;
  }
  if (auto dash = Child(ln, "prstDash")) line.dashStyle = DashStyle(Attr(dash, "val").as_string());
  if (auto head = Child(ln, "headEnd")) {
    line.beginArrowStyle = ArrowStyle(Attr(head, "type").as_string());
    line.beginArrowWidth = ArrowSize(Attr(head, "w").as_string());
    line.beginArrowLength = ArrowSize(Attr(head, "len").as_string());
  }
  if (auto tail = Child(ln, "tailEnd")) {
    line.endArrowStyle = ArrowStyle(Attr(tail, "type").as_string());
    line.endArrowWidth = ArrowSize(Attr(tail, "w").as_string());
    line.endArrowLength = ArrowSize(Attr(tail, "len").as_string());
  }
}

void ReadFill(pugi::xml_node spPr, pugi::xml_node style, const Workbook& book, FillFormat& fill) {
  // The order is the same as in ReadLine: style colour first, then explicit fill. noFill hides the
  // fill, but a solid, gradient, picture or pattern fill found alongside it makes the fill visible
  // again, because those are checked later.
  if (auto ref = Child(style, "fillRef"))
    if (auto c = ColorIn(ref, book)) fill.color = *c;
  if (Child(spPr, "noFill")) fill.visible = false;
  if (auto solid = Child(spPr, "solidFill")) {
    fill.visible = true;
    if (auto c = ColorIn(solid, book)) fill.color = *c;
    if (auto alpha = Descendant(solid, "alpha"))
      fill.transparency = 1 - AttrNumber(alpha, "val", 100000) / 100000;
  }
  if (auto grad = Child(spPr, "gradFill")) {
    fill.visible = true;
    // A gradient is represented only by the colour of its first stop, and that colour replaces a
    // solid fill colour read above.
    if (auto stop = Descendant(grad, "gs"))
      if (auto c = ColorIn(stop, book)) fill.color = *c;
  }
  if (Child(spPr, "blipFill") || Child(spPr, "pattFill")) fill.visible = true;
}

ShapeText ReadText(pugi::xml_node txBody, const Workbook& book) {
  ShapeText text;
  if (!txBody) return text;
  if (auto bodyPr = Child(txBody, "bodyPr")) {
    std::string anchor = Attr(bodyPr, "anchor").as_string();
    // Anything other than ctr or b, including a missing anchor, is top-aligned.
    text.verticalAlignment = anchor == "ctr" ? xlCenter : anchor == "b" ? xlBottom : xlTop;
  }
  // Per indent level, the running numbered list: its style, its start and the next number. A
  // paragraph of another style or start begins a new list.
  struct NumberedList {
    long style, start, next;
  };
  // Lists are keyed by the paragraph's 1-based indent level, so a list at one level is untouched
  // by paragraphs at other levels.
  std::map<long, NumberedList> numbering;
  for (auto p : Children(txBody, "p")) {
    TextParagraph para;
    long length = 0;  // of the paragraph's text so far, in UTF-16 units
    Font base;
    base.name = L"Calibri";
    if (auto pPr = Child(p, "pPr")) {
      // lvl is 0-based in the file, so lvl 0 becomes indent level 1.
      para.indentLevel = AttrInt(pPr, "lvl", 0) + 1;
      para.alignment = TextAlignment(Attr(pPr, "algn").as_string());
      if (auto chr = Child(pPr, "buChar")) {
        para.bulletType = msoBulletUnnumbered;
        std::wstring c = AttrText(chr, "char");
        // Only the first UTF-16 unit of the bullet character is kept. An empty char gives 0.
        para.bulletCharacter = c.empty() ? 0 : c[0];
      } else if (auto num = Child(pPr, "buAutoNum")) {
        para.bulletType = msoBulletNumbered;
        para.bulletStyle = BulletStyle(Attr(num, "type").as_string());
        para.bulletStart = AttrInt(num, "startAt", 1);
      }
      if (auto font = Child(pPr, "buFont"))
        para.bulletFont = AttrText(font, "typeface", kMaxFontNameCharacters);
      // The paragraph's default run properties form the base that every run of the paragraph
      // starts from.
      ReadRunProperties(Child(pPr, "defRPr"), book, base);
    }
    // For example, two numbered paragraphs at level 1 using arabicPeriod from 1 get numbers 1 and
    // 2. A third that starts at 5 begins a new list numbered 5. A bulleted or plain paragraph at
    // level 1 ends the list, so the next numbered paragraph there restarts at its own start.
    if (para.bulletType == msoBulletNumbered) {
      auto it = numbering.find(para.indentLevel);
      if (it == numbering.end() || it->second.style != para.bulletStyle ||
          it->second.start != para.bulletStart)
        it = numbering
                 .insert_or_assign(para.indentLevel,
                                   NumberedList{para.bulletStyle, para.bulletStart, para.bulletStart})
                 .first;
      para.bulletNumber = it->second.next++;
    } else {
      numbering.erase(para.indentLevel);
    }
    // Only runs, fields and breaks add text. Other children such as pPr are skipped, so run
    // offsets count only these chunks.
    for (auto part : p.children()) {
      const char* name = LocalName(part.name());
      std::wstring chunk;
      Font font = base;
      if (!std::strcmp(name, "r") || !std::strcmp(name, "fld")) {
        chunk = DecodeText(Child(part, "t").child_value());
        ReadRunProperties(Child(part, "rPr"), book, font);
      } else if (!std::strcmp(name, "br")) {
        // A break becomes one vertical tab, one unit long, which keeps later run offsets in step
        // with the text.
        chunk = L"\v";
        ReadRunProperties(Child(part, "rPr"), book, font);
      } else {
        continue;
      }
      const long units = Utf16Length(chunk);
      // Runs record start, length and font in UTF-16 units, so runs "ab" and "cde" get (0, 2) and
      // (2, 3).
      para.runs.push_back({length, units, font});
      length += units;
      para.text += chunk;
    }
    text.paragraphs.push_back(std::move(para));
  }
  // The frame's horizontal alignment is taken from its first paragraph.
  if (!text.paragraphs.empty()) text.horizontalAlignment = text.paragraphs.front().alignment;
  return text;
}

void ReadTransform(pugi::xml_node xfrm, Shape& shape) {
  if (!xfrm) return;
  // rot is in 60000ths of a degree, so 5400000 gives 90.
  shape.rotation = AttrNumber(xfrm, "rot", 0) / 60000;
  shape.horizontalFlip = AttrBool(xfrm, "flipH", false);
  shape.verticalFlip = AttrBool(xfrm, "flipV", false);
}

void ReadGeometry(pugi::xml_node spPr, Shape& shape) {
  if (auto prst = Child(spPr, "prstGeom")) {
    shape.preset = AttrText(prst, "prst");
    std::string preset = ToUtf8(shape.preset);
    auto it = AutoShapeTypes().find(preset);
    shape.autoShapeType = it == AutoShapeTypes().end() ? msoShapeNotPrimitive : it->second;
    // The defaults are set first. Each guide in avLst then replaces the default at its position
    // or, past the end of the defaults, is appended.
    shape.adjustments = DefaultAdjustments(preset);
    size_t index = 0;
    for (auto gd : Children(Child(prst, "avLst"), "gd")) {
      std::string fmla = Attr(gd, "fmla").as_string();
      // Only a "val N" formula is read, and any other formula gives 0. Arc values are angles in
      // 60000ths of a degree ("val 16200000" gives 270); the others are fractions in 100000ths
      // ("val 50000" gives 0.5).
      double value = fmla.rfind("val ", 0) == 0 ? std::atof(fmla.c_str() + 4) : 0;
      value = preset == "arc" ? value / 60000 : value / 100000;
      if (index < shape.adjustments.size())
        shape.adjustments[index] = value;
      else
        shape.adjustments.push_back(value);
      ++index;
    }
  } else if (Child(spPr, "custGeom")) {
    // A custom geometry is a freeform with no auto shape type. A shape with neither kind of
    // geometry keeps the values it already had.
    shape.type = msoFreeform;
    shape.autoShapeType = msoShapeNotPrimitive;
  }
}

}  // namespace excelsim::xlsx

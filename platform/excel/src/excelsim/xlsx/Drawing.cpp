/*
 * Turns a worksheet's drawing part into Shapes added to the sheet. ReadDrawing works out each
 * anchor's box in points, either from cell markers through the sheet's column and row positions or
 * from absolute coordinates. It then passes the anchor's first object to ReadObject, which acts by
 * element kind. Groups recurse through PlaceChildren, which maps each member's coordinates into
 * the group's box, up to a depth limit, while pictures and charts follow the drawing part's
 * relationships to other parts. Column widths and row heights must be set on the sheet before the
 * drawing is read, since anchors are placed from them.
 */
#include "excelsim/xlsx/Drawing.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include "excelsim/Workbook.h"
#include "excelsim/xlsx/ShapeProperties.h"
#include "excelsim/xlsx/Styles.h"
#include "excelsim/xlsx/Xml.h"

namespace excelsim::xlsx {

namespace {

struct Box {
  double left = 0, top = 0, width = 0, height = 0;
};

// Holds references to the package and the sheet, so it lives only for one ReadDrawing call; rels
// maps the drawing part's relationship ids to their targets.
struct DrawingContext {
  const Package& package;
  std::map<std::string, Relationship> rels;
  Worksheet& sheet;
};

// Groups nest no deeper than this; deeper members are dropped rather than recursed into.
constexpr int kMaxGroupDepth = 32;

// A missing off or ext element reads as 0, and offsets and sizes are converted from EMU to points.
Box XfrmBox(pugi::xml_node xfrm) {
  pugi::xml_node off = Child(xfrm, "off"), ext = Child(xfrm, "ext");
  return {AttrNumber(off, "x", 0) / kEmuPerPoint, AttrNumber(off, "y", 0) / kEmuPerPoint,
          AttrNumber(ext, "cx", 0) / kEmuPerPoint, AttrNumber(ext, "cy", 0) / kEmuPerPoint};
}

void ReadChart(const DrawingContext& ctx, const std::string& part, Chart& chart) {
  XmlPart doc;
  if (!ctx.package.ReadXml(part, doc)) return;
  pugi::xml_node plot = Descendant(doc, "plotArea");
  for (auto child : plot.children()) {
    std::string name = LocalName(child.name());
    // Only the first plot child whose name ends in Chart, such as barChart, is read, and its name
    // becomes the chart kind.
    if (name.size() > 5 && name.compare(name.size() - 5, 5, "Chart") == 0) {
      chart.kind = FromUtf8(name);
      for (auto ser : Children(child, "ser")) {
        ChartSeries series;
        if (auto v = Descendant(Child(ser, "tx"), "v")) series.name = FromUtf8(v.child_value());
        pugi::xml_node val = Child(ser, "val");
        // Series without val, as scatter series are, take their values from yVal.
        if (!val) val = Child(ser, "yVal");
        // Values come from the cached numbers, and a point whose text isn't a number reads as 0.
        for (auto pt : Children(Descendant(val, "numCache"), "pt"))
          series.values.push_back(std::atof(Child(pt, "v").child_value()));
        chart.series.push_back(std::move(series));
      }
      break;
    }
  }
  if (auto title = Descendant(Child(Descendant(doc, "chart"), "title"), "rich"))
    for (auto t : Children(Child(title, "p"), "r")) {
      chart.title += DecodeText(Child(t, "t").child_value());
    }
}

std::wstring ImageType(const std::string& part) {
  size_t dot = part.rfind('.');
  std::string ext = dot == std::string::npos ? "" : part.substr(dot + 1);
  for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The lower-cased extension names the type: jpg becomes jpeg, and a target without a dot gives
  // an empty type.
  return FromUtf8(ext == "jpg" ? "jpeg" : ext);
}

// One drawing object; `box` is where the anchor (or the enclosing group) puts it.
std::optional<Shape> ReadObject(pugi::xml_node node, const Box& box, const DrawingContext& ctx, int depth);

void PlaceChildren(pugi::xml_node grpSp, Shape& group, const DrawingContext& ctx, int depth) {
  pugi::xml_node xfrm = Child(Child(grpSp, "grpSpPr"), "xfrm");
  pugi::xml_node chOff = Child(xfrm, "chOff"), chExt = Child(xfrm, "chExt");
  double cx = AttrNumber(chOff, "x", 0) / kEmuPerPoint, cy = AttrNumber(chOff, "y", 0) / kEmuPerPoint;
  double cw = AttrNumber(chExt, "cx", 0) / kEmuPerPoint, ch = AttrNumber(chExt, "cy", 0) / kEmuPerPoint;
  // Child coordinates span chExt from chOff, and the scale fits that span onto the group's box; an
  // empty extent keeps a scale of 1. A group 200 points wide with a 400-point child extent halves
  // each member's offset and size.
  double sx = cw > 0 ? group.width / cw : 1, sy = ch > 0 ? group.height / ch : 1;
  for (auto child : grpSp.children()) {
    std::string name = LocalName(child.name());
    // The group's own property elements are not members.
    if (name == "nvGrpSpPr" || name == "grpSpPr") continue;
    pugi::xml_node childXfrm = Descendant(child, "xfrm");
    Box local = XfrmBox(childXfrm);
    Box placed{group.left + (local.left - cx) * sx, group.top + (local.top - cy) * sy, local.width * sx,
               local.height * sy};
    if (auto shape = ReadObject(child, placed, ctx, depth + 1)) group.children.push_back(std::move(*shape));
  }
}

std::optional<Shape> ReadObject(pugi::xml_node node, const Box& box, const DrawingContext& ctx, int depth) {
  // Past the limit, the object and everything it holds are dropped.
  if (depth > kMaxGroupDepth) return std::nullopt;
  std::string kind = LocalName(node.name());
  if (kind == "AlternateContent") {
    pugi::xml_node choice = Child(node, "Choice");
    // The Choice's content is preferred, and the Fallback is read only when there is no Choice.
    pugi::xml_node content = choice ? choice.first_child() : Child(node, "Fallback").first_child();
    return content ? ReadObject(content, box, ctx, depth + 1) : std::nullopt;
  }
  const Workbook& book = ctx.sheet.Book();
  Shape shape;
  shape.left = box.left, shape.top = box.top, shape.width = box.width, shape.height = box.height;
  pugi::xml_node nv = Descendant(node, "cNvPr");
  shape.id = AttrInt(nv, "id", 0);
  shape.name = AttrText(nv, "name");
  shape.visible = !AttrBool(nv, "hidden", false);
  pugi::xml_node spPr = Child(node, "spPr");
  pugi::xml_node style = Child(node, "style");
  if (kind == "sp" || kind == "cxnSp") {
    ReadTransform(Child(spPr, "xfrm"), shape);
    ReadGeometry(spPr, shape);
    if (kind == "cxnSp") {
      std::string preset = ToUtf8(shape.preset);
      if (preset == "line") {
        shape.type = msoLine;
      } else {
        shape.connector = true;
        // The connector kind comes from the preset name's prefix, and any other preset counts as
        // straight.
        shape.connectorType = preset.rfind("bentConnector", 0) == 0     ? msoConnectorElbow
                              : preset.rfind("curvedConnector", 0) == 0 ? msoConnectorCurve
                                                                        : msoConnectorStraight;
      }
      shape.autoShapeType = msoShapeMixed;
      shape.fill.visible = false;
    } else if (shape.preset == L"line") {
      shape.type = msoLine;
      shape.autoShapeType = msoShapeMixed;
    } else if (AttrBool(Descendant(node, "cNvSpPr"), "txBox", false)) {
      shape.type = msoTextBox;
      shape.autoShapeType = msoShapeRectangle;
    }
    if (shape.type == msoLine) shape.fill.visible = false;
    ReadLine(Child(spPr, "ln"), style, book, shape.line);
    // Lines and connectors get no fill read, so their fill stays hidden.
    if (shape.type != msoLine && !shape.connector) ReadFill(spPr, style, book, shape.fill);
    shape.text = ReadText(Child(node, "txBody"), book);
    return shape;
  }
  if (kind == "pic") {
    shape.type = msoPicture;
    shape.autoShapeType = msoShapeRectangle;
    ReadTransform(Child(spPr, "xfrm"), shape);
    shape.fill.visible = false;
    // A picture starts with no fill and no outline, before ReadLine reads its ln element.
    shape.line.visible = false;
    ReadLine(Child(spPr, "ln"), style, book, shape.line);
    if (auto blip = Descendant(Child(node, "blipFill"), "blip")) {
      auto rel = ctx.rels.find(Attr(blip, "embed", true).as_string());
      // External links are skipped, and the type is set from the target's extension even when the
      // part can't be read.
      if (rel != ctx.rels.end() && !rel->second.external) {
        if (auto bytes = ctx.package.ReadPart(rel->second.target)) shape.imageBytes = std::move(*bytes);
        shape.imageType = ImageType(rel->second.target);
      }
    }
    return shape;
  }
  if (kind == "graphicFrame") {
    ReadTransform(Child(node, "xfrm"), shape);
    if (auto chart = Descendant(node, "chart")) {
      shape.type = msoChart;
      auto rel = ctx.rels.find(Attr(chart, "id", true).as_string());
      if (rel != ctx.rels.end()) ReadChart(ctx, rel->second.target, shape.chart);
    } else {
      // Diagrams and tables are sent by their geometry only.
      std::string uri = Attr(Descendant(node, "graphicData"), "uri").as_string();
      // Any graphic data that isn't a diagram is taken as a table.
      shape.type = uri.find("diagram") != std::string::npos ? msoSmartArt : msoTable;
    }
    return shape;
  }
  if (kind == "grpSp") {
    shape.type = msoGroup;
    ReadTransform(Child(Child(node, "grpSpPr"), "xfrm"), shape);
    PlaceChildren(node, shape, ctx, depth);
    return shape;
  }
  // Any other element gives no shape.
  return std::nullopt;
}

Box AnchorBox(pugi::xml_node anchor, const Worksheet& sheet) {
  auto marker = [&](pugi::xml_node m, double& x, double& y) {
    // Markers are zero-based; out-of-range cells are clamped to the sheet, and each offset is
    // capped at its cell's size so it never reaches into the next cell.
    long col = std::atol(Child(m, "col").child_value()), row = std::atol(Child(m, "row").child_value());
    col = std::clamp(col, 0L, kMaxColumns - 1);
    row = std::clamp(row, 0L, kMaxRows - 1);
    double colOff = std::atof(Child(m, "colOff").child_value()) / kEmuPerPoint;
    double rowOff = std::atof(Child(m, "rowOff").child_value()) / kEmuPerPoint;
    x = sheet.ColumnLeft(col + 1) + std::min(colOff, sheet.ColumnWidth(col + 1));
    y = sheet.RowTop(row + 1) + std::min(rowOff, sheet.RowHeight(row + 1));
  };
  Box box;
  std::string kind = LocalName(anchor.name());
  if (kind == "absoluteAnchor") {
    pugi::xml_node pos = Child(anchor, "pos");
    box.left = AttrNumber(pos, "x", 0) / kEmuPerPoint;
    box.top = AttrNumber(pos, "y", 0) / kEmuPerPoint;
  } else {
    marker(Child(anchor, "from"), box.left, box.top);
  }
  if (kind == "twoCellAnchor") {
    double right = 0, bottom = 0;
    marker(Child(anchor, "to"), right, bottom);
    // A to marker that comes before from gives a size of 0 rather than a negative one.
    box.width = std::max(0.0, right - box.left);
    box.height = std::max(0.0, bottom - box.top);
  } else {
    // oneCellAnchor and absoluteAnchor take their size from ext.
    pugi::xml_node ext = Child(anchor, "ext");
    box.width = AttrNumber(ext, "cx", 0) / kEmuPerPoint;
    box.height = AttrNumber(ext, "cy", 0) / kEmuPerPoint;
  }
  return box;
}

}  // namespace

void ReadDrawing(const Package& package, const std::string& part, Worksheet& sheet) {
  XmlPart doc;
  if (!package.ReadXml(part, doc)) return;
  DrawingContext ctx{package, package.Relationships(part), sheet};
  for (auto anchor : doc.first_child().children()) {
    std::string kind = LocalName(anchor.name());
    if (kind != "twoCellAnchor" && kind != "oneCellAnchor" && kind != "absoluteAnchor") continue;
    Box box = AnchorBox(anchor, sheet);
    for (auto child : anchor.children()) {
      std::string name = LocalName(child.name());
      // Only the first object in each anchor is read, after the markers and clientData are passed
      // over.
      if (name == "from" || name == "to" || name == "ext" || name == "pos" || name == "clientData") continue;
      if (auto shape = ReadObject(child, box, ctx, 0)) sheet.AddShape(std::move(*shape));
      break;
    }
  }
}

}  // namespace excelsim::xlsx

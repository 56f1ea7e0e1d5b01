#include "io/ElementJson.h"

#include <algorithm>

#include "io/TextBlockJson.h"
#include "io/TextCodec.h"

namespace tsim::mstn::io {

using namespace Bentley;
using namespace Bentley::DgnPlatform;

namespace {

// Deeper nesting than any drawing has is taken for a damaged file, not followed.
constexpr int kMaxCellDepth = 64;

bool IsKnownType(int type) {
  switch (type) {
    case CELL_HEADER_ELM:
    case LINE_ELM:
    case LINE_STRING_ELM:
    case SHAPE_ELM:
    case TEXT_NODE_ELM:
    case ELLIPSE_ELM:
    case ARC_ELM:
    case TEXT_ELM:
      return true;
    default:
      return false;
  }
}

Json ToJson(HatchPattern const& pattern) {
  PatternParams const& params = pattern.params;
  Json lines = Json::array();
  for (DwgHatchDefLine const& line : pattern.lines) {
    Json dashes = Json::array();
    for (short i = 0; i < line.nDashes; ++i) dashes.push_back(line.dashes[i]);
    lines.push_back(Json{{"angle", line.angle},
                         {"through", io::ToJson(line.through)},
                         {"offset", io::ToJson(line.offset)},
                         {"dashes", dashes}});
  }
  return Json{{"modifiers", params.modifiers},
              {"color", params.color},
              {"annotationScale", params.annotationScale},
              {"orientation", io::ToJson(params.rMatrix)},
              {"origin", io::ToJson(params.origin)},
              {"hatchDef",
               {{"lineCount", params.dwgHatchDef.nDefLines},
                {"pixelSize", params.dwgHatchDef.pixelSize},
                {"islandStyle", params.dwgHatchDef.islandStyle}}},
              {"lines", lines}};
}

HatchPattern ReadPattern(JsonReader const& reader) {
  HatchPattern pattern;
  PatternParams& params = pattern.params;
  params.modifiers = reader["modifiers"].Integer<UInt32>();
  params.color = reader["color"].Integer<UInt32>();
  params.annotationScale = reader["annotationScale"].Number();
  params.rMatrix = ReadRotMatrix(reader["orientation"]);
  params.origin = ReadPoint3d(reader["origin"]);
  JsonReader hatchDef = reader["hatchDef"];
  params.dwgHatchDef.nDefLines = hatchDef["lineCount"].Integer<short>();
  params.dwgHatchDef.pixelSize = hatchDef["pixelSize"].Number();
  params.dwgHatchDef.islandStyle = hatchDef["islandStyle"].Integer<short>();
  for (JsonReader const& item : reader["lines"].Items()) {
    DwgHatchDefLine line;
    line.angle = item["angle"].Number();
    line.through = ReadPoint2d(item["through"]);
    line.offset = ReadPoint2d(item["offset"]);
    std::vector<JsonReader> dashes = item["dashes"].Items();
    if (dashes.size() > MAX_DWG_HATCH_LINE_DASHES) item["dashes"].Fail("more dashes than a hatch line holds");
    line.nDashes = static_cast<short>(dashes.size());
    for (size_t i = 0; i < dashes.size(); ++i) line.dashes[i] = dashes[i].Number();
    pattern.lines.push_back(line);
  }
  return pattern;
}

Json ToJson(EllipseGeometry const& ellipse) {
  return Json{{"center", io::ToJson(ellipse.center)},
              {"vector0", io::ToJson(ellipse.vector0)},
              {"vector90", io::ToJson(ellipse.vector90)},
              {"start", ellipse.start},
              {"sweep", ellipse.sweep}};
}

EllipseGeometry ReadEllipse(JsonReader const& reader) {
  EllipseGeometry ellipse;
  ellipse.center = ReadPoint3d(reader["center"]);
  ellipse.vector0 = ReadVector(reader["vector0"]);
  ellipse.vector90 = ReadVector(reader["vector90"]);
  ellipse.start = reader["start"].Number();
  ellipse.sweep = reader["sweep"].Number();
  return ellipse;
}

std::unique_ptr<MSElementDescr> ReadElementAt(JsonReader const& reader, DgnModel& model, int depth) {
  if (depth > kMaxCellDepth) reader.Fail("cells nested too deeply");
  auto element = std::make_unique<MSElementDescr>();
  element->elementId = reader["id"].Integer<ElementId>();
  int type = reader["type"].Integer<int>();
  if (!IsKnownType(type)) reader["type"].Fail("unknown element type " + std::to_string(type));
  element->type = static_cast<MSElementTypes>(type);
  element->is3d = reader["is3d"].Bool();
  JsonReader symbology = reader["symbology"];
  element->symbology.level = symbology["level"].Integer<LevelId>();
  element->symbology.color = symbology["color"].Integer<UInt32>();
  element->symbology.weight = symbology["weight"].Integer<UInt32>();
  element->symbology.style = symbology["style"].Integer<Int32>();

  for (JsonReader const& point : reader["points"].Items()) element->points.push_back(ReadPoint3d(point));
  element->ellipse = ReadEllipse(reader["ellipse"]);
  element->isHole = reader["isHole"].Bool();
  if (reader.Has("fillColor")) element->fillColor = reader["fillColor"].Integer<UInt32>();
  if (reader.Has("pattern")) element->pattern = ReadPattern(reader["pattern"]);

  element->cellName = reader["cellName"].String();
  element->cellTransform = ReadTransform(reader["cellTransform"]);
  element->childrenComplete = reader["childrenComplete"].Bool();
  for (JsonReader const& child : reader["children"].Items())
    element->children.push_back(ReadElementAt(child, model, depth + 1));

  if (reader.Has("textBlock")) element->textBlock = ReadTextBlock(reader["textBlock"], model);
  element->textTransform = ReadTransform(reader["textTransform"]);

  for (JsonReader const& item : reader["xattributes"].Items()) {
    XAttribute attribute;
    attribute.handlerId =
        XAttributeHandlerId(item["major"].Integer<UInt16>(), item["minor"].Integer<UInt16>());
    attribute.xAttrId = item["id"].Integer<UInt32>();
    std::wstring text = item["data"].String();
    bool ascii = std::all_of(text.begin(), text.end(), [](wchar_t c) { return c < 0x80; });
    auto data = ascii ? FromBase64(std::string(text.begin(), text.end())) : std::nullopt;
    if (!data) item["data"].Fail("not base64");
    attribute.data = std::move(*data);
    element->xattributes.push_back(std::move(attribute));
  }
  for (JsonReader const& item : reader["stringLinkages"].Items())
    element->stringLinkages.push_back(StringLinkage{item["key"].Integer<UInt16>(), item["text"].String()});
  return element;
}

}  // namespace

Json ToJson(MSElementDescr const& element) {
  Json points = Json::array();
  for (DPoint3d const& point : element.points) points.push_back(io::ToJson(point));
  Json children = Json::array();
  for (auto const& child : element.children) children.push_back(ToJson(*child));
  Json xattributes = Json::array();
  for (XAttribute const& attribute : element.xattributes)
    xattributes.push_back(Json{{"major", attribute.handlerId.GetMajorId()},
                               {"minor", attribute.handlerId.GetMinorId()},
                               {"id", attribute.xAttrId},
                               {"data", ToBase64(attribute.data)}});
  Json linkages = Json::array();
  for (StringLinkage const& linkage : element.stringLinkages)
    linkages.push_back(Json{{"key", linkage.key}, {"text", ToUtf8(linkage.text)}});

  Json json{{"id", element.elementId},
            {"type", static_cast<int>(element.type)},
            {"is3d", element.is3d},
            {"symbology",
             {{"level", element.symbology.level},
              {"color", element.symbology.color},
              {"weight", element.symbology.weight},
              {"style", element.symbology.style}}},
            {"points", points},
            {"ellipse", ToJson(element.ellipse)},
            {"isHole", element.isHole}};
  if (element.fillColor) json["fillColor"] = *element.fillColor;
  if (element.pattern) json["pattern"] = ToJson(*element.pattern);
  json["cellName"] = ToUtf8(element.cellName);
  json["cellTransform"] = io::ToJson(element.cellTransform);
  json["childrenComplete"] = element.childrenComplete;
  json["children"] = children;
  if (element.textBlock) json["textBlock"] = io::ToJson(*element.textBlock);
  json["textTransform"] = io::ToJson(element.textTransform);
  json["xattributes"] = xattributes;
  json["stringLinkages"] = linkages;
  return json;
}

std::unique_ptr<MSElementDescr> ReadElement(JsonReader const& reader, DgnModel& model) {
  return ReadElementAt(reader, model, 0);
}

Json ToJson(RasterAttachmentData const& raster) {
  return Json{{"id", raster.elementId},
              {"fileMoniker", ToUtf8(raster.fileMoniker)},
              {"logicalName", ToUtf8(raster.logicalName)},
              {"origin", io::ToJson(raster.origin)},
              {"extent", io::ToJson(raster.extent)},
              {"rotationDegrees", raster.rotationDegrees},
              {"clipping", raster.clipping},
              {"printing", raster.printing}};
}

RasterAttachmentData ReadRaster(JsonReader const& reader) {
  RasterAttachmentData raster;
  raster.elementId = reader["id"].Integer<ElementId>();
  raster.fileMoniker = reader["fileMoniker"].String();
  raster.logicalName = reader["logicalName"].String();
  raster.origin = ReadPoint3d(reader["origin"]);
  raster.extent = ReadPoint2d(reader["extent"]);
  raster.rotationDegrees = reader["rotationDegrees"].Number();
  raster.clipping = reader["clipping"].Bool();
  raster.printing = reader["printing"].Bool();
  return raster;
}

}  // namespace tsim::mstn::io

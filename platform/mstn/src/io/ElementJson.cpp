/*
 * Converts design-file elements, hatch patterns, ellipses and raster attachments to and from their
 * JSON form through JsonWriter and JsonReader. Write emits an element's members and recurses into
 * its children, while ReadElement reads them back, checks the element type and how deep cells
 * nest, and calls Fail on input it cannot take. While reading, LastReadValues carries the last
 * ellipse and transform, so that equal values read one after another share one SharedValue.
 * Children already read can be passed into ReadElement, and stored children can be copied as text
 * to a compact writer.
 */
#include "io/ElementJson.h"

#include <algorithm>

#include "io/StoredChildrenJson.h"
#include "io/TextBlockJson.h"
#include "io/TextCodec.h"

namespace tsim::mstn::io {

using namespace Bentley;
using namespace Bentley::DgnPlatform;

namespace {

// Deeper nesting than any drawing has is taken for a damaged file, not followed.
constexpr int kMaxCellDepth = 64;

// Only these element types pass ReadElement; any other type number fails the read with that number
// in the message.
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

// Writes the parameters with the hatch definition nested in its own object. "lineCount" is written
// as stored, apart from the length of "lines".
void Write(JsonWriter& out, HatchPattern const& pattern) {
  PatternParams const& params = pattern.params;
  out.BeginObject();
  out.Member("modifiers", params.modifiers);
  out.Member("color", params.color);
  out.Member("annotationScale", params.annotationScale);
  io::Write(out.Key("orientation"), params.rMatrix);
  io::Write(out.Key("origin"), params.origin);
  out.Key("hatchDef").BeginObject();
  out.Member("lineCount", params.dwgHatchDef.nDefLines);
  out.Member("pixelSize", params.dwgHatchDef.pixelSize);
  out.Member("islandStyle", params.dwgHatchDef.islandStyle);
  out.EndObject();
  out.Key("lines").BeginArray();
  for (DwgHatchDefLine const& line : pattern.lines) {
    out.BeginObject();
    out.Member("angle", line.angle);
    io::Write(out.Key("through"), line.through);
    io::Write(out.Key("offset"), line.offset);
    out.Key("dashes").BeginArray();
    // Only the first nDashes entries of the fixed dashes array are written, so the JSON array's
    // length is the dash count.
    for (short i = 0; i < line.nDashes; ++i) out.Value(line.dashes[i]);
    out.EndArray();
    out.EndObject();
  }
  out.EndArray();
  out.EndObject();
}

// Reads back what Write emits; each Integer<T> reads into the width of the field it fills.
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
    // The count is checked before anything is stored in line.dashes, a fixed array of
    // MAX_DWG_HATCH_LINE_DASHES entries, which the loop below indexes by position in the JSON
    // array.
    if (dashes.size() > MAX_DWG_HATCH_LINE_DASHES) item["dashes"].Fail("more dashes than a hatch line holds");
    line.nDashes = static_cast<short>(dashes.size());
    for (size_t i = 0; i < dashes.size(); ++i) line.dashes[i] = dashes[i].Number();
    pattern.lines.push_back(line);
  }
  return pattern;
}

void Write(JsonWriter& out, EllipseGeometry const& ellipse) {
  out.BeginObject();
  io::Write(out.Key("center"), ellipse.center);
  io::Write(out.Key("vector0"), ellipse.vector0);
  io::Write(out.Key("vector90"), ellipse.vector90);
  out.Member("start", ellipse.start);
  out.Member("sweep", ellipse.sweep);
  out.EndObject();
}

// The keys are looked up by name, so their order in the object does not matter.
EllipseGeometry ReadEllipse(JsonReader const& reader) {
  EllipseGeometry ellipse;
  ellipse.center = ReadPoint3d(reader["center"]);
  ellipse.vector0 = ReadVector(reader["vector0"]);
  ellipse.vector90 = ReadVector(reader["vector90"]);
  ellipse.start = reader["start"].Number();
  ellipse.sweep = reader["sweep"].Number();
  return ellipse;
}

// The last value if it equals the one read, else the one read, kept as the last.
template <typename T>
SharedValue<T> Shared(SharedValue<T>& last, T value) {
  // The element's value matters, not the handle. If two children in a row hold equal transforms,
  // the second receives the first one's SharedValue and no new one is kept.
  if (!(*last == value)) last = std::move(value);
  return last;
}

}  // namespace

// "fillColor", "pattern" and "textBlock" are written only when present, and ReadElement tests them
// with Has. The ellipse, cell name and both transforms are always written.
void Write(JsonWriter& out, MSElementDescr const& element) {
  out.BeginObject();
  out.Member("id", element.elementId);
  out.Member("type", static_cast<int>(element.type));
  out.Member("is3d", element.is3d);
  out.Key("symbology").BeginObject();
  out.Member("level", element.symbology.level);
  out.Member("color", element.symbology.color);
  out.Member("weight", element.symbology.weight);
  out.Member("style", element.symbology.style);
  out.EndObject();
  out.Key("points").BeginArray();
  for (DPoint3d const& point : element.points) io::Write(out, point);
  out.EndArray();
  Write(out.Key("ellipse"), *element.ellipse);
  out.Member("isHole", element.isHole);
  if (element.fillColor) out.Member("fillColor", *element.fillColor);
  if (element.pattern) Write(out.Key("pattern"), *element.pattern);
  out.Member("cellName", ToUtf8(*element.cellName));
  io::Write(out.Key("cellTransform"), *element.cellTransform);
  out.Member("childrenComplete", element.childrenComplete);
  out.Key("children");
  // Children still set aside are written as they were read: they need not be read back for it.
  auto const* stored = dynamic_cast<StoredChildrenJson const*>(element.children.Stored());
  // The stored text is copied only to compact output. Otherwise, each child is written by this
  // same function, formatted like the rest.
  if (stored != nullptr && out.IsCompact()) {
    stored->CopyTo(out);
  } else {
    out.BeginArray();
    for (auto const& child : element.children) Write(out, *child);
    out.EndArray();
  }
  if (element.textBlock) io::Write(out.Key("textBlock"), *element.textBlock);
  io::Write(out.Key("textTransform"), *element.textTransform);
  out.Key("xattributes").BeginArray();
  for (XAttribute const& attribute : element.xattributes) {
    out.BeginObject();
    out.Member("major", attribute.handlerId.GetMajorId());
    out.Member("minor", attribute.handlerId.GetMinorId());
    out.Member("id", attribute.xAttrId);
    // The bytes are written as base64 so they fit in a JSON string. ReadElement refuses text that
    // does not decode.
    out.Member("data", ToBase64(attribute.data));
    out.EndObject();
  }
  out.EndArray();
  out.Key("stringLinkages").BeginArray();
  for (StringLinkage const& linkage : element.stringLinkages) {
    out.BeginObject();
    out.Member("key", linkage.key);
    out.Member("text", ToUtf8(linkage.text));
    out.EndObject();
  }
  out.EndArray();
  out.EndObject();
}

// Children passed in come first, ahead of those the document lists. Each listed child is read one
// level deeper, with the same LastReadValues, so sharing continues across the whole cell.
std::unique_ptr<MSElementDescr> ReadElement(JsonReader const& reader, DgnModel& model, LastReadValues& last,
                                            int depth,
                                            std::vector<std::unique_ptr<MSElementDescr>> children) {
  // A model's own element is at depth 0. With a limit of 64, an element at depth 65 fails.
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
  element->ellipse = Shared(last.ellipse, ReadEllipse(reader["ellipse"]));
  element->isHole = reader["isHole"].Bool();
  if (reader.Has("fillColor")) element->fillColor = reader["fillColor"].Integer<UInt32>();
  if (reader.Has("pattern")) element->pattern = ReadPattern(reader["pattern"]);

  element->cellName = reader["cellName"].String();
  // The cell transform and the text transform share one slot in LastReadValues. If an element's
  // text transform equals the cell transform just read, it shares that value too.
  element->cellTransform = Shared(last.transform, ReadTransform(reader["cellTransform"]));
  element->childrenComplete = reader["childrenComplete"].Bool();
  // The children read already are placed first. The loop below appends those still in the
  // document.
  element->children = ElementChildren(std::move(children));
  for (JsonReader const& child : reader["children"].Items())
    element->children.push_back(ReadElement(child, model, last, depth + 1, {}));

  if (reader.Has("textBlock")) element->textBlock = ReadTextBlock(reader["textBlock"], model);
  element->textTransform = Shared(last.transform, ReadTransform(reader["textTransform"]));

  for (JsonReader const& item : reader["xattributes"].Items()) {
    XAttribute attribute;
    attribute.handlerId =
        XAttributeHandlerId(item["major"].Integer<UInt16>(), item["minor"].Integer<UInt16>());
    attribute.xAttrId = item["id"].Integer<UInt32>();
    std::wstring text = item["data"].String();
    // std::string is built from the wide characters one by one, which would change any character
    // above 0x7F. Non-ASCII text therefore skips decoding and fails as "not base64".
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

void Write(JsonWriter& out, RasterAttachmentData const& raster) {
  out.BeginObject();
  out.Member("id", raster.elementId);
  out.Member("fileMoniker", ToUtf8(raster.fileMoniker));
  out.Member("logicalName", ToUtf8(raster.logicalName));
  io::Write(out.Key("origin"), raster.origin);
  io::Write(out.Key("extent"), raster.extent);
  out.Member("rotationDegrees", raster.rotationDegrees);
  out.Member("clipping", raster.clipping);
  out.Member("printing", raster.printing);
  out.EndObject();
}

// This is the reverse of the raster Write above; keys are found by name.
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

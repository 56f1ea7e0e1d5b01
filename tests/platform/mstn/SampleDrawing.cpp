/*
 * Builds the shared sample drawing, writes a small PNG for its raster, and compares two design
 * files field by field. Element helpers (Linear, Rectangle, Ellipse, Hatch, Text) each return a
 * descriptor with only the fields the drawing needs set. MakeSampleDrawing first sets file-wide
 * state: levels, a font, an own colour table, an active text style and settings. It then adds
 * elements to the default model and a second model. ExpectSameDesignFile walks files, models and
 * elements in order, recursing through ExpectSameElement into children and ExpectSamePattern into
 * hatches.
 */
#include "SampleDrawing.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "DgnPlatform/TextHandlers.h"

namespace tessarine::test {

using namespace Bentley;
using namespace Bentley::DgnPlatform;

namespace {

constexpr double kUnit = 10000;         // one master unit
constexpr double kRow = 15 * kUnit;     // a row of a table
constexpr double kColumn = 40 * kUnit;  // a column
constexpr double kTextHeight = 8 * kUnit;

// Only type, points and the three symbology fields are set; every other field keeps its default.
std::unique_ptr<MSElementDescr> Linear(MSElementTypes type, std::vector<DPoint3d> points, UInt32 color,
                                       UInt32 weight, Int32 style) {
  auto element = std::make_unique<MSElementDescr>();
  element->type = type;
  element->points = std::move(points);
  element->symbology.color = color;
  element->symbology.weight = weight;
  element->symbology.style = style;
  return element;
}

// Gives a closed outline of five points, the first repeated at the end, running right and then
// down from (x, y). For example, Rectangle(0, 0, 4, 2) gives (0,0), (4,0), (4,-2), (0,-2), (0,0).
std::vector<DPoint3d> Rectangle(double x, double y, double w, double h) {
  return {DPoint3d::From(x, y), DPoint3d::From(x + w, y), DPoint3d::From(x + w, y - h),
          DPoint3d::From(x, y - h), DPoint3d::From(x, y)};
}

// The two axes lie along x and y with lengths rx and ry, and start and sweep are in radians. The
// colour and weight are fixed at 2 and 1 for every ellipse and arc.
std::unique_ptr<MSElementDescr> Ellipse(MSElementTypes type, DPoint3d center, double rx, double ry,
                                        double start, double sweep) {
  auto element = std::make_unique<MSElementDescr>();
  element->type = type;
  element->ellipse = EllipseGeometry{center, DVec3d::From(rx, 0), DVec3d::From(0, ry), start, sweep};
  element->symbology.color = 2;
  element->symbology.weight = 1;
  return element;
}

HatchPattern Hatch() {
  HatchPattern pattern;
  pattern.params.SetColor(5);
  pattern.params.SetOrigin(DPoint3d::From(1, 2));
  pattern.params.SetAnnotationScale(20.0);
  pattern.params.SetOrientation(RotMatrix::FromAxisAndRotationAngle(2, M_PI / 4));
  DwgHatchDef def;
  // nDefLines matches the two lines pushed below.
  def.nDefLines = 2;
  pattern.params.SetDwgHatchDef(def);
  DwgHatchDefLine line;
  line.offset = DPoint2d::From(0, 0.125 * kUnit);
  pattern.lines.push_back(line);
  // The same line object is reused, so the second line starts from the first one's fields. The
  // first line was pushed with only its offset set.
  line.angle = M_PI / 2;
  line.offset = DPoint2d::From(0.0625 * kUnit, 0.03125 * kUnit);
  line.nDashes = 2;
  line.dashes[0] = 0;
  line.dashes[1] = -0.0625 * kUnit;
  pattern.lines.push_back(line);
  return pattern;
}

// Builds a text block from the active text style with fixed run and paragraph properties. The fill
// callback appends the content; the block is then moved to origin and rotated about the z axis by
// angle. It is converted to an element, and the resulting descriptor is copied out.
std::unique_ptr<MSElementDescr> Text(DgnModel& model, std::function<void(TextBlock&)> fill,
                                     TextElementJustification justification, DPoint3d origin, double angle,
                                     double documentWidth = 0) {
  RunPropertiesPtr run = RunProperties::Create(model.GetDgnFileP()->GetActiveTextStyle(), model);
  // The glyph width is 0.9 of the height, that is 7.2 units by 8 units.
  run->SetFontSize(DPoint2d::From(0.9 * kTextHeight, kTextHeight));
  run->SetColor(0);
  run->SetUnderlineOffset(0.2 * kTextHeight);
  ParagraphPropertiesPtr paragraph = ParagraphProperties::Create(model);
  paragraph->SetJustification(justification);
  paragraph->SetLineSpacingValue(0.75 * kTextHeight);
  TextBlockPropertiesPtr properties = TextBlockProperties::Create(model);
  properties->SetDocumentWidth(documentWidth);
  TextBlockPtr block = TextBlock::Create(*properties, *paragraph, *run, model);
  fill(*block);
  block->SetUserOrigin(origin);
  block->SetOrientation(RotMatrix::FromAxisAndRotationAngle(2, angle));
  EditElementHandle eeh;
  EXPECT_EQ(TextHandlerBase::CreateElement(eeh, nullptr, *block), TEXTBLOCK_TO_ELEMENT_RESULT_Success);
  // Copying the descriptor lets the result outlive the handle eeh.
  return std::make_unique<MSElementDescr>(*eeh.GetElementDescrCP());
}

void Add(DgnModel& model, std::unique_ptr<MSElementDescr> element) {
  // An ASSERT in a void helper returns only from Add; the calling code goes on.
  ASSERT_NE(model.AddElement(*element), nullptr);
}

void PutBigEndian(std::string& out, uint32_t value) {
  // Writes four bytes, most significant first; for example, 4 becomes 00 00 00 04.
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// Follows the PNG chunk layout. The length counts the data only, and the CRC-32 covers the type
// and data but not the length.
void PutChunk(std::string& out, char const* type, std::string const& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  out += body;
  PutBigEndian(out,
               static_cast<uint32_t>(crc32(0, reinterpret_cast<Bytef const*>(body.data()), body.size())));
}

}  // namespace

// Each row starts with a filter byte and then three bytes per pixel, so the raw data is 3 × (1 + 4
// × 3) = 39 bytes. The colour alternates with the parity of x + y.
void WriteSamplePicture(std::filesystem::path const& path) {
  const int width = 4, height = 3;
  std::string pixels;
  for (int y = 0; y < height; ++y) {
    pixels += '\0';  // no filter
    for (int x = 0; x < width; ++x)
      pixels += (x + y) % 2 ? std::string("\x20\x60\xc0", 3) : std::string("\xf0\xc0\x20", 3);
  }
  // compressBound gives the largest possible output. compress then lowers size to the real length,
  // and resize trims packed to it.
  uLongf size = compressBound(pixels.size());
  std::string packed(size, '\0');
  ASSERT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &size,
                     reinterpret_cast<Bytef const*>(pixels.data()), pixels.size()),
            Z_OK);
  packed.resize(size);
  std::string header;
  PutBigEndian(header, width);
  PutBigEndian(header, height);
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
  std::string png("\x89PNG\r\n\x1a\n", 8);
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", packed);
  // The final chunk has no data but still carries its length and CRC.
  PutChunk(png, "IEND", "");
  std::ofstream(path, std::ios::binary) << png;
}

// imagePath is only recorded as the raster's moniker; nothing here writes or checks that file. The
// design file's own name is fixed.
std::unique_ptr<DgnFile> MakeSampleDrawing(std::filesystem::path const& imagePath) {
  auto file = std::make_unique<DgnFile>(L"sample.dgn");
  DgnModel& model = *file->GetDefaultModel();
  // The level name holds a non-ASCII letter, so any save and load of this drawing must carry it.
  LevelId borders = file->GetLevelCacheR().CreateLevel(L"Borders \u00c9").GetLevelId();
  // The default level's definition is copied, edited and written back through UpdateLevel; editing
  // the copy alone would leave the file unchanged.
  LevelDefinition defaultLevel = *file->GetLevelCache().GetLevel(LEVEL_DEFAULT_LEVEL_ID).GetDefinition();
  defaultLevel.color = 6;
  file->GetLevelCacheR().UpdateLevel(defaultLevel);
  UInt32 arial = 0;
  file->GetDgnFontMapR().GetFontNumber(arial, DgnFont(L"Arial", DgnFontType::TrueType), true);
  // The colour table is copied, entry 9 is changed, and the copy is installed as the file's own
  // table; the border lines below use colour 9.
  DgnColorTable colors = *file->GetColorTable();
  colors[9] = RgbColorDef{12, 34, 56};
  file->SetOwnColorTable(colors);
  // The style is saved under the name "Table" and then activated by that name. Text() reads the
  // active style, so every text below uses Arial.
  DgnTextStyle style = file->GetActiveTextStyle();
  style.name = L"Table";
  style.fontNumber = arial;
  file->SaveTextStyle(style);
  file->SetActiveTextStyle(L"Table");
  file->GetActiveSettingsR().weight = 1;

  // A table-like cell: two filled cells, one hatched, borders over them, texts on top.
  auto cell = std::make_unique<MSElementDescr>();
  cell->type = CELL_HEADER_ELM;
  cell->cellName = WString(L"Cell_Tessarine");
  cell->childrenComplete = true;
  // A filled shape covering the first column; the hatched shape beside it covers the second.
  auto fill = Linear(SHAPE_ELM, Rectangle(0, 0, kColumn, kRow), 3, 0, 0);
  fill->fillColor = 3;
  cell->children.push_back(std::move(fill));
  auto hatched = Linear(SHAPE_ELM, Rectangle(kColumn, 0, kColumn, kRow), 255, 0, 0);
  hatched->pattern = Hatch();
  cell->children.push_back(std::move(hatched));
  // Eight borders, each a quarter column long, run from x = 0 to 2 × kColumn along the bottom edge
  // y = -kRow. The weight cycles 0 to 3 and the style runs 0 to 7.
  for (int i = 0; i <= 7; ++i) {
    double x = i * kColumn / 4;
    auto border = Linear(LINE_ELM, {DPoint3d::From(x, -kRow), DPoint3d::From(x + kColumn / 4, -kRow)}, 9,
                         static_cast<UInt32>(i % 4), i);
    border->symbology.level = borders;
    cell->children.push_back(std::move(border));
  }
  // With two shapes, eight borders and these two texts, the cell has 12 children.
  cell->children.push_back(Text(
      model, [](TextBlock& block) { block.AppendText(L"Total"); }, TextElementJustification::LeftMiddle,
      DPoint3d::From(3 * kUnit, -kRow / 2), 0));
  // Right-justified 3 units inside the right edge of the second column. The fraction is followed
  // by a plain run.
  cell->children.push_back(Text(
      model,
      [](TextBlock& block) {
        block.AppendStackedFraction(L"3", L"4", StackedFractionType::HorizontalBar,
                                    StackedFractionAlignment::Top);
        block.AppendText(L" in");
      },
      TextElementJustification::RightMiddle, DPoint3d::From(2 * kColumn - 3 * kUnit, -kRow / 2), 0));
  // The whole cell is shifted by (1, 8) master units.
  cell->cellTransform = Transform::From(DPoint3d::From(kUnit, 8 * kUnit));
  cell->xattributes.push_back(XAttribute{XAttributeHandlerId(3900, 0), 1, {0, 1, 2, 250, 255}});
  cell->stringLinkages.push_back(StringLinkage{7, L"C:\\Book \u00e9.xlsx"});
  // The cell is added first, so it is the first element of the default model.
  Add(model, std::move(cell));

  Add(model, Linear(LINE_STRING_ELM,
                    {DPoint3d::From(0, 5 * kUnit), DPoint3d::From(20 * kUnit, 25 * kUnit),
                     DPoint3d::From(40 * kUnit, 5 * kUnit)},
                    1, 2, 2));
  // A full ellipse with semi-axes of 10 and 5 units; the arc after it is a quarter circle of
  // radius 10.
  Add(model,
      Ellipse(ELLIPSE_ELM, DPoint3d::From(60 * kUnit, 10 * kUnit), 10 * kUnit, 5 * kUnit, 0, 2 * M_PI));
  Add(model, Ellipse(ARC_ELM, DPoint3d::From(90 * kUnit, 10 * kUnit), 10 * kUnit, 10 * kUnit, 0, M_PI / 2));
  Add(model, Text(
                 model,
                 [](TextBlock& block) {
                   // Run properties apply only to text appended after SetRunPropertiesForAdd. The
                   // copy is edited and set back before each AppendText.
                   RunProperties bold = block.GetRunPropertiesForAdd();
                   bold.SetIsBold(true);
                   bold.SetIsUnderlined(true);
                   block.SetRunPropertiesForAdd(bold);
                   block.AppendText(L"Wrapped bold text\r\nsecond");
                   // The superscript run starts from the bold copy, so the "2" is bold, underlined
                   // and superscript together.
                   RunProperties super = bold;
                   super.SetIsSuperScript(true);
                   block.SetRunPropertiesForAdd(super);
                   block.AppendText(L"2");
                 },
                 TextElementJustification::CenterTop, DPoint3d::From(120 * kUnit, 40 * kUnit), M_PI / 2,
                 60 * kUnit));

  // The raster is rotated 30 degrees with clipping and printing on; its logical name matches the
  // form the raster tests use.
  RasterAttachmentData raster;
  raster.fileMoniker = imagePath.wstring();
  raster.logicalName = L"1A_0";
  raster.origin = DPoint3d::From(100 * kUnit, -30 * kUnit);
  raster.extent = DPoint2d::From(30 * kUnit, 20 * kUnit);
  raster.rotationDegrees = 30;
  raster.clipping = raster.printing = true;
  model.AddRaster(raster);

  // A second model holds a single line with a z component, flagged is3d.
  DgnModelP model3d = file->CreateModel(L"Solid", true);
  auto line3d = Linear(LINE_ELM, {DPoint3d::From(0, 0, 0), DPoint3d::From(1, 2, 3)}, 4, 0, 0);
  line3d->is3d = true;
  Add(*model3d, std::move(line3d));
  return file;
}

namespace {

// The hatch parameters are compared field by field. The ASSERT on the line count returns from this
// helper before the loop could index past the shorter list.
void ExpectSamePattern(HatchPattern const& a, HatchPattern const& b) {
  EXPECT_EQ(a.params.modifiers, b.params.modifiers);
  EXPECT_EQ(a.params.color, b.params.color);
  EXPECT_EQ(a.params.annotationScale, b.params.annotationScale);
  EXPECT_EQ(a.params.rMatrix, b.params.rMatrix);
  EXPECT_EQ(a.params.origin, b.params.origin);
  EXPECT_EQ(a.params.dwgHatchDef.nDefLines, b.params.dwgHatchDef.nDefLines);
  EXPECT_EQ(a.params.dwgHatchDef.pixelSize, b.params.dwgHatchDef.pixelSize);
  EXPECT_EQ(a.params.dwgHatchDef.islandStyle, b.params.dwgHatchDef.islandStyle);
  ASSERT_EQ(a.lines.size(), b.lines.size());
  for (size_t i = 0; i < a.lines.size(); ++i) {
    EXPECT_EQ(a.lines[i].angle, b.lines[i].angle);
    EXPECT_EQ(a.lines[i].through, b.lines[i].through);
    EXPECT_EQ(a.lines[i].offset, b.lines[i].offset);
    ASSERT_EQ(a.lines[i].nDashes, b.lines[i].nDashes);
    // Only the first nDashes entries are compared; any entries beyond them are ignored.
    for (short k = 0; k < a.lines[i].nDashes; ++k) EXPECT_EQ(a.lines[i].dashes[k], b.lines[i].dashes[k]);
  }
}

// SCOPED_TRACE tags every failure with the element id, including failures inside the recursion
// into children.
void ExpectSameElement(MSElementDescr const& a, MSElementDescr const& b) {
  SCOPED_TRACE("element " + std::to_string(a.elementId));
  EXPECT_EQ(a.elementId, b.elementId);
  EXPECT_EQ(a.type, b.type);
  EXPECT_EQ(a.is3d, b.is3d);
  EXPECT_EQ(a.symbology, b.symbology);
  EXPECT_EQ(a.points, b.points);
  EXPECT_EQ(*a.ellipse, *b.ellipse);
  EXPECT_EQ(a.isHole, b.isHole);
  EXPECT_EQ(a.fillColor, b.fillColor);
  // Presence is compared first, so the contents are compared only when both elements have a
  // pattern. The text block below is handled the same way.
  ASSERT_EQ(a.pattern.has_value(), b.pattern.has_value());
  if (a.pattern) ExpectSamePattern(*a.pattern, *b.pattern);
  EXPECT_EQ(*a.cellName, *b.cellName);
  EXPECT_EQ(*a.cellTransform, *b.cellTransform);
  EXPECT_EQ(a.childrenComplete, b.childrenComplete);
  ASSERT_EQ(a.textBlock != nullptr, b.textBlock != nullptr);
  if (a.textBlock) {
    EXPECT_TRUE(*a.textBlock == *b.textBlock) << "text block differs";
  }
  EXPECT_EQ(*a.textTransform, *b.textTransform);
  EXPECT_EQ(a.xattributes, b.xattributes);
  EXPECT_EQ(a.stringLinkages, b.stringLinkages);
  // Children are compared by position, so the same children in another order count as a
  // difference.
  ASSERT_EQ(a.children.size(), b.children.size());
  for (size_t i = 0; i < a.children.size(); ++i) ExpectSameElement(*a.children[i], *b.children[i]);
}

}  // namespace

// The files are compared in this order: name, levels in cache order, font entries by index, colour
// table, text styles, active style and settings. Models and their elements are then compared by
// position.
void ExpectSameDesignFile(DgnFile const& expected, DgnFile const& actual) {
  EXPECT_STREQ(expected.GetFileName(), actual.GetFileName());
  std::vector<LevelDefinition> levelsA, levelsB;
  for (LevelHandle level : expected.GetLevelCache()) levelsA.push_back(*level.GetDefinition());
  for (LevelHandle level : actual.GetLevelCache()) levelsB.push_back(*level.GetDefinition());
  EXPECT_EQ(levelsA, levelsB);
  auto const& fontsA = expected.GetDgnFontMap().GetEntries();
  auto const& fontsB = actual.GetDgnFontMap().GetEntries();
  // Each size ASSERT returns from ExpectSameDesignFile entirely, skipping every later comparison.
  ASSERT_EQ(fontsA.size(), fontsB.size());
  for (size_t i = 0; i < fontsA.size(); ++i) {
    EXPECT_EQ(fontsA[i].number, fontsB[i].number);
    EXPECT_EQ(*fontsA[i].font, *fontsB[i].font);
  }
  EXPECT_EQ(expected.GetOwnColorTable(), actual.GetOwnColorTable());
  EXPECT_EQ(expected.GetTextStyles(), actual.GetTextStyles());
  EXPECT_EQ(expected.GetActiveTextStyle(), actual.GetActiveTextStyle());
  EXPECT_EQ(expected.GetActiveSettings(), actual.GetActiveSettings());
  auto modelsA = expected.GetModels();
  auto modelsB = actual.GetModels();
  ASSERT_EQ(modelsA.size(), modelsB.size());
  for (size_t m = 0; m < modelsA.size(); ++m) {
    EXPECT_STREQ(modelsA[m]->GetModelName(), modelsB[m]->GetModelName());
    EXPECT_EQ(modelsA[m]->Is3d(), modelsB[m]->Is3d());
    EXPECT_EQ(modelsA[m]->GetModelInfo(), modelsB[m]->GetModelInfo());
    EXPECT_EQ(modelsA[m]->GetRasters(), modelsB[m]->GetRasters());
    auto elementsA = modelsA[m]->GetElements();
    auto elementsB = modelsB[m]->GetElements();
    ASSERT_EQ(elementsA.size(), elementsB.size());
    for (size_t i = 0; i < elementsA.size(); ++i)
      ExpectSameElement(*elementsA[i]->GetElementDescrCP(), *elementsB[i]->GetElementDescrCP());
  }
}

}  // namespace tessarine::test

// The drawing objects of workbooks saved by Excel, sent as the add-in sends them and checked
// against what the Excel stand-in shows of the same workbook (tessarine-sim excel dump).

#include <excelsim/WorkbookDump.h>
#include <excelsim/XlsxReader.h>
#include <gtest/gtest.h>
#include <standin/SimHome.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "ShapeExportFixture.h"
#include "support/FreshSimHome.h"

namespace tessarine::test {
namespace {

using nlohmann::json;

// "#RRGGBB" as the record's colour: red | green << 8 | blue << 16.
long RecordColour(const std::string& hex) {
  // Worked: #112233 parses to 0x112233, and swapping the outer bytes gives 0x332211.
  const long rgb = std::stol(hex.substr(1), nullptr, 16);
  return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

std::vector<json> DumpedShapes(const std::wstring& path) {
  const excelsim::LoadResult loaded = excelsim::LoadXlsx(path);
  EXPECT_TRUE(loaded.workbook) << loaded.error;
  std::vector<json> shapes;
  if (!loaded.workbook) return shapes;
  excelsim::DumpTarget target;
  std::wstring error;
  EXPECT_TRUE(excelsim::ResolveDumpTarget(*loaded.workbook, L"", target, error));
  for (const std::string& line : excelsim::DumpLines(target)) {
    json object = json::parse(line);
    if (object.contains("shape")) shapes.push_back(std::move(object));
  }
  return shapes;
}

// The objects sent whole, with their line, fill and flips; any other goes by its geometry.
bool SentWhole(const json& shape) {
  static const std::set<long> kAutoShapes{1, 5, 6, 7, 9, 10, 25, 33, 34, 35, 36};
  const long type = shape.at("type"), autoShapeType = shape.at("autoShapeType");
  if (type == 1) return shape.at("connector") ? autoShapeType == -2 : kAutoShapes.count(autoShapeType) > 0;
  return type == 9 || type == 13 || type == 3 || (type == 17 && autoShapeType == 1);
}

// Only these objects carry text in their records; for every other object the record's text must
// stay empty.
bool CarriesText(const json& shape) {
  static const std::set<long> kTextShapes{1, 5, 6, 7, 9, 10};
  const long type = shape.at("type"), autoShapeType = shape.at("autoShapeType");
  return (type == 1 && !shape.at("connector") && kTextShapes.count(autoShapeType) > 0) ||
         (type == 17 && autoShapeType == 1);
}

// Pictures reach the clipboard as Excel puts them there: JFIF, PNG or GIF are saved, metafiles not.
bool Expected(const json& shape) {
  // Hidden objects are never sent, and every other visible non-picture object is. A picture counts
  // only when its stored image is PNG, JPEG or GIF.
  if (!shape.at("visible")) return false;
  if (shape.at("type") != 13) return true;
  const std::string type = shape.contains("image") ? shape.at("image").at("type").get<std::string>() : "";
  return type == "png" || type == "jpeg" || type == "gif";
}

class ShapeExportCorpusTest : public ShapeExportFixture, public testing::WithParamInterface<const char*> {};

TEST_P(ShapeExportCorpusTest, EveryObjectArrivesAsExcelShowsIt) {
  TESSARINE_NEEDS_SHARED_DIR();
  const std::wstring file = std::filesystem::path(GetParam()).wstring();
  const std::wstring path = (SharedDir() / "testdata" / "xlsx" / file).wstring();
  const std::vector<json> shapes = DumpedShapes(path);
  ASSERT_FALSE(shapes.empty());
  OpenFile(path);
  // A1 unselected sends every object of the sheet measured from the sheet's own corner, so
  // positions compare with the dump unchanged.
  ShapeExportArea area = Area(L"A1", false);
  area.workbookName = file;
  area.excelVersion = 11;  // charts exported as bitmaps
  const auto records = Export(area);

  // Records are matched to shapes in order. Each expected shape takes the next record and skipped
  // shapes take none, so a missing, extra or reordered record fails.
  size_t next = 0;
  for (const json& shape : shapes) {
    SCOPED_TRACE(shape.dump());
    if (!Expected(shape)) continue;
    ASSERT_LT(next, records.size());
    const ShapeTransferRecord& r = records[next++];
    EXPECT_EQ(r.ShapeType, shape.at("type").get<long>());
    EXPECT_EQ(r.AutoShapeType, shape.at("autoShapeType").get<long>());
    EXPECT_EQ(r.Connector, shape.at("connector") ? -1 : 0);
    EXPECT_DOUBLE_EQ(r.Left, shape.at("left").get<double>());
    EXPECT_DOUBLE_EQ(r.Top, shape.at("top").get<double>());
    EXPECT_DOUBLE_EQ(r.Width, shape.at("width").get<double>());
    EXPECT_DOUBLE_EQ(r.Height, shape.at("height").get<double>());
    EXPECT_DOUBLE_EQ(r.NegRotation, -shape.at("rotation").get<double>());
    // Objects not sent whole must still have line and fill marked invisible; their other fields
    // are not compared.
    if (!SentWhole(shape)) {
      EXPECT_EQ(r.LineVisible, 0);
      EXPECT_EQ(r.FillVisible, 0);
      continue;
    }
    EXPECT_EQ(r.HorizontalFlip, shape.at("flip").at(0) ? -1 : 0);
    EXPECT_EQ(r.VerticalFlip, shape.at("flip").at(1) ? -1 : 0);
    EXPECT_EQ(r.LineVisible, shape.at("line").at("visible") ? -1 : 0);
    EXPECT_EQ(r.LineColor, RecordColour(shape.at("line").at("color")));
    EXPECT_DOUBLE_EQ(r.LineWeight, shape.at("line").at("weight").get<double>());
    EXPECT_EQ(r.DashStyle, shape.at("line").at("dashStyle").get<long>());
    EXPECT_EQ(r.FillVisible, shape.at("fill").at("visible") ? -1 : 0);
    EXPECT_EQ(r.FillColor, RecordColour(shape.at("fill").at("color")));
    if (shape.contains("connectorType")) {
      EXPECT_EQ(r.ConnectorType, shape.at("connectorType").get<long>());
    }
    const std::vector<double> adjustments = shape.value("adjustments", std::vector<double>{});
    // For auto shape type 5 and for connectors of type 2 the dump must list adjustments, and the
    // first must equal Adjust1.
    if (shape.at("autoShapeType") == 5 || shape.value("connectorType", 0L) == 2) {
      ASSERT_FALSE(adjustments.empty());
      EXPECT_DOUBLE_EQ(r.Adjust1, adjustments[0]);
    }
    if (shape.at("type") == 13 || shape.at("type") == 3) {
      const std::filesystem::path picture = standin::NativePath(r.PictureFile);
      EXPECT_TRUE(std::filesystem::is_regular_file(picture)) << picture;
      const std::string image =
          shape.contains("image") ? shape.at("image").at("type").get<std::string>() : "";
      // Charts arrive as .bmp because the area asks for version 11. Pictures keep their image's
      // extension, and GIF is the only remaining type that Expected lets through.
      const char* extension = shape.at("type") == 3 ? ".bmp"
                              : image == "jpeg"     ? ".jpg"
                              : image == "png"      ? ".png"
                                                    : ".gif";
      EXPECT_EQ(picture.extension(), extension);
    }
    const std::string text = shape.value("text", "");
    // Widening byte by byte is correct only for ASCII text, which is why the exact comparison
    // below is limited to it.
    const std::wstring wideText(text.begin(), text.end());
    if (!CarriesText(shape) || text.empty()) {
      EXPECT_EQ(r.Text, L"");
    } else if (text.size() > 20 && std::count(text.begin(), text.end(), '\n') >= 2) {
      EXPECT_EQ(r.Text.front(), L'\x02');
    } else if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; })) {
      EXPECT_EQ(r.Text, wideText);
      EXPECT_FALSE(r.TextFontName.empty());
      EXPECT_GT(r.TextFontSize, 0);
    }
  }
  // Every record must have been matched, so the export sent nothing that the dump lacks.
  EXPECT_EQ(next, records.size());
}

// Each parameter is a workbook file name under testdata/xlsx in the shared folder.
INSTANTIATE_TEST_SUITE_P(Workbooks, ShapeExportCorpusTest,
                         testing::Values("shapes_oval_rect_line_textbox__56514.xlsx",
                                         "shapes_arrow_connector_roundrect__merge.excel.xlsx",
                                         "shapes_cube_ellipse_connectors_charts__aaa.xlsx",
                                         "shapes_star_textbox_wordart__AllShapes.xlsx",
                                         "textbox_multiline__WithTextBox.xlsx",
                                         "textbox_font_biu__textbox21.xlsx", "chart_bar__chart_bar01.xlsx"));

}  // namespace
}  // namespace tessarine::test

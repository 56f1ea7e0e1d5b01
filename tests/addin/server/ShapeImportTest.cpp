// Drawing objects on the road from Excel to the session window: after an area's cells and before
// the end message, the objects the user asked for, checked against what the Excel stand-in's dump
// shows of the same sheet.

#include <CApplication.h>
#include <CWindow0.h>

#include <filesystem>

#include "addin/server/AddinRoadFixture.h"
#include "support/FreshSimHome.h"
#include "support/TestWorkbooks.h"

namespace tessarine::test {
namespace {

class ShapeImportTest : public AddinRoadFixture {
 protected:
  // The objects arrive after the last cell and before the end message.
  std::vector<ShapeTransferRecord> ShapesInOrder() {
    // Once at least one shape has been collected, any later cell sets cellAfterShape. With a
    // single area, every cell must therefore arrive before the first shape.
    std::vector<ShapeTransferRecord> shapes;
    bool cellAfterShape = false;
    for (const Arrival& arrival : m_arrivals) {
      if (arrival.kind == Arrival::Kind::kShape) shapes.push_back(arrival.shape);
      if (arrival.kind == Arrival::Kind::kCell && !shapes.empty()) cellAfterShape = true;
    }
    EXPECT_FALSE(cellAfterShape);
    // The last arrival must be the end message. An empty list fails too, because it has no last
    // arrival.
    EXPECT_TRUE(!m_arrivals.empty() && m_arrivals.back().kind == Arrival::Kind::kEnd);
    // The shapes are returned even when the order checks fail, so the caller's count and field
    // comparisons still run.
    return shapes;
  }
};

// Objects inside A1:H10, inside I1:L10 and outside both, on a sheet without cells.
const std::wstring kShapesBook = TestWorkbook("shapes.xlsx").wstring();

TEST_F(ShapeImportTest, RangeImportSendsTheObjectsLyingInsideTheSelection) {
  const std::wstring workbook = kShapesBook;
  // The right and bottom edges of A1:H10 come from its last dumped cell. For example, a last cell
  // at left 420 with width 60 gives right 480.
  const auto corners = DumpCells(workbook, "Sheet1!A1:H10");
  ASSERT_FALSE(corners.empty());
  const nlohmann::json& last = corners.back();
  const double right = last.at("left").get<double>() + last.at("width").get<double>();
  const double bottom = last.at("top").get<double>() + last.at("height").get<double>();
  std::vector<nlohmann::json> inside;
  for (const auto& shape : DumpShapes(workbook)) {
    // The range is taken to begin at 0,0, so only the right and bottom edges filter shapes. A
    // shape that crosses either edge is left out.
    const double left = shape.at("left"), top = shape.at("top");
    if (left >= 0 && top >= 0 && left + shape.at("width").get<double>() <= right &&
        top + shape.at("height").get<double>() <= bottom)
      inside.push_back(shape);
  }
  ASSERT_FALSE(inside.empty());
  // At least one shape must lie outside the range, so an import that filters can be told apart
  // from one that sends every object.
  ASSERT_LT(inside.size(), DumpShapes(workbook).size());  // some lie outside A1:H10

  StartExcelWith(workbook);
  ASSERT_TRUE(excelcom::UserSelectsRange(L"A1:H10"));
  EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Range Import"), S_OK);
  // Shapes are compared by index, so the import must send them in the order the dump lists them.
  const auto shapes = ShapesInOrder();
  ASSERT_EQ(shapes.size(), inside.size());
  for (size_t i = 0; i < shapes.size(); ++i) {
    SCOPED_TRACE(inside[i].dump());
    // Left and Top are compared as dumped, with no offset. The multi-area test subtracts each
    // area's corner instead, and for this range that corner is taken to be zero.
    EXPECT_DOUBLE_EQ(shapes[i].Left, inside[i].at("left").get<double>());
    EXPECT_DOUBLE_EQ(shapes[i].Top, inside[i].at("top").get<double>());
    EXPECT_DOUBLE_EQ(shapes[i].Width, inside[i].at("width").get<double>());
    EXPECT_EQ(shapes[i].ShapeType, inside[i].at("type").get<long>());
  }
}

TEST_F(ShapeImportTest, FinishSendsEveryObjectOfTheSheet) {
  const std::wstring workbook = kShapesBook;
  const auto dumped = DumpShapes(workbook);
  StartExcelWith(workbook);
  EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Finish"), S_OK);
  const auto shapes = ShapesInOrder();
  // Finish takes no selection and must send every shape of the sheet, in dump order. Only
  // AutoShapeType is compared here.
  ASSERT_EQ(shapes.size(), dumped.size());
  for (size_t i = 0; i < shapes.size(); ++i)
    EXPECT_EQ(shapes[i].AutoShapeType, dumped[i].at("autoShapeType"));
}

TEST_F(ShapeImportTest, WithoutTheDrawingObjectsBitOnlyCellsAreSent) {
  // 0xFF & ~0x10 is 0xEF, so every import bit stays set except 0x10 and only that flag changes.
  SetNorvoDword(L"TessarineMS", L"ImportObj", 0xFF & ~0x10);
  StartExcelWith(kShapesBook);
  EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Finish"), S_OK);
  EXPECT_TRUE(Of(Arrival::Kind::kShape).empty());
  // Cells must still arrive, so clearing the flag stops shapes without stopping the import.
  EXPECT_FALSE(Cells().empty());
}

TEST_F(ShapeImportTest, APictureArrivesAsAFileInThePicturesFolder) {
  const std::filesystem::path drawing = SimHome() / "Drawings";
  std::filesystem::create_directories(drawing);
  // The drawing folder ends in a backslash and PicturesFolder is relative to it, so the file is
  // expected under drawing\Pictures.
  SetNorvoText(L"TessarineMS", L"CurDrawingFolder", drawing.wstring() + L"\\");
  SetNorvoText(L"TessarineMS", L"PicturesFolder", L"Pictures\\");
  StartExcelWith(TestWorkbook("picture.xlsx").wstring());
  EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Finish"), S_OK);
  const auto shapes = ShapesInOrder();
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].ShapeType, 13);
  // equivalent compares the files the two paths resolve to, so differences in case or separators
  // in PictureFile do not matter.
  EXPECT_TRUE(std::filesystem::equivalent(drawing / "Pictures" / "picture_pic 1.png",
                                          std::filesystem::path(shapes[0].PictureFile)));
}

// A drawing object is no range: Range Import says so and sends nothing at all.
TEST_F(ShapeImportTest, RangeImportWithAShapeSelectedSendsNothing) {
  StartExcelWith(kShapesBook);
  ASSERT_TRUE(excelcom::UserSelectsShape(L"Oval 1"));
  EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Range Import"), S_OK);
  // Nothing at all may arrive, not even a begin or end message.
  EXPECT_TRUE(m_arrivals.empty());
  // The message text must match exactly, including the hexadecimal code and the trailing number.
  EXPECT_EQ(m_user.MessageTexts(), std::vector<std::wstring>{L"Invalid selected range: 0x80004002, 946"});
}

// Each area of a selection sends the objects inside it, placed from its own corner, after its
// own cells.
TEST_F(ShapeImportTest, EachAreaOfASelectionSendsItsOwnObjects) {
  const std::wstring workbook = kShapesBook;
  const std::vector<std::string> areas{"A1:H10", "I1:L10"};
  std::vector<std::vector<nlohmann::json>> expected;
  std::vector<std::pair<double, double>> corners;
  for (const std::string& address : areas) {
    const auto cells = DumpCells(workbook, "Sheet1!" + address);
    ASSERT_FALSE(cells.empty());
    // Each area's top-left corner comes from its first dumped cell and its bottom-right from its
    // last. The corner is kept to turn sheet positions into area-relative ones.
    const double left = cells.front().at("left"), top = cells.front().at("top");
    const double right = cells.back().at("left").get<double>() + cells.back().at("width").get<double>();
    const double bottom = cells.back().at("top").get<double>() + cells.back().at("height").get<double>();
    corners.emplace_back(left, top);
    expected.emplace_back();
    for (const auto& shape : DumpShapes(workbook)) {
      const double shapeLeft = shape.at("left"), shapeTop = shape.at("top");
      if (shapeLeft >= left && shapeTop >= top && shapeLeft + shape.at("width").get<double>() <= right &&
          shapeTop + shape.at("height").get<double>() <= bottom)
        expected.back().push_back(shape);
    }
    // Every area needs at least one shape of its own; otherwise the split between areas goes
    // untested.
    ASSERT_FALSE(expected.back().empty()) << address;
  }

  StartExcelWith(workbook);
  ASSERT_TRUE(excelcom::UserSelectsRange(L"A1:H10,I1:L10"));
  EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Range Import"), S_OK);
  std::vector<std::vector<ShapeTransferRecord>> arrived;
  bool shapeBeforeCell = false;
  for (const Arrival& arrival : m_arrivals) {
    // Each begin message opens a new group, and the shapes that follow belong to the latest group.
    // Shapes that arrive before any begin are ignored.
    if (arrival.kind == Arrival::Kind::kBegin) arrived.emplace_back();
    if (arrival.kind == Arrival::Kind::kShape && !arrived.empty()) arrived.back().push_back(arrival.shape);
    // A cell that arrives after the current area already has a shape breaks the rule that an
    // area's cells come before its objects.
    if (arrival.kind == Arrival::Kind::kCell && !arrived.empty() && !arrived.back().empty())
      shapeBeforeCell = true;
  }
  EXPECT_FALSE(shapeBeforeCell);
  ASSERT_EQ(arrived.size(), areas.size());
  for (size_t area = 0; area < areas.size(); ++area) {
    SCOPED_TRACE(areas[area]);
    ASSERT_EQ(arrived[area].size(), expected[area].size());
    for (size_t i = 0; i < expected[area].size(); ++i) {
      EXPECT_DOUBLE_EQ(arrived[area][i].Left,
                       expected[area][i].at("left").get<double>() - corners[area].first);
      EXPECT_DOUBLE_EQ(arrived[area][i].Top,
                       expected[area][i].at("top").get<double>() - corners[area].second);
    }
  }
}

// The Excel the user works in, as an automation client finds it running.
CApplication RunningExcel() {
  // GetActiveObject looks up the running Excel application. If the lookup fails, application stays
  // null and the returned wrapper holds no dispatch pointer, which the caller checks.
  const CLSID excelApplication = {0x00024500, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  IUnknown* unknown = nullptr;
  IDispatch* application = nullptr;
  if (SUCCEEDED(GetActiveObject(excelApplication, nullptr, &unknown)) && unknown != nullptr) {
    unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&application));
    // The IUnknown is released once QueryInterface is done, so only the IDispatch reference is
    // handed on to CApplication.
    unknown->Release();
  }
  return CApplication(application);
}

double WindowZoom(CApplication& excel) {
  VARIANT zoom = CWindow0(excel.get_ActiveWindow()).get_Zoom();
  // Returns -1 when Zoom is not a double. No expected zoom equals -1, so an unexpected type fails
  // the comparison.
  return zoom.vt == VT_R8 ? zoom.dblVal : -1;
}

TEST_F(ShapeImportTest, AnImportWithDrawingObjectsLeavesExcelAtFullSize) {
  StartExcelWith(kShapesBook);
  CApplication excel = RunningExcel();
  ASSERT_NE(excel.m_lpDispatch, nullptr);
  VARIANT zoom;
  VariantInit(&zoom);
  zoom.vt = VT_R8;
  zoom.dblVal = 75;
  // Setting 75 first means that reading 100 afterwards shows the import restored full size, rather
  // than leaving an unchanged default.
  CWindow0(excel.get_ActiveWindow()).put_Zoom(zoom);
  ASSERT_DOUBLE_EQ(WindowZoom(excel), 75);
  ASSERT_TRUE(excelcom::UserSelectsRange(L"A1:H10"));
  EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Range Import"), S_OK);
  // Shapes must actually have been sent, because the zoom rule applies to an import that includes
  // drawing objects.
  EXPECT_FALSE(Of(Arrival::Kind::kShape).empty());
  EXPECT_DOUBLE_EQ(WindowZoom(excel), 100);
}

// Excel 2003 has no ribbon and copies no chart to the clipboard: the application's import sends
// the chart as a bitmap Excel exports. (Each fixture installs the newest Excel again.)
TEST_F(ShapeImportTest, Excel2003SendsAChartAsAnExportedBitmap) {
  // Must come before StartExcelWith, so that the Excel which starts is the older version.
  excelcom::InstallExcel(L"11.0");
  const std::filesystem::path drawing = SimHome() / "Drawings2003";
  std::filesystem::create_directories(drawing);
  SetNorvoText(L"TessarineMS", L"CurDrawingFolder", drawing.wstring() + L"\\");
  SetNorvoText(L"TessarineMS", L"PicturesFolder", L"Pictures\\");
  StartExcelWith(TestWorkbook("chart.xlsx").wstring());
  // There are no ribbon buttons, so the import is called by name instead of through a button.
  ASSERT_TRUE(excelcom::RibbonButtonLabels().empty());
  ASSERT_TRUE(excelcom::UserSelectsRange(L"A1:M30"));
  EXPECT_EQ(CallByName(L"ImportWorksheet", 1), S_OK);
  const auto shapes = ShapesInOrder();
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].ShapeType, 3);
  const std::filesystem::path bitmap = drawing / "Pictures" / "chart_Chart 1.bmp";
  EXPECT_TRUE(std::filesystem::equivalent(bitmap, std::filesystem::path(shapes[0].PictureFile)));
  // The bitmap must hold more than a few bytes, not merely exist.
  EXPECT_GT(std::filesystem::file_size(bitmap), 8u);
}

}  // namespace
}  // namespace tessarine::test

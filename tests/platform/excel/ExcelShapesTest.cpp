/*
 * Tests the simulated Excel's shapes through IDispatch. The fixture opens the workbook from
 * BookWithShapes and holds the application and the active sheet's Shapes object for each test. It
 * releases both before Excel closes and COM is uninitialized. Tests reach shapes by position or
 * name, read line, connector, text, group and chart properties by dispatch id, export a chart to a
 * file, and read the clipboard after a call on a shape. The metafile test opens more workbooks
 * into the same Excel, so it looks shapes up afresh from the active sheet rather than through the
 * fixture's Shapes object.
 */
#include <ExcelInterfaces.h>
#include <excelcom/Excel.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/excel/DispatchHelpers.h"
#include "platform/excel/DispatchIds.h"
#include "support/FreshSimHome.h"
#include "support/Metafiles.h"

namespace tessarine::test {
namespace {

// Shapes are added in the order Arrow, Notes, Group, Chart 1, Logo, so the one-based positions run
// from 1 to 5; the count test expects 5, so Group's children are not among them.
std::unique_ptr<excelsim::Workbook> BookWithShapes() {
  auto book = std::make_unique<excelsim::Workbook>();
  book->SetFile(L"", L"Shapes.xlsx");
  excelsim::Worksheet& sheet = book->AddSheet(L"Sheet1");
  excelsim::Shape arrow;
  arrow.name = L"Arrow";
  arrow.type = excelsim::msoLine;
  arrow.connector = true;
  arrow.connectorType = excelsim::msoConnectorElbow;
  arrow.line.endArrowStyle = excelsim::msoArrowheadTriangle;
  arrow.line.weight = 2.25;
  arrow.left = 30;
  sheet.AddShape(arrow);
  excelsim::Shape box;
  box.name = L"Notes";
  box.type = excelsim::msoTextBox;
  box.adjustments = {0.25};
  excelsim::Font bold;
  bold.bold = true;
  // The run {0, 3, bold} covers all three characters of "One", so the first paragraph reads as
  // bold. The 3 after the bullet style here and the second paragraph's 2 are read back in the
  // text-frame test.
  excelsim::TextParagraph first{L"One", {{0, 3, bold}}, 1, excelsim::msoBulletNumbered, 3, 1, 1, 0, L"", 0};
  excelsim::TextParagraph second{
      L"Two", {{0, 3, excelsim::Font{}}}, 2, excelsim::msoBulletUnnumbered, 0, 1, 1, L'\u2022', L"Symbol", 0};
  box.text.paragraphs = {first, second};
  excelsim::Shape group;
  group.name = L"Group";
  group.type = excelsim::msoGroup;
  // The children are copies of box as it stands now, so both group items are named Notes; box
  // itself is then added as a separate top-level shape in position 2.
  group.children = {box, box};
  sheet.AddShape(box);
  sheet.AddShape(group);
  excelsim::Shape chart;
  chart.name = L"Chart 1";
  chart.type = excelsim::msoChart;
  chart.width = 120;
  chart.height = 90;
  chart.chart.kind = L"barChart";
  chart.chart.series = {{L"S", {1, 2, 3}}};
  sheet.AddShape(chart);
  excelsim::Shape picture;
  picture.name = L"Logo";
  picture.type = excelsim::msoPicture;
  picture.imageType = L"jpeg";
  picture.imageBytes = {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3};
  sheet.AddShape(picture);
  return book;
}

class ExcelShapesTest : public testing::Test {
 protected:
  void SetUp() override {
    SimHome();
    // COM is initialized before any Excel call and uninitialized only after TearDown has released
    // the fixture's references.
    CoInitialize(nullptr);
    excelcom::InstallExcel();
    excelcom::UserStartsExcel();
    ASSERT_TRUE(excelcom::UserOpensWorkbook(BookWithShapes()));
    m_app = RunningExcel();
    ASSERT_TRUE(m_app.p);
    Var shapes = Get(Obj(Get(m_app, kActiveSheet)), kShapes);
    m_shapes.p = shapes.Object();
    ASSERT_TRUE(m_shapes.p);
    // The fixture keeps its own reference to the Shapes object, and TearDown releases it; every
    // test's Shape lookup goes through it.
    m_shapes.p->AddRef();
  }
  void TearDown() override {
    // Both references are released while COM is still initialized, then set to null before Excel
    // closes.
    if (m_shapes.p) m_shapes.p->Release();
    if (m_app.p) m_app.p->Release();
    m_shapes.p = m_app.p = nullptr;
    excelcom::UserClosesExcel();
    CoUninitialize();
  }
  // Looks a shape up by name through Item with a string argument, where the position test passes a
  // long instead.
  Obj Shape(const wchar_t* name) { return Obj(Get(m_shapes, kItem, {Var(name)})); }
  Obj m_app, m_shapes;
};

TEST_F(ExcelShapesTest, ShapesAreListedByPositionAndName) {
  EXPECT_EQ(Get(m_shapes, kCount).v.lVal, 5);
  EXPECT_EQ(Get(Obj(Get(m_shapes, kItem, {Var(2L)})), kName).Text(), L"Notes");
  // Position 9 lies beyond the five shapes, so the call is expected to fail with DISP_E_EXCEPTION.
  EXPECT_EQ(Invoke(m_shapes, kItem, DISPATCH_PROPERTYGET, {Var(9L)}).hr, DISP_E_EXCEPTION);
}

TEST_F(ExcelShapesTest, LineAndConnectorFormats) {
  Obj arrow = Shape(L"Arrow");
  EXPECT_EQ(Get(arrow, kType).v.lVal, excelsim::msoLine);
  EXPECT_DOUBLE_EQ(Get(arrow, kLeft).v.dblVal, 30);
  Obj line(Get(arrow, kLine));
  EXPECT_DOUBLE_EQ(Get(line, 113).v.dblVal, 2.25);
  EXPECT_EQ(Get(line, 106).v.lVal, excelsim::msoArrowheadTriangle);
  // Only the end arrow style was set on the shape, so this other arrowhead property is expected at
  // msoArrowheadNone.
  EXPECT_EQ(Get(line, 102).v.lVal, excelsim::msoArrowheadNone);
  // The line's colour was never set, so this checks a default colour built with MakeXlRgb.
  EXPECT_EQ(Get(Obj(Get(line, 108)), 0).v.lVal, excelsim::MakeXlRgb(0x44, 0x72, 0xC4));
  EXPECT_EQ(Get(Obj(Get(arrow, kConnectorFormat)), kType).v.lVal, excelsim::msoConnectorElbow);
  // Notes is not a connector, so asking for its connector format fails.
  EXPECT_EQ(Invoke(Shape(L"Notes"), kConnectorFormat, DISPATCH_PROPERTYGET).hr, DISP_E_EXCEPTION);
}

TEST_F(ExcelShapesTest, TextFramesGiveTextFontsParagraphsAndBullets) {
  Obj notes = Shape(L"Notes");
  Obj all(Call(Obj(Get(notes, kTextFrame)), kCharacters));
  // Characters with no arguments covers all the text, the two paragraphs joined by a newline.
  EXPECT_EQ(Get(all, 138).Text(), L"One\nTwo");
  // Characters(1, 1) is the first character, which lies inside the bold run.
  Obj firstChar(Call(Obj(Get(notes, kTextFrame)), kCharacters, {Var(1L), Var(1L)}));
  EXPECT_EQ(Get(Obj(Get(firstChar, 146)), 96).v.boolVal, VARIANT_TRUE);
  Obj range(Get(Obj(Get(notes, kTextFrame2)), kTextRange));
  Obj paragraphs(Get(range, 3, {Var(-1L), Var(-1L)}));
  EXPECT_EQ(Get(paragraphs, 2).v.lVal, 2);
  Obj one(Get(range, 3, {Var(1L), Var(1L)}));
  EXPECT_EQ(Get(one, 0).Text(), L"One");
  EXPECT_EQ(Get(Obj(Get(one, 5)), 1).v.lVal, -1);  // bold
  Obj bullet(Get(Obj(Get(one, 4)), 7));
  EXPECT_EQ(Get(bullet, 8).v.lVal, excelsim::msoBulletNumbered);
  EXPECT_EQ(Get(bullet, 9).v.lVal, 3);
  Obj two(Get(range, 3, {Var(2L), Var(1L)}));
  EXPECT_EQ(Get(Obj(Get(two, 4)), 6).v.lVal, 2);
  Obj twoBullet(Get(Obj(Get(two, 4)), 7));
  EXPECT_EQ(Get(twoBullet, 11).v.lVal, 0x2022);
  EXPECT_EQ(Get(Obj(Get(twoBullet, 12)), 2).Text(), L"Symbol");
  // The first paragraph's run is bold and the second's uses a default Font, which is why the whole
  // range reports -2.
  EXPECT_EQ(Get(Obj(Get(range, 5)), 1).v.lVal, -2);  // mixed over both paragraphs
  // Adjustments are indexed from 1; index 1 gives the single value 0.25 set on the box.
  EXPECT_DOUBLE_EQ(Get(Obj(Get(notes, kAdjustments)), 0, {Var(1L)}).v.dblVal, 0.25);
}

TEST_F(ExcelShapesTest, GroupItemsAndChartExport) {
  Obj items(Get(Shape(L"Group"), kGroupItems));
  EXPECT_EQ(Get(items, kCount).v.lVal, 2);
  EXPECT_EQ(Get(Obj(Get(items, kItem, {Var(1L)})), kName).Text(), L"Notes");
  // Notes is not a group, so GroupItems fails on it.
  EXPECT_EQ(Invoke(Shape(L"Notes"), kGroupItems, DISPATCH_PROPERTYGET).hr, DISP_E_EXCEPTION);
  std::filesystem::path file = SimHome() / "chart.bmp";
  Obj chart(Get(Shape(L"Chart 1"), kChart));
  EXPECT_EQ(Call(chart, kExport, {Var(file.wstring().c_str()), Var(L"BMP")}).v.boolVal, VARIANT_TRUE);
  EXPECT_GT(std::filesystem::file_size(file), 0u);
}

// The export's file is a name the caller picked for a picture: a link planted there is replaced,
// and the file it led to keeps what it held.
TEST_F(ExcelShapesTest, AChartExportReplacesALinkPlantedAtItsName) {
  const std::filesystem::path kept = SimHome() / "kept.txt";
  std::ofstream(kept, std::ios::binary) << "the user's";
  const std::filesystem::path file = SimHome() / "chart.png";
  std::filesystem::create_symlink(kept, file);
  Obj chart(Get(Shape(L"Chart 1"), kChart));
  // The export must write a new file at the link's path rather than through the link, so
  // afterwards the path is a regular file with bytes and kept still holds its text.
  EXPECT_EQ(Call(chart, kExport, {Var(file.wstring().c_str()), Var(L"PNG")}).v.boolVal, VARIANT_TRUE);
  EXPECT_FALSE(std::filesystem::is_symlink(file));
  EXPECT_GT(std::filesystem::file_size(file), 0u);
  std::ifstream in(kept, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the user's");
}

// The formats on the clipboard after Shape.Copy, with their bytes.
std::vector<std::pair<std::wstring, std::vector<BYTE>>> ClipboardContents() {
  std::vector<std::pair<std::wstring, std::vector<BYTE>>> contents;
  IDataObject* data = nullptr;
  // If the clipboard cannot be read, the result is empty, which the tests treat the same as a copy
  // that put nothing there.
  if (FAILED(OleGetClipboard(&data))) return contents;
  IEnumFORMATETC* formats = nullptr;
  // A failed enumeration leaves formats null; the loop's guard then skips straight to releasing
  // the data object.
  data->EnumFormatEtc(DATADIR_GET, &formats);
  FORMATETC format;
  while (formats && formats->Next(1, &format, nullptr) == S_OK) {
    wchar_t name[64] = {};
    // For a predefined format GetClipboardFormatNameW fails and the zeroed buffer leaves the name
    // empty; longer names are cut at 63 characters.
    GetClipboardFormatNameW(format.cfFormat, name, 64);
    STGMEDIUM medium{};
    std::vector<BYTE> bytes;
    // A format whose data cannot be fetched is still listed, with no bytes; fetched data is read
    // as global memory and the medium is released after copying.
    if (data->GetData(&format, &medium) == S_OK) {
      auto* p = static_cast<BYTE*>(GlobalLock(medium.hGlobal));
      bytes.assign(p, p + GlobalSize(medium.hGlobal));
      GlobalUnlock(medium.hGlobal);
      ReleaseStgMedium(&medium);
    }
    contents.emplace_back(name, bytes);
  }
  if (formats) formats->Release();
  data->Release();
  return contents;
}

TEST_F(ExcelShapesTest, CopyPutsThePictureOnTheClipboardInItsFormat) {
  // Logo's bytes are expected back unchanged under exactly one format, named JFIF.
  Call(Shape(L"Logo"), 551);
  auto contents = ClipboardContents();
  ASSERT_EQ(contents.size(), 1u);
  EXPECT_EQ(contents[0].first, L"JFIF");
  EXPECT_EQ(contents[0].second, (std::vector<BYTE>{0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3}));
  Call(Shape(L"Chart 1"), 551);
  contents = ClipboardContents();
  ASSERT_EQ(contents.size(), 1u);
  EXPECT_EQ(contents[0].first, L"PNG");
  // Only bytes 1 to 3 are compared, so the chart's picture is checked for the PNG name without
  // fixing its size or content.
  EXPECT_EQ(std::vector<BYTE>(contents[0].second.begin() + 1, contents[0].second.begin() + 4),
            (std::vector<BYTE>{'P', 'N', 'G'}));
}

// A workbook of three metafile pictures, "Before", "Slow" (a drawing that takes seconds) and
// "After", whose metafiles may take one second to draw all together.
std::unique_ptr<excelsim::Workbook> BookWithMetafiles(const std::wstring& name) {
  auto book = std::make_unique<excelsim::Workbook>();
  book->SetFile(L"", name);
  // All metafile drawing in this workbook shares this one-second budget, which the Slow picture
  // exceeds on its own.
  book->MetafileDrawingTime() = excelsim::MetafileTime(std::chrono::seconds(1));
  excelsim::Worksheet& sheet = book->AddSheet(L"Sheet1");
  const std::pair<const wchar_t*, std::vector<std::uint8_t>> pictures[] = {
      {L"Before", HalfRedEmf()}, {L"Slow", GlyphNumberEmf(u"DejaVu Sans", 5000)}, {L"After", HalfRedEmf()}};
  for (const auto& [pictureName, bytes] : pictures) {
    excelsim::Shape picture;
    picture.name = pictureName;
    picture.type = excelsim::msoPicture;
    picture.imageType = L"emf";
    picture.imageBytes = bytes;
    picture.width = 75;
    picture.height = 37.5;
    sheet.AddShape(picture);
  }
  return book;
}

// The names of the formats Shape.Copy put on the clipboard.
std::vector<std::wstring> CopiedFormats(Obj& app, const wchar_t* shape) {
  // The shape is found afresh from the application's active sheet, so once another workbook is
  // opened, the copy comes from that workbook.
  Call(Obj(Get(Obj(Get(Obj(Get(app, kActiveSheet)), kShapes)), kItem, {Var(shape)})), 551);
  std::vector<std::wstring> names;
  for (const auto& [name, bytes] : ClipboardContents()) names.push_back(name);
  return names;
}

// The metafiles copied from one open workbook share its time: once a slow picture has spent it, its
// other metafiles are copied in no format (the add-in leaves them out and names them), while a
// workbook opened next has a time of its own.
TEST_F(ExcelShapesTest, MetafilesCopiedFromAWorkbookShareItsDrawingTime) {
  const std::vector<std::wstring> png{L"PNG"};
  ASSERT_TRUE(excelcom::UserOpensWorkbook(BookWithMetafiles(L"First.xlsx")));
  EXPECT_EQ(CopiedFormats(m_app, L"Before"), png);
  EXPECT_TRUE(CopiedFormats(m_app, L"Slow").empty());
  EXPECT_TRUE(CopiedFormats(m_app, L"After").empty());
  ASSERT_TRUE(excelcom::UserOpensWorkbook(BookWithMetafiles(L"Second.xlsx")));
  EXPECT_EQ(CopiedFormats(m_app, L"After"), png);
}

TEST_F(ExcelShapesTest, ASelectedShapeIsTheSelectionAndNoRange) {
  ASSERT_TRUE(excelcom::UserSelectsShape(L"Notes"));
  Obj selection(Get(m_app, kSelection));
  ASSERT_TRUE(selection.p);
  IUnknown* range = nullptr;
  // A shape selection must not answer to the Range interface, so the request is expected to fail
  // with E_NOINTERFACE while its Name is still the shape's.
  EXPECT_EQ(selection->QueryInterface(IID_ExcelRange, reinterpret_cast<void**>(&range)), E_NOINTERFACE);
  EXPECT_EQ(Get(selection, kName).Text(), L"Notes");
}

}  // namespace
}  // namespace tessarine::test

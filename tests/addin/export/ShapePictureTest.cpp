/*
 * Tests SaveShapePicture against a simulated Excel, saving one named shape at a time and checking
 * the file's name, extension and bytes. SetUp opens the Budget workbook built below and points the
 * drawing folder in the registry at a per-test directory. It must run before any save so that the
 * folders the saver reads exist. Pictures keep their stored bytes, and charts come out as PNG for
 * Excel 12 and later and as BMP for 11. A shape with no image, or a metafile Excel cannot draw,
 * gives an empty path after retries that the recorded sleeps count.
 */
#include <standin/Clock.h>
#include <standin/Transcript.h>
#include "addin/export/ShapePicture.h"

#include <CApplication.h>
#include <CShapes.h>
#include <CWorksheet.h>
#include <excelcom/Excel.h>
#include <excelsim/XlsxReader.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "addin/export/PictureFiles.h"
#include "common/CRegistry.h"
#include "support/FreshSimHome.h"
#include "support/Metafiles.h"
#include "support/TestWorkbooks.h"

namespace tessarine::test {
namespace {

const std::vector<std::uint8_t> kJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J',
                                         'F',  'I',  'F',  0x00, 0xFF, 0xD9};

// Every shape gets the same 120 by 90 size, which the metafile test relies on when it expects a
// 160 by 120 PNG.
excelsim::Shape MakeShape(const wchar_t* name, long type) {
  excelsim::Shape shape;
  shape.name = name;
  shape.type = type;
  shape.width = 120;
  shape.height = 90;
  return shape;
}

// One sheet with one shape per case the tests cover: a JPEG picture, a bar chart, a four-byte EMF
// that Excel cannot draw, drawable EMF and WMF pictures, a PICT of 530 zero bytes and an autoshape
// with no image at all.
std::unique_ptr<excelsim::Workbook> Budget() {
  auto book = std::make_unique<excelsim::Workbook>();
  book->SetFile(L"", L"Budget.xlsx");
  excelsim::Worksheet& sheet = book->AddSheet(L"Sheet1");
  excelsim::Shape photo = MakeShape(L"Picture 3", excelsim::msoPicture);
  photo.imageType = L"jpeg";
  photo.imageBytes = kJpeg;
  sheet.AddShape(photo);
  excelsim::Shape chart = MakeShape(L"Chart 1", excelsim::msoChart);
  chart.chart.kind = L"barChart";
  chart.chart.series = {{L"S", {1, 2, 3}}};
  sheet.AddShape(chart);
  excelsim::Shape damaged = MakeShape(L"Picture 4", excelsim::msoPicture);
  damaged.imageType = L"emf";
  damaged.imageBytes = {1, 0, 0, 0};
  sheet.AddShape(damaged);
  excelsim::Shape emf = MakeShape(L"Picture 5", excelsim::msoPicture);
  emf.imageType = L"emf";
  emf.imageBytes = HalfRedEmf();
  sheet.AddShape(emf);
  excelsim::Shape wmf = MakeShape(L"Picture 6", excelsim::msoPicture);
  wmf.imageType = L"wmf";
  wmf.imageBytes = HalfRedWmf();
  sheet.AddShape(wmf);
  // Like the damaged EMF, this picture is expected to be left out and named to the user.
  excelsim::Shape pict = MakeShape(L"Picture 7", excelsim::msoPicture);
  pict.imageType = L"pict";
  pict.imageBytes = std::vector<std::uint8_t>(530, 0);
  sheet.AddShape(pict);
  sheet.AddShape(MakeShape(L"Rectangle 1", excelsim::msoAutoShape));
  return book;
}

std::vector<std::uint8_t> FileBytes(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  // Reads the whole file in binary mode; a file that cannot be opened gives an empty vector,
  // because the stream yields nothing.
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class ShapePictureTest : public testing::Test {
 protected:
  void SetUp() override {
    CoInitialize(nullptr);
    excelcom::InstallExcel();
    ASSERT_TRUE(m_app.CreateDispatch(L"Excel.Application"));
    ASSERT_TRUE(excelcom::UserOpensWorkbook(Budget()));
    // Each test gets its own drawing folder named after the test, so files from one test never
    // meet another.
    m_drawing = SimHome() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(m_drawing);
    // The root must be set before the writes. The drawing folder is written with a trailing
    // backslash and the pictures folder relative to it, which is the layout Pictures() mirrors.
    CRegistry::SetRoot(HKEY_CURRENT_USER, L"Norvo");
    CRegistry::WriteString(L"TessarineMS", L"CurDrawingFolder", m_drawing.wstring() + L"\\");
    CRegistry::WriteString(L"TessarineMS", L"PicturesFolder", L"Pictures\\");
  }
  void TearDown() override {
    // Alerts are switched off before Quit so that no prompt holds the application open.
    m_app.put_DisplayAlerts(FALSE);
    m_app.Quit();
    m_app.ReleaseDispatch();
    CoUninitialize();
  }
  // Looks the shape up by name through Shapes.Item with a BSTR VARIANT, and frees the string once
  // the CShape holds the result.
  CShape Shape(const wchar_t* name) {
    CShapes shapes(CWorksheet(m_app.get_ActiveSheet()).get_Shapes());
    VARIANT item;
    VariantInit(&item);
    item.vt = VT_BSTR;
    item.bstrVal = SysAllocString(name);
    CShape shape(shapes.Item(item));
    VariantClear(&item);
    return shape;
  }
  // Expected names join the workbook name without its extension and a shape part, so Picture 3
  // gives Budget_pic 3.jpg while Chart 1 gives Budget_Chart 1.png.
  std::wstring Saved(const wchar_t* name, int excelVersion) {
    CShape shape = Shape(name);
    return SaveShapePicture(shape, shape.get_Type(), excelVersion, L"C:\\Books", L"Budget.xlsx");
  }
  std::filesystem::path Pictures() const { return m_drawing / "Pictures"; }
  CApplication m_app;
  std::filesystem::path m_drawing;
};

TEST_F(ShapePictureTest, APictureIsSavedWithItsOwnBytes) {
  const std::wstring saved = Saved(L"Picture 3", 16);
  // equivalent compares the files themselves, so separators or casing in the returned path do not
  // matter, but the file must exist.
  EXPECT_TRUE(std::filesystem::equivalent(Pictures() / "Budget_pic 3.jpg", std::filesystem::path(saved)));
  EXPECT_EQ(kJpeg, FileBytes(saved));
}

TEST_F(ShapePictureTest, AChartIsCopiedOnNewExcelAndExportedAsBitmapOnOld) {
  const struct {
    int version;
    const char* file;
  } cases[] = {{16, "Budget_Chart 1.png"}, {12, "Budget_Chart 1.png"}, {11, "Budget_Chart 1.bmp"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    // The folder is emptied between cases so each check sees only the file just written.
    std::filesystem::remove_all(Pictures());
    const std::wstring saved = Saved(L"Chart 1", c.version);
    ASSERT_FALSE(saved.empty());
    EXPECT_TRUE(std::filesystem::equivalent(Pictures() / c.file, std::filesystem::path(saved)));
    EXPECT_GT(FileBytes(saved).size(), 8u);
  }
}

TEST_F(ShapePictureTest, AChartExportThatFailsIsNotSent) {
  // A directory under the BMP's name makes the version 11 export fail, and the empty result shows
  // nothing is sent.
  std::filesystem::create_directories(Pictures() / "Budget_Chart 1.bmp");
  EXPECT_EQ(L"", Saved(L"Chart 1", 11));
}

TEST_F(ShapePictureTest, ShapesWithoutAnImageFileAreNotSent) {
  EXPECT_EQ(L"", Saved(L"Rectangle 1", 16));
  // Excel cannot draw the damaged metafile and copies it in no image format: no attempt finds
  // JFIF, PNG or GIF. Three attempts, with two seconds between them.
  standin::ClearSleeps();
  EXPECT_EQ(L"", Saved(L"Picture 4", 16));
  EXPECT_EQ(standin::SleepsTaken(), (std::vector<DWORD>{2000, 2000}));
  EXPECT_TRUE(std::filesystem::is_empty(Pictures()));
}

// A picture left out of the table is named to the user once, after the last attempt.
TEST_F(ShapePictureTest, APictureWithoutAnImageFileIsNamedToTheUser) {
  for (const wchar_t* name : {L"Picture 4", L"Picture 7"}) {
    SCOPED_TRACE(name);
    standin::TranscriptClear();
    EXPECT_EQ(L"", Saved(name, 16));
    const std::wstring told = std::wstring(L"The picture \"") + name +
                              L"\" was left out: no JFIF, PNG or GIF image of it could be saved.";
    // Counting matching lines means a message repeated on every attempt fails too, not only a
    // missing one.
    int times = 0;
    for (const std::wstring& line : standin::TranscriptLines())
      times += line.find(told) != std::wstring::npos;
    EXPECT_EQ(times, 1);
  }
}

// Excel copies a metafile as a PNG of its drawing at the picture's size on the screen: 120 by 90
// points are 160 by 120 pixels.
TEST_F(ShapePictureTest, AMetafileIsSavedAsAPngOfItsDrawing) {
  for (const wchar_t* name : {L"Picture 5", L"Picture 6"}) {
    SCOPED_TRACE(name);
    standin::TranscriptClear();
    const std::wstring saved = Saved(name, 16);
    ASSERT_EQ(L".png", std::filesystem::path(saved).extension().wstring());
    const std::vector<std::uint8_t> png = FileBytes(saved);
    // 24 bytes reach the end of the width and height checked below.
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    // IHDR: width and height, big-endian.
    EXPECT_EQ(std::vector<std::uint8_t>(png.begin() + 16, png.begin() + 24),
              (std::vector<std::uint8_t>{0, 0, 0, 160, 0, 0, 0, 120}));
    // A metafile that Excel can draw is saved without any message to the user.
    EXPECT_TRUE(standin::TranscriptLines().empty());
  }
}

// The image found is saved, with the second's pause after a format read, and no other attempt.
TEST_F(ShapePictureTest, APictureFoundAtTheFirstAttemptIsNotCopiedAgain) {
  standin::ClearSleeps();
  EXPECT_FALSE(Saved(L"Chart 1", 16).empty());
  // A single 1000 ms pause and no 2000 ms retry pause show that the chart was found on the first
  // attempt.
  EXPECT_EQ(standin::SleepsTaken(), (std::vector<DWORD>{1000}));
}

TEST_F(ShapePictureTest, PicturesOfASavedWorkbookKeepTheirBytes) {
  // The file is read directly to learn each picture's stored type and bytes, then opened in the
  // simulated Excel so the saved files can be compared with them.
  const std::wstring path = TestWorkbook("four-pictures.xlsx").wstring();
  const excelsim::LoadResult stored = excelsim::LoadXlsx(path);
  ASSERT_TRUE(stored.workbook) << stored.error;
  ASSERT_TRUE(excelcom::UserOpensWorkbook(path));
  int saved = 0;
  for (const excelsim::Shape& shape : stored.workbook->Sheet(0).Shapes()) {
    if (shape.type != excelsim::msoPicture) continue;
    SCOPED_TRACE(shape.name);
    CShape picture = Shape(shape.name.c_str());
    const std::wstring file =
        SaveShapePicture(picture, picture.get_Type(), 16, L"C:\\Books", L"four-pictures.xlsx");
    ASSERT_FALSE(file.empty());
    // Every picture not stored as PNG is expected to come out as .jpg.
    EXPECT_EQ(shape.imageType == L"png" ? L".png" : L".jpg",
              std::filesystem::path(file).extension().wstring());
    EXPECT_EQ(shape.imageBytes, FileBytes(file));
    ++saved;
  }
  // Keeps the loop from passing vacuously: all four pictures must be found and saved.
  EXPECT_EQ(4, saved);
}

}  // namespace
}  // namespace tessarine::test

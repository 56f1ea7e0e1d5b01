/*
 * Tests how a shape's picture file gets its name and folder. PictureFileName builds the name from
 * the shape, the workbook, the object type and the Excel version, with a fixed minute stamp passed
 * in. ResolvePicturesFolder chooses a folder from an option, the drawing's folder and a default,
 * and creates it. GetPicturesFolder feeds that choice from registry values. MakePictureFileName
 * joins the registry's folder with the name and returns nothing when the path would be too long.
 * The fixture gives each test its own base folder and sets the registry root before any value is
 * read.
 */
#include "addin/export/PictureFiles.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>

#include "common/CRegistry.h"
#include "common/CUtiFunc.h"
#include "support/FreshSimHome.h"

namespace tessarine::test {
namespace {

TEST(PictureFileNameTest, NamesFollowTheWorkbookTheShapeAndExcelsVersion) {
  const struct {
    const wchar_t* shape;
    const wchar_t* folder;
    const wchar_t* workbook;
    long type;
    int version;
    const wchar_t* expected;
  } cases[] = {
      {L"Picture 3", L"C:\\Books", L"Budget.xlsx", msoPicture, 16, L"Budget_pic 3"},
      {L"Picture 3", L"", L"Book1", msoPicture, 16, L"202612111407pic 3"},
      {L"Chart Picture", L"C:\\Books", L"Budget.xlsx", msoChart, 12, L"Budget_Chart pic"},
      {L"Chart 1", L"C:\\Books", L"Budget.xlsx", msoChart, 11, L"Budget_Chart 1.bmp"},
      {L"Picture 1", L"C:\\Books", L"Budget.xlsx", msoChart, 11, L"Budget_Picture 1.bmp"},
      {L"Chart 1", L"", L"Book1", msoChart, 9, L"202612111407Chart 1.bmp"},
      {L"picture PICTURE", L"C:\\Books", L"Budget.xlsx", msoPicture, 16, L"Budget_picture PICTURE"},
      {L"Logo", L"C:\\Books", L"Q1.Budget.xlsm", msoPicture, 16, L"Q1.Budget_Logo"},
      // A name from the workbook never reaches outside the pictures folder.
      {L"..\\..\\Windows\\evil", L"C:\\Books", L"Budget.xlsx", msoPicture, 16, L"Budget_.._.._Windows_evil"},
      {L"a/b:c*d?e\"f<g>h|i", L"C:\\Books", L"Budget.xlsx", msoPicture, 16, L"Budget_a_b_c_d_e_f_g_h_i"},
      {L"", L"C:\\Books", L"Budget.xlsx", msoPicture, 16, L""},
      {L"Rectangle 1", L"C:\\Books", L"Budget.xlsx", 1, 16, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    EXPECT_EQ(c.expected, PictureFileName(c.shape, c.folder, c.workbook, c.type, c.version, L"202612111407"));
  }
}

// The stamp is year, month, day, hour and minute with no separators, and the seconds are dropped.
// tm_mon counts from zero, so 11 is written as 12.
TEST(PictureFileNameTest, TimeStampIsTheMinute) {
  std::tm when{};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 11;
  when.tm_mday = 11;
  when.tm_hour = 14;
  when.tm_min = 7;
  when.tm_sec = 59;
  EXPECT_EQ(L"202612111407", PictureTimeStamp(when));
}

// Folder strings passed to and returned by the code under test end in a backslash, so this appends
// one to a path.
std::wstring FolderText(const std::filesystem::path& folder) {
  return folder.wstring() + L"\\";
}

// Paths of this machine mix both separators; only the names along the path matter.
std::wstring Slashed(std::wstring path) {
  for (wchar_t& ch : path)
    if (ch == L'\\') ch = L'/';
  return path;
}

class PicturesFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    m_base = SimHome() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(m_base / "Jobs" / "A");
    std::filesystem::create_directories(m_base / "Documents");
    m_default = FolderText(m_base / "Documents" / "Tessarine Pictures");
    CRegistry::SetRoot(HKEY_CURRENT_USER, L"Norvo");
  }
  std::filesystem::path m_base;
  std::wstring m_default;
};

TEST_F(PicturesFolderTest, TheOptionIsTakenAgainstTheDrawingsFolder) {
  const std::wstring drawing = FolderText(m_base / "Jobs" / "A");
  const std::wstring elsewhere = FolderText(m_base / "Elsewhere");
  const struct {
    std::wstring option;
    std::wstring drawingFolder;
    std::wstring expected;
  } cases[] = {
      {L"Images\\", drawing, FolderText(m_base / "Jobs" / "A" / "Images")},
      {L"..\\Shared", drawing, FolderText(m_base / "Jobs" / "Shared")},
      {elsewhere, drawing, elsewhere},
      // Without a drawing's folder the option is not used at all.
      {elsewhere, L"", m_default},
      {L"", drawing, m_default},
      // A parent that does not exist: the option is taken for a mistake.
      {FolderText(m_base / "Missing" / "Deep"), drawing, m_default},
      {std::wstring(300, L'x'), drawing, m_default},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    // Both sides go through Slashed because the joined result may mix separators.
    EXPECT_EQ(Slashed(c.expected), Slashed(ResolvePicturesFolder(c.option, c.drawingFolder, m_default)));
    // Whatever folder comes back, the default included, exists afterwards, so the resolver creates
    // it even where SetUp did not.
    EXPECT_TRUE(
        std::filesystem::is_directory(std::filesystem::path(c.expected.substr(0, c.expected.size() - 1))));
  }
  // Falling back from an option whose parent is missing does not create that parent.
  EXPECT_FALSE(std::filesystem::exists(m_base / "Missing"));
}

// A plain file named taken sits where folders would have to be made, so no folder can be created
// under it.
TEST_F(PicturesFolderTest, AFolderThatCannotBeMadeGivesNoFolder) {
  std::ofstream(m_base / "taken") << "x";
  const std::wstring blocked = FolderText(m_base / "taken" / "Pictures");
  // With no drawing's folder the default is chosen, and when it cannot be created the result is
  // empty rather than a folder that is not there.
  EXPECT_EQ(L"", ResolvePicturesFolder(L"", L"", blocked));
  // An option that names the file itself cannot be made either, and the fallback to the blocked
  // default also fails, so the result is again empty.
  EXPECT_EQ(L"",
            ResolvePicturesFolder(FolderText(m_base / "taken"), FolderText(m_base / "Jobs" / "A"), blocked));
}

// GetPicturesFolder reads PicturesFolder and CurDrawingFolder under TessarineMS; both are deleted
// first so earlier tests leave nothing behind.
TEST_F(PicturesFolderTest, RegistryValuesChooseTheFolder) {
  const std::wstring documentsDefault = CUtiFunc::GetDocumentsFolder() + L"Tessarine Pictures\\";
  CRegistry::DeleteValue(L"TessarineMS", L"CurDrawingFolder");
  CRegistry::DeleteValue(L"TessarineMS", L"PicturesFolder");
  EXPECT_EQ(documentsDefault, GetPicturesFolder());

  CRegistry::WriteString(L"TessarineMS", L"PicturesFolder", L"Images\\");
  // PicturesFolder alone changes nothing: without a drawing's folder the Documents default is
  // still returned.
  EXPECT_EQ(documentsDefault, GetPicturesFolder());

  CRegistry::WriteString(L"TessarineMS", L"CurDrawingFolder", FolderText(m_base / "Jobs" / "A"));
  // Once both values exist, the relative option is taken against the drawing's folder.
  EXPECT_EQ(Slashed(FolderText(m_base / "Jobs" / "A" / "Images")), Slashed(GetPicturesFolder()));
}

// The folder comes from the registry values set here and the name from PictureFileName. An empty
// name gives an empty path, not the bare folder.
TEST_F(PicturesFolderTest, FullPathIsTheFolderAndTheNameOrNothingWhenTooLong) {
  CRegistry::WriteString(L"TessarineMS", L"CurDrawingFolder", FolderText(m_base / "Jobs" / "A"));
  CRegistry::WriteString(L"TessarineMS", L"PicturesFolder", L"Out\\");
  const std::wstring folder = FolderText(m_base / "Jobs" / "A" / "Out");
  EXPECT_EQ(Slashed(folder + L"Budget_pic 3"),
            Slashed(MakePictureFileName(L"Picture 3", L"C:\\Books", L"Budget.xlsx", msoPicture, 16)));
  EXPECT_EQ(Slashed(folder + L"Budget_Chart 1.bmp"),
            Slashed(MakePictureFileName(L"Chart 1", L"C:\\Books", L"Budget.xlsx", msoChart, 11)));
  EXPECT_EQ(L"", MakePictureFileName(L"", L"C:\\Books", L"Budget.xlsx", msoPicture, 16));

  // The path with its extension must fit PictureFile whole; a cut path would name another file.
  const size_t room = kMaxPictureFileChars - folder.size() - std::wstring(L"B_").size();
  // Worked: the name may use room - 4 characters, leaving exactly four for a picture's extension
  // such as .png, so the finished path ends at kMaxPictureFileChars.
  EXPECT_EQ(
      Slashed(folder + L"B_" + std::wstring(room - 4, L'n')),
      Slashed(MakePictureFileName(std::wstring(room - 4, L'n'), L"C:\\Books", L"B.xlsx", msoPicture, 16)));
  // One character more and the path with its extension would pass the limit, so nothing is
  // returned.
  EXPECT_EQ(L"", MakePictureFileName(std::wstring(room - 3, L'n'), L"C:\\Books", L"B.xlsx", msoPicture, 16));
  // A chart at version 11 already carries .bmp in its name, so room - 4 characters plus .bmp fill
  // the limit exactly and are still accepted.
  EXPECT_EQ(
      Slashed(folder + L"B_" + std::wstring(room - 4, L'n') + L".bmp"),
      Slashed(MakePictureFileName(std::wstring(room - 4, L'n'), L"C:\\Books", L"B.xlsx", msoChart, 11)));
}

}  // namespace
}  // namespace tessarine::test

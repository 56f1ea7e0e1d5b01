// Save List and Load List of the Import Multiple Ranges dialog: the file's bytes, the rows a file
// gives, and files that cannot be written or read.

#include "ImportMultiTablesDialogFixture.h"
#include "support/FileSizeLimit.h"
#include "support/FilesBeside.h"

namespace tessarine::test {
namespace {

class ImportMultiTablesListFileTest : public ImportMultiTablesDialogTest {
 protected:
  // Answers a file dialog with OK and the path; the caption tells Save As from Open.
  static Step FileChosen(std::wstring caption, std::wstring path) {
    return [caption, path](const standin::Question& question) {
      EXPECT_EQ(question.kind, standin::QuestionKind::kFileDialog);
      EXPECT_EQ(question.caption, caption);
      return Answer(IDOK, path);
    };
  }
  // A path under the test's home; the file is not created here.
  std::wstring ListPath(const char* name) const { return (SimHome() / name).wstring(); }
};

TEST_F(ImportMultiTablesListFileTest, SaveWritesOneCrLfLinePerRowInListOrder) {
  // Rows with non-ASCII letters test the file's encoding.
  for (const wchar_t* row : {L"C:\\B.xlsx*Doors*", L"C:\\Café.xlsx*Räume*A1:D10"}) StoreRegistryRow(row);
  // No extension is given, so the saved name gets .tsxls appended.
  const std::wstring path = ListPath("office");
  Run({[this](const standin::Question&) {
         Click(D::IDC_SAVE_LIST);
         return Answer(IDCANCEL);
       },
       FileChosen(L"Save As", path)});
  EXPECT_TRUE(AllStepsTaken());
  // The default extension is added; the text is Windows-1252 without a byte-order mark.
  EXPECT_EQ(FileBytes(path + L".tsxls"), "C:\\B.xlsx*Doors*\r\nC:\\Caf\xE9.xlsx*R\xE4ume*A1:D10\r\n");
}

TEST_F(ImportMultiTablesListFileTest, ARowTheFileCannotHoldIsNamedAndNothingIsWritten) {
  StoreRegistryRow(L"C:\\A.xlsx*S*A1");
  // The second row holds characters the list file's encoding cannot hold.
  StoreRegistryRow(L"C:\\\u56F3\u9762.xlsx*\u8868*B2");
  const std::wstring path = ListPath("kept.tsxls");
  // An earlier file is written so the test can show it stays byte for byte.
  WriteFile(path, "C:\\Old.xlsx*S*\r\n");
  Run({[this](const standin::Question&) {
         Click(D::IDC_SAVE_LIST);
         return Answer(IDCANCEL);
       },
       FileChosen(L"Save As", path),
       Told(L"Cannot save the list to " + path +
            L": the item C:\\\u56F3\u9762.xlsx, \u8868, B2 has characters "
            L"that a list file cannot hold.")});
  EXPECT_TRUE(AllStepsTaken());
  // Nothing was written, not even the first row, which could be held.
  EXPECT_EQ(FileBytes(path), "C:\\Old.xlsx*S*\r\n");
}

TEST_F(ImportMultiTablesListFileTest, ASaveThatFailsHalfwayKeepsTheEarlierFile) {
  StoreRegistryRow(L"C:\\A-workbook-whose-row-is-longer-than-the-limit.xlsx*Sheet1*A1:B2");
  const std::wstring path = ListPath("earlier.tsxls");
  WriteFile(path, "C:\\Old.xlsx*S*\r\n");
  // The stored row is longer than 16 bytes, so under a 16-byte file size limit the save cannot
  // complete.
  EXPECT_TRUE(FailsUnderFileSizeLimit(16, [&] {
    Run({[this](const standin::Question&) {
           Click(D::IDC_SAVE_LIST);
           return Answer(IDCANCEL);
         },
         FileChosen(L"Save As", path),
         [&](const standin::Question& question) {
           EXPECT_EQ(question.kind, standin::QuestionKind::kMessageBox);
           return Answer(IDOK);
         }});
    return AllStepsTaken();
  }));
  // The earlier file is untouched by the failed save.
  EXPECT_EQ(FileBytes(path), "C:\\Old.xlsx*S*\r\n");
  // No other file is left beside the list file by the failed save.
  EXPECT_TRUE(tessarine::test::FilesBeside(path).empty());
}

TEST_F(ImportMultiTablesListFileTest, LoadReplacesTheRowsAndTheRegistryRowsWithTheFilesRows) {
  StoreRegistryRow(L"C:\\Old.xlsx*S*A1");
  const std::wstring path = ListPath("loaded.tsxls");
  // The file mixes a stray CR before CR LF, an empty and a blank line, a row without "*", blanks
  // and extra "*" round the fields, a duplicate that differs only in case, and a last line ending
  // in LF alone.
  WriteFile(path,
            "C:\\Z.xlsx*Doors*\r\r\n"
            "\r\n"
            "    \r\n"
            "C:\\only-a-workbook.xlsx\r\n"
            "** C:\\a.xlsx *** Rooms ** B2:C3 *\r\n"
            "C:\\A.XLSX*ROOMS*b2:c3\r\n"
            "C:\\Caf\xE9.xlsx*R\xE4ume*A1\n");
  Run({[this](const standin::Question&) {
         Click(D::IDC_LOAD_LIST);
         // Three rows remain: blank and workbook-only lines dropped, fields trimmed of blanks and
         // stray "*", the upper-case duplicate dropped for the first, the single bytes read as é
         // and ä, all in workbook order.
         EXPECT_EQ(Shown(), (std::vector<std::wstring>{L"C:\\a.xlsx*Rooms*B2:C3", L"C:\\Café.xlsx*Räume*A1",
                                                       L"C:\\Z.xlsx*Doors*"}));
         return Answer(IDCANCEL);
       },
       FileChosen(L"Open", path)});
  EXPECT_TRUE(AllStepsTaken());
  // The old C:\Old.xlsx row is gone: the registry holds only the file's rows.
  EXPECT_EQ(RegistryRows(), (std::set<std::wstring>{L"C:\\a.xlsx*Rooms*B2:C3", L"C:\\Café.xlsx*Räume*A1",
                                                    L"C:\\Z.xlsx*Doors*"}));
}

TEST_F(ImportMultiTablesListFileTest, ASavedListLoadsBackAsTheSameRows) {
  for (const wchar_t* row : {L"C:\\B.xlsx*Doors*", L"C:\\A.xlsx*Rooms*A1:D10", L"C:\\A.xlsx*Halls*"})
    StoreRegistryRow(row);
  const std::wstring path = ListPath("round.tsxls");
  std::vector<std::wstring> saved;
  Run({[&](const standin::Question&) {
         saved = Shown();
         Click(D::IDC_SAVE_LIST);
         // Save then Load on one path, answered by the two FileChosen steps in that order.
         Click(D::IDC_LOAD_LIST);
         // Loading gives back the same rows in the same order.
         EXPECT_EQ(Shown(), saved);
         return Answer(IDCANCEL);
       },
       FileChosen(L"Save As", path), FileChosen(L"Open", path)});
  EXPECT_TRUE(AllStepsTaken());
  EXPECT_EQ(RegistryRows(), std::set<std::wstring>(saved.begin(), saved.end()));
}

TEST_F(ImportMultiTablesListFileTest, AFileThatCannotBeReadOrWrittenIsReportedAndTheListStays) {
  StoreRegistryRow(L"C:\\A.xlsx*S*A1");
  const std::wstring missing = ListPath("missing.tsxls");
  const std::wstring badFolder = (SimHome() / "no-such-folder" / "list.tsxls").wstring();
  Run({[this](const standin::Question&) {
         // Load then Save; each raises a file dialog and then a message box, answered in that
         // order.
         Click(D::IDC_LOAD_LIST);
         Click(D::IDC_SAVE_LIST);
         EXPECT_EQ(Shown(), std::vector<std::wstring>{L"C:\\A.xlsx*S*A1"});
         return Answer(IDCANCEL);
       },
       FileChosen(L"Open", missing),
       [&](const standin::Question& question) {
         EXPECT_EQ(question.kind, standin::QuestionKind::kMessageBox);
         // A missing file gets this exact text.
         EXPECT_EQ(question.text, missing + L" was not found.");
         return Answer(IDOK);
       },
       FileChosen(L"Save As", badFolder),
       [&](const standin::Question& question) {
         EXPECT_EQ(question.kind, standin::QuestionKind::kMessageBox);
         // For the missing folder only that the message names the path is checked.
         EXPECT_NE(question.text.find(badFolder), std::wstring::npos);
         return Answer(IDOK);
       }});
  EXPECT_TRUE(AllStepsTaken());
  // Both failures leave the one stored row.
  EXPECT_EQ(RegistryRows(), std::set<std::wstring>{L"C:\\A.xlsx*S*A1"});
}

}  // namespace
}  // namespace tessarine::test

// The Link Manager dialog on links of tables placed in the active model: its rows, and the
// changes Update, Replace and Break Link write onto the tables.

#include "FontMapDialogFixture.h"
#include "app/commands/CXlsLinkManDlg.h"
#include "app/link/LinkChecks.h"
#include "app/link/LinkStoreFixture.h"
#include "app/link/TableCellStore.h"
#include "app/link/TableLinkEdits.h"
#include "support/FreshSimHome.h"
#include "support/TestWorkbooks.h"

#include <DgnPlatform/CellHeaderHandler.h>
#include <DgnPlatform/XAttributeHandler.h>
#include <excelcom/Excel.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using D = CXlsLinkManDlg;
using Bentley::DgnPlatform::EditElementHandle;
using Bentley::DgnPlatform::ElementHandle;
using tessarine::test::FontMapDialogTest;
using tessarine::test::MakeLink;

// A drive of the workstation: a folder of the simulator's home.
fs::path Drive(const char* letter) {
  // Drive("C") / "Data" is where the tests place files that the dialog then finds as C:\Data: the
  // workbook copied there as Sales.xlsx opens when C:\Data\Sales.xlsx is typed.
  return tessarine::test::SimHome() / "drives" / letter;
}

// Each test places tables and scripts one answer per question, in the order the questions are
// asked. A question asked while a step runs, such as a message box raised by Click, takes the next
// step before that step returns. The test then calls Run and reads back what was stored on the
// tables.
class LinkManDlgTest : public FontMapDialogTest {
 protected:
  // A table cell in the active model linked to the link; its id.
  static std::uint64_t PlaceTable(const CXlsLinkInfo& link) {
    EditElementHandle cell;
    auto* model = Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelRefP();
    Bentley::DgnPlatform::NormalCellHeaderHandler::CreateCellElement(
        cell, L"Cell_Tessarine", Bentley::DPoint3d{}, Bentley::RotMatrix{}, false, *model);
    Bentley::DgnPlatform::NormalCellHeaderHandler::AddChildComplete(cell);
    EXPECT_EQ(cell.AddToModel(), Bentley::SUCCESS);
    // The link is written through a handle to the element as it now sits in the model. That way
    // the returned id finds the same element again through Table.
    const ElementHandle placed(cell.GetElementRef());
    EXPECT_TRUE(WriteLinkToElement(link, placed, nullptr));
    return static_cast<std::uint64_t>(placed.GetElementId());
  }
  static ElementHandle Table(std::uint64_t id) {
    return ElementHandle(static_cast<Bentley::DgnPlatform::ElementId>(id),
                         Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelRefP());
  }
  static CXlsLinkInfo StoredLink(std::uint64_t id) {
    CXlsLinkInfo link;
    // Index 0 reads the element's first link, and 1 is the count expected back. On a failed read
    // the default link is returned, after the failure has been recorded.
    EXPECT_EQ(ReadLinkData(Table(id), &link, 0), 1);
    return link;
  }
  // These are the raw bytes stored under handler id (3900, 0), record 0. The result is empty when
  // the element has no such record, which is how the Break Link tests see a link removed.
  // Comparing the bytes with a copy taken earlier shows that nothing at all was written, not even
  // an equal link.
  static std::vector<std::uint8_t> StoredRecord(std::uint64_t id) {
    const Bentley::DgnPlatform::XAttributeHandle record(
        Table(id).GetElementRef(), Bentley::DgnPlatform::XAttributeHandlerId(3900, 0), 0);
    if (!record.IsValid()) return {};
    const auto* data = static_cast<const std::uint8_t*>(record.PeekData());
    return {data, data + record.GetSize()};
  }
  static std::wstring TextOf(int id) {
    // The buffer is zero-filled, so a failed read gives an empty string. At 1024 characters it
    // holds the 260-character path of the first test.
    wchar_t text[1024] = {};
    GetWindowTextW(Control(id), text, 1024);
    return text;
  }
  // Runs the Link Manager on the links of these tables.
  void Run(const std::vector<std::uint64_t>& ids) {
    // Each table's link is added under that table's id, so a table's link read twice gives two
    // entries.
    CXlsLinkMan links;
    for (std::uint64_t id : ids) links.AddLink(StoredLink(id), id);
    CXlsLinkManDlg dialog(links);
    dialog.DoModal();
    // This fails the test if a scripted step was never used, such as a message box that was
    // expected but never shown.
    EXPECT_TRUE(AllStepsTaken());
  }
  // IDCANCEL ends the modal dialog, so every dialog step returns this last.
  static standin::Answer Close() { return Answer(IDCANCEL); }
  static standin::Answer Press(int id) { return Answer(id); }
};

TEST_F(LinkManDlgTest, ARowShowsFileNameAndFolderAndTheWholeLongestPathIsKept) {
  // The longest path a link keeps, 260 characters: more than a row's folder and file name give back
  // when joined again.
  const std::wstring folder = L"C:\\" + std::wstring(200, L'f') + L"\\";
  // The folder is 3 + 200 + 1 = 204 characters, so the name is 260 − 204 − 5 = 51 'n's followed by
  // ".xlsx", 56 characters in all. Together they make exactly 260.
  const std::wstring name = std::wstring(260 - folder.size() - 5, L'n') + L".xlsx";
  ASSERT_EQ((folder + name).size(), 260u);
  const std::uint64_t longest = PlaceTable(MakeLink(folder + name, L"Data", L"B2:C3"));
  // Given only a path, MakeLink yields the sheet and range that row 1 shows below: Costs and
  // $A$1:$D$9.
  const std::uint64_t plain = PlaceTable(MakeLink(L"C:\\Projects\\Bridge\\Costs.xlsx"));
  Script({[&](const standin::Question& question) {
    EXPECT_EQ(question.caption, L"Link Manager");
    ExpectApplicationIcons();
    EXPECT_EQ(Rows(D::IDC_LINK_LIST), 2);
    EXPECT_EQ(Cell(D::IDC_LINK_LIST, 1, 0), L"Costs.xlsx");
    EXPECT_EQ(Cell(D::IDC_LINK_LIST, 1, 1), L"Costs");
    EXPECT_EQ(Cell(D::IDC_LINK_LIST, 1, 2), L"$A$1:$D$9");
    EXPECT_EQ(Cell(D::IDC_LINK_LIST, 1, 3), L"C:\\Projects\\Bridge\\");
    EXPECT_EQ(Cell(D::IDC_LINK_LIST, 0, 0), name);
    EXPECT_EQ(Cell(D::IDC_LINK_LIST, 0, 3), folder);
    // Selecting the row fills the edit boxes with the stored path, not with the folder and name
    // cells of the row. The full 260-character text must come back.
    SelectRows(D::IDC_LINK_LIST, {0});
    EXPECT_EQ(TextOf(D::IDC_WORKBOOK), folder + name);
    EXPECT_EQ(TextOf(D::IDC_WORKSHEET), L"Data");
    EXPECT_EQ(TextOf(D::IDC_SELECTION), L"B2:C3");
    Type(D::IDC_WORKSHEET, L"Totals");
    // Update rewrites only the selected row's worksheet, keeps the row count, and empties the
    // workbook box afterwards.
    Click(D::IDC_UPDATE);
    EXPECT_EQ(Rows(D::IDC_LINK_LIST), 2);
    EXPECT_EQ(Cell(D::IDC_LINK_LIST, 0, 1), L"Totals");
    EXPECT_EQ(TextOf(D::IDC_WORKBOOK), L"");
    return Close();
  }});
  Run({longest, plain});
  // The longest path survives the update whole, and the table that was not selected keeps its
  // sheet.
  EXPECT_EQ(StoredLink(longest).m_workbookPath, folder + name);
  EXPECT_EQ(StoredLink(longest).m_worksheet, L"Totals");
  EXPECT_EQ(StoredLink(plain).m_worksheet, L"Costs");
}

TEST_F(LinkManDlgTest, UpdateAsksForWhatIsMissingAndWritesNothingForTheSameLink) {
  const std::uint64_t id = PlaceTable(MakeLink(L"C:\\Data\\Costs.xlsx", L"Costs", L"A1:D9"));
  // Every case is compared with these bytes. Any write would show, including one of an equal link.
  const std::vector<std::uint8_t> before = StoredRecord(id);
  struct Case {
    bool select;
    const wchar_t* path;
    const wchar_t* sheet;
    const wchar_t* message;  // null: no message
  };
  // In order, the cases are: nothing selected; an empty path; an empty sheet; the same link in
  // other letter case, with "a1:d9" against the stored "A1:D9", which gives no message and no
  // write; and a path that ends in a folder separator.
  const Case cases[] = {
      {false, L"C:\\Data\\Other.xlsx", L"Costs", L"You must select a link first."},
      {true, L"", L"Costs", L"You must enter a valid workbook path."},
      {true, L"C:\\Data\\Other.xlsx", L"", L"You must enter a valid worksheet name."},
      {true, L"c:\\DATA\\costs.XLSX", L"COSTS", nullptr},
      {true, L"C:\\Data\\", L"Costs", L"Unable to update the specified link."},
  };
  for (const Case& c : cases) {
    // The dialog's step is first. A message, if one is expected, is asked while Click runs, so it
    // takes the second step.
    std::deque<tessarine::test::Step> steps{[&](const standin::Question&) {
      if (c.select) SelectRows(D::IDC_LINK_LIST, {0});
      Type(D::IDC_WORKBOOK, c.path);
      Type(D::IDC_WORKSHEET, c.sheet);
      Type(D::IDC_SELECTION, L"a1:d9");
      Click(D::IDC_UPDATE);
      EXPECT_EQ(Rows(D::IDC_LINK_LIST), 1);
      EXPECT_EQ(Cell(D::IDC_LINK_LIST, 0, 0), L"Costs.xlsx");
      return Close();
    }};
    if (c.message != nullptr)
      steps.push_back([&](const standin::Question& question) {
        EXPECT_EQ(question.text, c.message);
        EXPECT_EQ(question.caption, L"Norvo Tessarine");
        return Answer(IDOK);
      });
    Script(std::move(steps));
    Run({id});
    // Streaming c.path names the failing case in the output.
    EXPECT_EQ(StoredRecord(id), before) << c.path;
  }
}

TEST_F(LinkManDlgTest, ATableThatCannotTakeTheNewLinkKeepsItsRow) {
  // Both tables have the same link, so the dialog starts with one row.
  const std::uint64_t kept = PlaceTable(MakeLink(L"C:\\Data\\Costs.xlsx"));
  const std::uint64_t gone = PlaceTable(MakeLink(L"C:\\Data\\Costs.xlsx"));
  Script({[&](const standin::Question&) {
            // The second table is deleted while the Link Manager shows its link.
            EditElementHandle doomed(Table(gone).GetElementRef());
            EXPECT_EQ(doomed.DeleteFromModel(), Bentley::SUCCESS);
            SelectRows(D::IDC_LINK_LIST, {0});
            Type(D::IDC_WORKBOOK, L"C:\\Data\\New.xlsx");
            // The write to the remaining table succeeds. The write to the deleted one fails, and
            // that failure keeps the old row in the list.
            Click(D::IDC_UPDATE);
            // The old link's row stays for the table that kept it; the written one has its own.
            EXPECT_EQ(Rows(D::IDC_LINK_LIST), 2);
            EXPECT_EQ(Cell(D::IDC_LINK_LIST, 0, 0), L"Costs.xlsx");
            EXPECT_EQ(Cell(D::IDC_LINK_LIST, 1, 0), L"New.xlsx");
            return Close();
          },
          [&](const standin::Question& question) {
            // The element message comes first and names the path with its sheet in brackets, the
            // deleted element's id and a code. The general "Unable to update" message follows it.
            EXPECT_EQ(question.caption, L"Norvo Tessarine");
            EXPECT_EQ(question.text, L"Can't update C:\\Data\\New.xlsx[Costs] to element " +
                                         std::to_wstring(gone) + L": 32768");
            return Answer(IDOK);
          },
          [](const standin::Question& question) {
            EXPECT_EQ(question.text, L"Unable to update the specified link.");
            return Answer(IDOK);
          }});
  Run({kept, gone});
  // The table that could take the new link has it stored, even though the update as a whole was
  // reported as failed.
  EXPECT_EQ(StoredLink(kept).m_workbookPath, L"C:\\Data\\New.xlsx");
}

TEST_F(LinkManDlgTest, OpenWorkbookInExcelShowsTheRangeAndNothingForAWorkbookThatCannotBeFound) {
  // COM is started before the simulated Excel is installed, and it is stopped only after Excel is
  // closed at the end.
  CoInitialize(nullptr);
  excelcom::InstallExcel();
  fs::create_directories(Drive("C") / "Data");
  fs::copy_file(tessarine::test::TestWorkbook("border-styles.xlsx"), Drive("C") / "Data" / "Sales.xlsx",
                fs::copy_options::overwrite_existing);
  const std::uint64_t id = PlaceTable(MakeLink(L"C:\\Data\\Gone.xlsx"));
  // The inner step takes path by reference. This holds only because Run, and with it the step,
  // finishes inside this call to open.
  const auto open = [&](const wchar_t* path) {
    Script({[&](const standin::Question&) {
      SelectRows(D::IDC_LINK_LIST, {0});
      Type(D::IDC_WORKBOOK, path);
      Type(D::IDC_WORKSHEET, L"Sheet1");
      Type(D::IDC_SELECTION, L"B2");
      Click(D::IDC_OPEN_WORKBOOK);
      return Close();
    }});
    Run({id});
  };
  // The cases are a workbook that does not exist, an empty path and a pw: document path. None of
  // them may start Excel.
  for (const wchar_t* path : {L"C:\\Data\\Gone.xlsx", L"", L"pw:Projects\\*Sales.xlsx"}) {
    open(path);
    EXPECT_EQ(excelcom::RunningExcelCount(), 0u);
  }
  open(L"C:\\Data\\Sales.xlsx");
  EXPECT_EQ(excelcom::RunningExcelCount(), 1u);
  // The selection text joins the workbook, the sheet and the range, with the typed B2 shown in
  // absolute form as $B$2.
  EXPECT_EQ(excelcom::ActiveSelectionText(), L"C:\\Data\\Sales.xlsx|Sheet1|$B$2");
  excelcom::UserClosesExcel();
  CoUninitialize();
}

TEST_F(LinkManDlgTest, BreakLinkUnlinksTheSelectedLinksTablesAndKeepsTheOtherRow) {
  const std::uint64_t first = PlaceTable(MakeLink(L"C:\\Data\\Costs.xlsx"));
  // This path differs from the first only in letter case, so the three tables show as two rows: a
  // shared Costs row and the Other row.
  const std::uint64_t second = PlaceTable(MakeLink(L"C:\\DATA\\COSTS.XLSX"));
  const std::uint64_t other = PlaceTable(MakeLink(L"C:\\Data\\Other.xlsx"));
  Script({[&](const standin::Question&) {
            // Break Link asks to confirm before it checks the selection. This click therefore
            // takes the second step, Yes, and only then the third, the select-a-link message.
            Click(D::IDC_BREAK_LINK);  // nothing selected
            SelectRows(D::IDC_LINK_LIST, {0});
            Click(D::IDC_BREAK_LINK);  // answered No
            EXPECT_EQ(Rows(D::IDC_LINK_LIST), 2);
            // The Yes removes the shared row and unlinks both tables whose links differ only in
            // case.
            Click(D::IDC_BREAK_LINK);  // answered Yes
            EXPECT_EQ(Rows(D::IDC_LINK_LIST), 1);
            EXPECT_EQ(Cell(D::IDC_LINK_LIST, 0, 0), L"Other.xlsx");
            // The row left still leads to its own link.
            SelectRows(D::IDC_LINK_LIST, {0});
            EXPECT_EQ(TextOf(D::IDC_WORKBOOK), L"C:\\Data\\Other.xlsx");
            return Close();
          },
          [](const standin::Question& question) {
            EXPECT_EQ(question.text, L"Are you sure you want to break this link?");
            return Answer(IDYES);
          },
          [](const standin::Question& question) {
            EXPECT_EQ(question.text, L"You must select a link first.");
            return Answer(IDOK);
          },
          [](const standin::Question&) { return Answer(IDNO); },
          [](const standin::Question&) { return Answer(IDYES); }});
  Run({first, second, other});
  std::wstring reason;
  EXPECT_TRUE(StoredRecord(first).empty());
  EXPECT_TRUE(StoredRecord(second).empty());
  // The table whose link was broken no longer passes FilterTableElement.
  EXPECT_FALSE(FilterTableElement(Table(first), reason));
  EXPECT_EQ(StoredLink(other).m_workbookPath, L"C:\\Data\\Other.xlsx");
}

TEST_F(LinkManDlgTest, ABreakThatCannotBeStoredIsReportedAndKeepsTheRow) {
  const std::uint64_t unlinked = PlaceTable(MakeLink(L"C:\\Data\\Costs.xlsx"));
  const std::uint64_t gone = PlaceTable(MakeLink(L"C:\\Data\\Costs.xlsx"));
  // The script order is: the confirmation, answered Yes; the element message for the deleted
  // table; then the general "Unable to update" message.
  Script({[&](const standin::Question&) {
            // The second table is deleted while the Link Manager shows its link.
            EditElementHandle doomed(Table(gone).GetElementRef());
            EXPECT_EQ(doomed.DeleteFromModel(), Bentley::SUCCESS);
            SelectRows(D::IDC_LINK_LIST, {0});
            Click(D::IDC_BREAK_LINK);
            // The table that was still in the model loses its link, but the row stays because the
            // deleted table's write failed.
            EXPECT_EQ(Rows(D::IDC_LINK_LIST), 1);
            EXPECT_EQ(Cell(D::IDC_LINK_LIST, 0, 0), L"Costs.xlsx");
            return Close();
          },
          [](const standin::Question&) { return Answer(IDYES); },
          [&](const standin::Question& question) {
            EXPECT_EQ(question.caption, L"Norvo Tessarine");
            EXPECT_EQ(question.text, L"Can't update C:\\Data\\Costs.xlsx[Costs] to element " +
                                         std::to_wstring(gone) + L": 32768");
            return Answer(IDOK);
          },
          [](const standin::Question& question) {
            EXPECT_EQ(question.text, L"Unable to update the specified link.");
            return Answer(IDOK);
          }});
  Run({unlinked, gone});
  EXPECT_TRUE(StoredRecord(unlinked).empty());
}

TEST_F(LinkManDlgTest, ReplaceRefusesFoldersWithoutADriveAndAsksForAMissingNewFolder) {
  const std::uint64_t id = PlaceTable(MakeLink(L"C:\\Old\\Costs.xlsx"));
  const std::vector<std::uint8_t> before = StoredRecord(id);
  fs::create_directories(Drive("C") / "New");
  struct Case {
    const wchar_t* oldFolder;
    const wchar_t* newFolder;
    bool newFolderMissing;  // asked about first, and answered Yes
  };
  // In order: an empty old folder; an empty new folder; a UNC old folder; and a UNC new folder,
  // which the simulator lacks, so it is first asked about as missing and answered Yes before being
  // refused.
  const Case refused[] = {{L"", L"C:\\New", false},
                          {L"C:\\Old", L"", false},
                          {L"\\\\server\\share\\Old", L"C:\\New", false},
                          {L"C:\\Old", L"\\\\server\\share\\New", true}};
  for (const Case& c : refused) {
    std::deque<tessarine::test::Step> steps{[&](const standin::Question&) {
      Type(D::IDC_OLD_FOLDER, c.oldFolder);
      Type(D::IDC_NEW_FOLDER, c.newFolder);
      Click(D::IDC_REPLACE);
      return Close();
    }};
    if (c.newFolderMissing)
      steps.push_back([](const standin::Question& question) {
        EXPECT_TRUE(question.text.starts_with(L"The new folder does not exist."));
        return Answer(IDYES);
      });
    steps.push_back([](const standin::Question& question) {
      EXPECT_EQ(question.text, L"You must enter a valid folder.");
      return Answer(IDOK);
    });
    Script(std::move(steps));
    Run({id});
    EXPECT_EQ(StoredRecord(id), before) << c.oldFolder << " " << c.newFolder;
  }

  // When the missing-folder question is answered No, the replace stops with no refusal message and
  // no write.
  Script({[&](const standin::Question&) {
            Type(D::IDC_OLD_FOLDER, L"C:\\Old");
            Type(D::IDC_NEW_FOLDER, L"C:\\Missing");
            Click(D::IDC_REPLACE);
            return Close();
          },
          [](const standin::Question& question) {
            EXPECT_EQ(question.text,
                      L"The new folder does not exist. Are you sure you want to replace the old folder with "
                      L"this new folder?");
            return Answer(IDNO);
          }});
  Run({id});
  EXPECT_EQ(StoredRecord(id), before);
}

TEST_F(LinkManDlgTest, ReplaceRewritesEveryTableOfTheModelWithTheCurrentSaveTime) {
  const std::uint64_t inFolder = PlaceTable(MakeLink(L"C:\\Old\\Costs.xlsx"));
  const std::uint64_t below = PlaceTable(MakeLink(L"c:\\old\\Sub\\Costs.xlsx"));
  const std::uint64_t elsewhere = PlaceTable(MakeLink(L"C:\\Other\\Costs.xlsx"));
  fs::create_directories(Drive("D") / "New");
  const COleDateTime start = COleDateTime::GetCurrentTime();
  Script({[&](const standin::Question&) {
            // Each browse click opens the directory picker, which takes the next two steps in
            // order. Those steps give the old folder C:\Old and the new folder D:\New.
            Click(D::IDC_BROWSE_OLD_FOLDER);
            Click(D::IDC_BROWSE_NEW_FOLDER);
            EXPECT_EQ(TextOf(D::IDC_OLD_FOLDER), L"C:\\Old");
            Click(D::IDC_REPLACE);
            // The row's folder is shown with a trailing separator, as the success message also
            // adds to both folders.
            EXPECT_EQ(Cell(D::IDC_LINK_LIST, 0, 3), L"D:\\New\\");
            return Close();
          },
          [](const standin::Question& question) {
            EXPECT_EQ(question.caption, L"Pick a Directory");
            return Answer(IDOK, L"C:\\Old");
          },
          [](const standin::Question&) { return Answer(IDOK, L"D:\\New"); },
          [](const standin::Question& question) {
            EXPECT_EQ(question.text, L"Succeed to replace C:\\Old\\ with D:\\New\\.");
            return Answer(IDOK);
          }});
  // This is created before Run, so both picked folders exist when the dialog runs.
  fs::create_directories(Drive("C") / "Old");
  // Only the first table was picked; the folder changes in every table of the model.
  Run({inFolder});
  const COleDateTime end = COleDateTime::GetCurrentTime();
  EXPECT_EQ(StoredLink(inFolder).m_workbookPath, L"D:\\New\\Costs.xlsx");
  // The lower-case c:\old prefix still matches and is replaced by the new folder's own text. The
  // subfolder Sub is kept.
  EXPECT_EQ(StoredLink(below).m_workbookPath, L"D:\\New\\Sub\\Costs.xlsx");
  EXPECT_EQ(StoredLink(elsewhere).m_workbookPath, L"C:\\Other\\Costs.xlsx");
  for (std::uint64_t id : {inFolder, below, elsewhere}) {
    // The save time text keeps whole seconds.
    const double saved = StoredLink(id).m_lastSaveTime.m_dt;
    EXPECT_GE(saved, start.m_dt - 1.0 / 86400);
    EXPECT_LE(saved, end.m_dt + 1.0 / 86400);
  }
}

}  // namespace

namespace {

class LinkManWorkbookBrowseTest : public LinkManDlgTest {
 protected:
  // The ProjectWise folder is cleared before the base TearDown, so later tests do not see a folder
  // that a browse test set.
  void TearDown() override {
    SetProjectWiseFolder(L"");
    LinkManDlgTest::TearDown();
  }
  // Clicks the workbook's "..." and gives back what the workbook text then shows.
  std::wstring Browse(std::deque<tessarine::test::Step> answers) {
    std::wstring shown;
    // The dialog step goes first, so the given answers cover the questions asked while the browse
    // click runs.
    answers.push_front([&](const standin::Question&) {
      Click(D::IDC_BROWSE_WORKBOOK);
      shown = TextOf(D::IDC_WORKBOOK);
      return Close();
    });
    Script(std::move(answers));
    // Each call places a fresh table. The loop in the last test therefore runs the dialog over a
    // new table every time.
    Run({PlaceTable(MakeLink(L"C:\\Data\\Costs.xlsx"))});
    return shown;
  }
};

TEST_F(LinkManWorkbookBrowseTest, ADocumentChosenInProjectWiseBecomesTheWorkbookPath) {
  SetProjectWiseFolder(fs::path(TEST_PROJECTWISE_PATH).parent_path().wstring());
  const fs::path server = tessarine::test::SimHome() / "ProjectWise" / "Projects";
  fs::create_directories(server);
  // The document is written on the simulated ProjectWise server before the pick that names it.
  std::ofstream(server / "Costs.xlsx") << "workbook";
  const std::wstring shown = Browse({[](const standin::Question& question) {
    EXPECT_EQ(question.caption, L"Select a ProjectWise document");
    return Answer(IDOK, L"pw:Projects\\*Costs.xlsx");
  }});
  // The pw: path chosen in ProjectWise becomes the workbook text unchanged.
  EXPECT_EQ(shown, L"pw:Projects\\*Costs.xlsx");
}

TEST_F(LinkManWorkbookBrowseTest, WithoutADocumentFromProjectWiseTheFileDialogChooses) {
  fs::create_directories(Drive("C") / "Data");
  std::ofstream(Drive("C") / "Data" / "Chosen.xlsx") << "workbook";
  // The component cancelled, a named folder without its library, no component at all.
  for (const char* projectWise : {"component", "missing library", "none"}) {
    const std::string setting = projectWise;
    std::deque<tessarine::test::Step> answers;
    if (setting == "component") {
      SetProjectWiseFolder(fs::path(TEST_PROJECTWISE_PATH).parent_path().wstring());
      answers.push_back([](const standin::Question&) { return Answer(IDCANCEL); });
    } else if (setting == "missing library") {
      const fs::path empty = tessarine::test::SimHome() / "no-component";
      fs::create_directories(empty);
      SetProjectWiseFolder(empty.wstring());
      answers.push_back([empty](const standin::Question& question) {
        EXPECT_EQ(question.caption, L"Tessarine");
        EXPECT_EQ(question.text, L"Cannot find " + (empty / "TessarinePW.x64.dll").wstring() + L".");
        return Answer(IDOK);
      });
    } else {
      // The folder is cleared again here because earlier passes of the loop set it.
      SetProjectWiseFolder(L"");
    }
    answers.push_back([](const standin::Question& question) {
      EXPECT_EQ(question.kind, standin::QuestionKind::kFileDialog);
      EXPECT_EQ(question.caption, L"Open");
      return Answer(IDOK, L"C:\\Data\\Chosen.xlsx");
    });
    EXPECT_EQ(Browse(std::move(answers)), L"C:\\Data\\Chosen.xlsx") << setting;
  }
}

}  // namespace

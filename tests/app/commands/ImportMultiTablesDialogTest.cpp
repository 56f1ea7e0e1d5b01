// The Import Multiple Ranges dialog: the rows it opens with, Add, Remove, edits in place, and
// what Import and Cancel give the tool.

#include "ImportMultiTablesDialogFixture.h"

namespace tessarine::test {
namespace {

// Message for a row equal to one already listed; used by both the Add and the edit tests.
constexpr wchar_t kDuplicate[] =
    L"There is already an item with the same workbook, worksheet and range in the list.";

// Rows are stored as "workbook*worksheet*range" value names; Z, a and M are shown as a, M, Z, so
// the order ignores letter case ('M' comes before 'a' in code order).
TEST_F(ImportMultiTablesDialogTest, OpensWithTheRegistryRowsInWorkbookOrderAndImportGivesThemInThatOrder) {
  StoreRegistryRow(L"C:\\Plans\\Z.xlsx*Doors*A1:D10");
  StoreRegistryRow(L"C:\\Plans\\a.xlsx*Windows*");
  StoreRegistryRow(L"C:\\Plans\\M.xlsx*Rooms*B2:C3");
  // A row with no "*" has no worksheet: it is left out of the list but stays in the registry.
  StoreRegistryRow(L"C:\\Plans\\no-sheet.xlsx");
  // The one step runs once the dialog is up, so every check sees the initialised dialog.
  const INT_PTR result = Run({[this](const standin::Question& question) {
    EXPECT_EQ(question.caption, L"Import Multiple Ranges");
    ExpectApplicationIcons(m_dialog.m_hWnd);
    EXPECT_EQ(m_dialog.m_rangeList.GetColumnCount(), 3);
    EXPECT_EQ(m_dialog.m_rangeList.GetColumnWidth(0), 200);
    EXPECT_EQ(m_dialog.m_rangeList.GetColumnWidth(1), 120);
    EXPECT_EQ(m_dialog.m_rangeList.GetColumnWidth(2), 80);
    EXPECT_EQ(Shown(),
              (std::vector<std::wstring>{L"C:\\Plans\\a.xlsx*Windows*", L"C:\\Plans\\M.xlsx*Rooms*B2:C3",
                                         L"C:\\Plans\\Z.xlsx*Doors*A1:D10"}));
    // The user answers with the button's own label.
    const auto import = std::find_if(question.choices.begin(), question.choices.end(),
                                     [](const standin::Choice& choice) { return choice.label == L"Import"; });
    EXPECT_NE(import, question.choices.end());
    return Answer(IDOK);
  }});
  EXPECT_EQ(result, IDOK);
  // Links come in the shown order: links[0] is a.xlsx and links[2] is Z.xlsx.
  const std::vector<CXlsLinkInfo>& links = m_dialog.GetLinks();
  ASSERT_EQ(links.size(), 3u);
  EXPECT_EQ(links[0].m_workbookPath, L"C:\\Plans\\a.xlsx");
  EXPECT_EQ(links[0].m_worksheet, L"Windows");
  EXPECT_EQ(links[0].m_range, L"");
  EXPECT_EQ(links[2].m_workbookPath, L"C:\\Plans\\Z.xlsx");
  EXPECT_EQ(links[2].m_worksheet, L"Doors");
  EXPECT_EQ(links[2].m_range, L"A1:D10");
  // A link built from a row carries no element ids and a zero save time.
  EXPECT_TRUE(links[1].m_elementIds.empty());
  EXPECT_EQ(links[1].m_lastSaveTime.m_dt, 0.0);
  // Opening writes nothing: the row without a worksheet stays as it was.
  EXPECT_EQ(RegistryRows().size(), 4u);
}

TEST_F(ImportMultiTablesDialogTest, AnEmptyListImportsNothingAndCancelGivesNothing) {
  // With no rows, Import still returns IDOK and gives an empty vector.
  EXPECT_EQ(Run({[](const standin::Question&) { return Answer(IDOK); }}), IDOK);
  EXPECT_TRUE(m_dialog.GetLinks().empty());
  // A stored row makes the list non-empty, so Cancel is shown to give nothing even when there is
  // something to give.
  StoreRegistryRow(L"C:\\Plans\\a.xlsx*Windows*");
  CImportMultiTablesDialog cancelled;
  ::test::FunctionDriver driver([](const standin::Question&) { return Answer(IDCANCEL); });
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_TRUE(cancelled.GetLinks().empty());
}

TEST_F(ImportMultiTablesDialogTest, AddKeepsWorkbookOrderAndTheRegistryMirrorsEveryRow) {
  // Real files are created because Add refuses a workbook that cannot be found.
  const std::wstring z = Workbook("Z.xlsx");
  const std::wstring a = Workbook("a.xlsx");
  const std::wstring m = Workbook("M.xlsx");
  Run({[&](const standin::Question&) {
    Add(z, L"Sheet1", L"A1:B2");
    // An empty range is allowed; the stored row ends in "*".
    Add(a, L"Sheet1", L"");
    Add(m, L"Sheet1", L"C3");
    // The range is emptied for the next one; workbook and worksheet stay.
    EXPECT_TRUE(m_dialog.m_range.empty());
    // The blanks around " Sheet2 " are trimmed, so the row is a.xlsx*Sheet2*D4 and is no
    // duplicate.
    Add(a, L" Sheet2 ", L"D4");
    // The later a.xlsx row is placed beside the earlier one, ahead of M and Z, not at the end.
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{a + L"*Sheet1*", a + L"*Sheet2*D4", m + L"*Sheet1*C3",
                                                  z + L"*Sheet1*A1:B2"}));
    return Answer(IDCANCEL);
  }});
  // RegistryRows is a set, so this checks which rows are stored, not their order.
  EXPECT_EQ(RegistryRows(), (std::set<std::wstring>{a + L"*Sheet1*", a + L"*Sheet2*D4", m + L"*Sheet1*C3",
                                                    z + L"*Sheet1*A1:B2"}));
  // Cancel keeps what was added; the next opening shows it again.
  CImportMultiTablesDialog again;
  ::test::FunctionDriver driver([&](const standin::Question&) {
    // A second dialog reads the four rows back from the registry, with Z last by workbook order.
    EXPECT_EQ(again.m_rangeList.GetItemCount(), 4);
    EXPECT_EQ(again.m_rangeList.GetItemText(3, 0), z);
    return Answer(IDCANCEL);
  });
  again.DoModal();
}

TEST_F(ImportMultiTablesDialogTest, RowsTypedWithBlanksAroundThemAreStoredAsTheListReadsThemBack) {
  const std::wstring book = Workbook("Doors.xlsx");
  Run({[&](const standin::Question&) {
    // Leading spaces, a trailing tab and the blanks round worksheet and range are trimmed before
    // the row is shown and stored.
    Add(L"  " + book + L"\t", L" Sheet1 ", L" B2:C3  ");
    EXPECT_EQ(Shown(), std::vector<std::wstring>{book + L"*Sheet1*B2:C3"});
    return Answer(IDCANCEL);
  }});
  EXPECT_EQ(RegistryRows(), std::set<std::wstring>{book + L"*Sheet1*B2:C3"});
  // Opened again, the row is removed with its registry row.
  CImportMultiTablesDialog again;
  ::test::FunctionDriver driver([&](const standin::Question& question) {
    // The same function answers every question: the Remove confirmation gets Yes, and the dialog's
    // opening is where the row is selected and removed.
    if (question.text.find(L"Are you sure") != std::wstring::npos) return Answer(IDYES);
    const HWND list = ::GetDlgItem(again.m_hWnd, D::IDC_RANGE_LIST);
    standin::ClickList(list, standin::ListCellCenter(list, 0, 0), false);
    standin::ClickButton(::GetDlgItem(again.m_hWnd, D::IDC_REMOVE));
    EXPECT_EQ(again.m_rangeList.GetItemCount(), 0);
    return Answer(IDCANCEL);
  });
  again.DoModal();
  // Removing the list row also deleted its registry row.
  EXPECT_TRUE(RegistryRows().empty());
}

TEST_F(ImportMultiTablesDialogTest, AddRefusesWhatCannotBeStoredOrFound) {
  const std::wstring book = Workbook("Doors.xlsx");
  const std::wstring missing = (SimHome() / "Missing.xlsx").wstring();
  struct Case {
    std::wstring workbook;
    std::wstring worksheet;
    std::wstring range;
    std::wstring message;
  };
  // Each case is refused with its own message: a workbook holding "*" and a folder path are both
  // reported as not found, and a blank worksheet counts as invalid.
  const Case cases[] = {
      {missing, L"Sheet1", L"", L"Cannot find " + missing + L"."},
      {book + L"*", L"Sheet1", L"", L"Cannot find " + book + L"*."},
      {SimHome().wstring(), L"Sheet1", L"", L"Cannot find " + SimHome().wstring() + L"."},
      {book, L"   ", L"", L"Invalid worksheet."},
      {book, L"Sheet*1", L"", L"Invalid worksheet."},
      {book, L"Sheet1", L"A1*B2", L"Invalid Range."},
      {book, L"Sheet1", L"A1", kDuplicate},
  };
  // The first Add succeeds with "a1"; the last case, "A1", matches it ignoring case and is refused
  // as a duplicate.
  std::deque<Step> steps{[&](const standin::Question&) {
    Add(book, L"Sheet1", L"a1");
    for (const Case& c : cases) Add(c.workbook, c.worksheet, c.range);
    EXPECT_EQ(Shown(), std::vector<std::wstring>{book + L"*Sheet1*a1"});
    return Answer(IDCANCEL);
  }};
  // One Told step per case, in case order, since each refused Add raises one message box during
  // its click.
  for (const Case& c : cases) steps.push_back(Told(c.message));
  Run(std::move(steps));
  EXPECT_TRUE(AllStepsTaken());
  // Only the first Add reached the registry.
  EXPECT_EQ(RegistryRows(), std::set<std::wstring>{book + L"*Sheet1*a1"});
}

TEST_F(ImportMultiTablesDialogTest, RemoveAsksAndDeletesTheSelectedRowsWithTheirRegistryRows) {
  for (const wchar_t* row : {L"A.xlsx*S*", L"B.xlsx*S*", L"C.xlsx*S*", L"D.xlsx*S*"}) StoreRegistryRow(row);
  const auto confirm = [](int answer) {
    return [answer](const standin::Question& question) {
      EXPECT_EQ(question.text, L"Are you sure you want to remove the selected item(s) from the list?");
      EXPECT_EQ(question.caption, L"Norvo Tessarine");
      // Yes is the default, so pressing Enter would remove the rows.
      EXPECT_EQ(question.defaultId, IDYES);
      return Answer(answer);
    };
  };
  Run({[this](const standin::Question&) {
         // Selects rows 1 and 3 (B and D): a plain click and then a Ctrl+click.
         SelectRows({1, 3});
         // The confirm steps answer in order: this first Remove gets No, the second gets Yes.
         Click(D::IDC_REMOVE);  // answered No
         EXPECT_EQ(Rows(), 4);
         Click(D::IDC_REMOVE);  // answered Yes
         // B and D are gone; A and C keep their order.
         EXPECT_EQ(Shown(), (std::vector<std::wstring>{L"A.xlsx*S*", L"C.xlsx*S*"}));
         return Answer(IDCANCEL);
       },
       confirm(IDNO), confirm(IDYES)});
  EXPECT_TRUE(AllStepsTaken());
  EXPECT_EQ(RegistryRows(), (std::set<std::wstring>{L"A.xlsx*S*", L"C.xlsx*S*"}));
}

TEST_F(ImportMultiTablesDialogTest, AnEditedRowKeepsItsPlaceAndReplacesItsRegistryRow) {
  for (const wchar_t* row : {L"A.xlsx*S*A1", L"B.xlsx*S*B1", L"C.xlsx*S*C1"}) StoreRegistryRow(row);
  Run({[this](const standin::Question&) {
    // Z.xlsx would sort last, yet the edited row stays first.
    EditCell(0, 0, L"Z.xlsx");
    EditCell(1, 2, L"B2:B9");
    // A change of letter case alone is kept too.
    EditCell(2, 1, L"s");
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{L"Z.xlsx*S*A1", L"B.xlsx*S*B2:B9", L"C.xlsx*s*C1"}));
    return Answer(IDOK);
  }});
  EXPECT_EQ(RegistryRows(), (std::set<std::wstring>{L"Z.xlsx*S*A1", L"B.xlsx*S*B2:B9", L"C.xlsx*s*C1"}));
  // GetLinks reflects the edited text of each row.
  ASSERT_EQ(m_dialog.GetLinks().size(), 3u);
  EXPECT_EQ(m_dialog.GetLinks()[0].m_workbookPath, L"Z.xlsx");
}

TEST_F(ImportMultiTablesDialogTest, EditsThatCannotBeKeptPutTheOldTextBack) {
  for (const wchar_t* row : {L"A.xlsx*S*A1", L"B.xlsx*T*B1"}) StoreRegistryRow(row);
  struct Case {
    int row;
    int column;
    std::wstring text;
    std::wstring message;
  };
  const Case cases[] = {
      {1, 0, L"", L"Invalid workbook."},
      {1, 1, L"", L"Invalid worksheet."},
      // Stored rows are split at "*", so an edit may not hold one, as "Add" refuses it.
      {1, 0, L"B*.xlsx", L"Cannot find B*.xlsx."},
      {1, 1, L"Sheet*1", L"Invalid worksheet."},
      {1, 2, L"B1*", L"Invalid Range."},
  };
  std::deque<Step> steps{[&](const standin::Question&) {
    // Each refused edit raises one message, answered by the Told steps in case order.
    for (const Case& c : cases) EditCell(c.row, c.column, c.text);
    // Row 1 is unchanged after all five refused edits.
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{L"A.xlsx*S*A1", L"B.xlsx*T*B1"}));
    // Into a copy of the other row: all three cells get their old text back.
    EditCell(1, 0, L"a.XLSX");
    EditCell(1, 1, L"s");
    EditCell(1, 2, L"a1");
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{L"A.xlsx*S*A1", L"a.XLSX*s*B1"}));
    return Answer(IDCANCEL);
  }};
  for (const Case& c : cases) steps.push_back(Told(c.message));
  // Only the last range edit raises the duplicate message.
  steps.push_back(Told(kDuplicate));
  Run(std::move(steps));
  EXPECT_TRUE(AllStepsTaken());
  // The two kept edits replaced B.xlsx*T*B1 in the registry.
  EXPECT_EQ(RegistryRows(), (std::set<std::wstring>{L"A.xlsx*S*A1", L"a.XLSX*s*B1"}));
}

}  // namespace
}  // namespace tessarine::test

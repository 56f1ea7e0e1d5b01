// Modal dialogs answered by the user driver: data exchange both ways, values refused by
// validation, cancelling without a driver, buttons pressed by the driver, keys.

#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>

#include "DialogTestSupport.h"
#include "standin/DialogTemplates.h"
#include "standin/UserActions.h"

namespace {

// SetUp registers the template under this id, and the control ids below are that template's
// entries. kHelpCommand is a command id that no control has.
constexpr UINT kTemplateId = 9201;
constexpr int kNameId = 1001;
constexpr int kCountId = 1002;
constexpr int kScaleId = 1003;
constexpr int kBoldId = 1004;
constexpr int kLeftId = 1005;
constexpr int kCentreId = 1006;
constexpr int kRightId = 1007;
constexpr int kFontId = 1008;
constexpr int kUnitsId = 1009;
constexpr int kBrowseId = 1010;
constexpr int kHelpCommand = 9;

// The members hold starting values that DoDataExchange writes into the controls when the dialog
// opens. When OK is accepted, DoDataExchange reads them back, checked by the DDV ranges.
class CSettingsDialog : public CDialog {
 public:
  CSettingsDialog() : CDialog(kTemplateId) {}

  std::wstring m_name = L"Table";
  int m_count = 3;
  double m_scale = 1.5;
  int m_bold = BST_CHECKED;
  // This is an index within the radio group that starts at kLeftId, so 1 selects kCentreId.
  int m_alignment = 1;
  // This is an index into the font combo's list. 1 is the second font that CSettingsWithItems
  // adds.
  int m_font = 1;
  std::wstring m_units = L"mm";
  int m_browsed = 0;
  int m_helped = 0;
  CComboBox m_fontCombo;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    // DDX_Control binds m_fontCombo to its control on the first exchange. The test later checks
    // that its handle is cleared once the dialog closes.
    DDX_Control(pDX, kFontId, m_fontCombo);
    DDX_Text(pDX, kNameId, m_name);
    DDX_Text(pDX, kCountId, m_count);
    // Each DDV call follows the DDX of the same member. When saving, a value out of range fails
    // the exchange, which keeps the dialog open with that control focused.
    DDV_MinMaxInt(pDX, m_count, 1, 10);
    DDX_Text(pDX, kScaleId, m_scale);
    DDV_MinMaxDouble(pDX, m_scale, 0.25, 4.0);
    DDX_Check(pDX, kBoldId, m_bold);
    // DDX_Radio reads buttons from kLeftId up to the next WS_GROUP control, which is why the font
    // combo carries WS_GROUP in the template.
    DDX_Radio(pDX, kLeftId, m_alignment);
    DDX_CBIndex(pDX, kFontId, m_font);
    // DDX_CBString works on the drop-down's edit text, so a typed value that is not in the list,
    // such as "inch", is kept.
    DDX_CBString(pDX, kUnitsId, m_units);
  }

  afx_msg void OnBrowse() { ++m_browsed; }
  afx_msg void OnHelp() { ++m_helped; }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSettingsDialog, CDialog)
ON_BN_CLICKED(kBrowseId, &CSettingsDialog::OnBrowse)
ON_COMMAND(kHelpCommand, &CSettingsDialog::OnHelp)
END_MESSAGE_MAP()

class ModalDialogTest : public ::testing::Test {
 protected:
  // The transcript is cleared so each test checks only its own lines, and then the template every
  // test here opens is registered.
  void SetUp() override {
    standin::TranscriptClear();
    standin::DialogTemplate dialogTemplate{L"Settings", {}};
    dialogTemplate.controls = {
        {IDOK, L"Button", L"OK", BS_DEFPUSHBUTTON, {}},
        {IDCANCEL, L"Button", L"Cancel", BS_PUSHBUTTON, {}},
        {kNameId, L"Edit", L"", ES_AUTOHSCROLL, {}},
        {kCountId, L"Edit", L"", ES_AUTOHSCROLL, {}},
        {kScaleId, L"Edit", L"", ES_AUTOHSCROLL, {}},
        {kBoldId, L"Button", L"Bold", BS_AUTOCHECKBOX, {}},
        {kLeftId, L"Button", L"Left", BS_AUTORADIOBUTTON | WS_GROUP, {}},
        {kCentreId, L"Button", L"Centre", BS_AUTORADIOBUTTON, {}},
        {kRightId, L"Button", L"Right", BS_AUTORADIOBUTTON, {}},
        {kFontId, L"ComboBox", L"", CBS_DROPDOWNLIST | WS_GROUP, {}},
        {kUnitsId, L"ComboBox", L"", CBS_DROPDOWN, {}},
        {kBrowseId, L"Button", L"Browse...", BS_PUSHBUTTON, {}},
    };
    standin::RegisterDialogTemplate(AfxGetResourceHandle(), kTemplateId, dialogTemplate);
  }
};

// The combos get their items before the members go into them, as product dialogs do.
class CSettingsWithItems : public CSettingsDialog {
 protected:
  // The combos are filled before the base runs the first exchange, because DDX_CBIndex with index
  // 1 needs at least two items. The units combo is bound only for filling, since DoDataExchange
  // has no member for it.
  BOOL OnInitDialog() override {
    m_fontCombo.SubclassDlgItem(kFontId, this);
    for (const wchar_t* font : {L"Arial", L"Calibri", L"Courier New"}) m_fontCombo.AddString(font);
    CComboBox units;
    units.SubclassDlgItem(kUnitsId, this);
    for (const wchar_t* unit : {L"mm", L"m", L"ft"}) units.AddString(unit);
    // Letting go of the handle before the local CComboBox is destroyed leaves the control in the
    // dialog.
    units.UnsubclassWindow();
    return CSettingsDialog::OnInitDialog();
  }
};

std::wstring TextOf(CWnd* control) {
  std::wstring text;
  control->GetWindowText(text);
  return text;
}

TEST_F(ModalDialogTest, DriverSeesTheMembersInTheControlsAndItsValuesComeBackOnOk) {
  CSettingsWithItems dialog;
  // The driver runs while the dialog is shown. It checks that the controls hold the members,
  // changes each one as a user would, and then answers OK.
  test::FunctionDriver driver([&](const standin::Question& question) {
    EXPECT_EQ(question.kind, standin::QuestionKind::kDialog);
    EXPECT_EQ(question.caption, L"Settings");
    CWnd* shown = test::AskingDialog();
    EXPECT_EQ(shown, &dialog);
    EXPECT_EQ(TextOf(shown->GetDlgItem(kNameId)), L"Table");
    EXPECT_EQ(TextOf(shown->GetDlgItem(kCountId)), L"3");
    EXPECT_EQ(TextOf(shown->GetDlgItem(kScaleId)), L"1.5");
    EXPECT_EQ(shown->IsDlgButtonChecked(kBoldId), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(shown->GetCheckedRadioButton(kLeftId, kRightId), kCentreId);
    EXPECT_EQ(TextOf(shown->GetDlgItem(kFontId)), L"Calibri");
    EXPECT_EQ(TextOf(shown->GetDlgItem(kUnitsId)), L"mm");

    standin::TypeText(shown->GetDlgItem(kNameId)->m_hWnd, L"Summary");
    standin::TypeText(shown->GetDlgItem(kCountId)->m_hWnd, L" 7 ");
    standin::TypeText(shown->GetDlgItem(kScaleId)->m_hWnd, L"0.5");
    standin::ClickButton(shown->GetDlgItem(kBoldId)->m_hWnd);
    standin::ClickButton(shown->GetDlgItem(kRightId)->m_hWnd);
    // Index 2 is "Courier New", which comes back as m_font 2.
    standin::SelectItem(shown->GetDlgItem(kFontId)->m_hWnd, 2);
    standin::TypeText(shown->GetDlgItem(kUnitsId)->m_hWnd, L"inch");
    return standin::Answer{IDOK, L""};
  });

  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_name, L"Summary");
  EXPECT_EQ(dialog.m_count, 7);
  EXPECT_DOUBLE_EQ(dialog.m_scale, 0.5);
  EXPECT_EQ(dialog.m_bold, BST_UNCHECKED);
  EXPECT_EQ(dialog.m_alignment, 2);
  EXPECT_EQ(dialog.m_font, 2);
  EXPECT_EQ(dialog.m_units, L"inch");
  // After DoModal, both the dialog and the bound combo have let go of their windows.
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  EXPECT_EQ(dialog.m_fontCombo.m_hWnd, nullptr);
  EXPECT_TRUE(test::TranscriptHasLine(L"Dialog: Settings"));
  EXPECT_TRUE(test::TranscriptHasLine(L"Dialog: [OK]"));
}

// Each case types one refused value, so the first OK brings up an error message box, which the
// driver answers. The second round types 2, which passes, and that OK closes the dialog.
TEST_F(ModalDialogTest, RefusedValueKeepsTheDialogOpenAndTellsTheUser) {
  struct Case {
    int control;
    const wchar_t* typed;
    const wchar_t* message;
  };
  const Case cases[] = {
      {kCountId, L"11", L"Please enter an integer between 1 and 10."},
      {kCountId, L"0", L"Please enter an integer between 1 and 10."},
      {kCountId, L"2x", L"Please enter an integer."},
      {kCountId, L"", L"Please enter an integer."},
      {kCountId, L"99999999999", L"Please enter an integer."},
      {kScaleId, L"4.5", L"Please enter a number between 0.25 and 4."},
      {kScaleId, L"abc", L"Please enter a number."},
  };
  for (const Case& testCase : cases) {
    standin::TranscriptClear();
    CSettingsWithItems dialog;
    int round = 0;
    test::FunctionDriver driver([&](const standin::Question& question) -> standin::Answer {
      if (question.kind == standin::QuestionKind::kMessageBox) return {IDOK, L""};
      CWnd* shown = test::AskingDialog();
      if (++round == 1) {
        standin::TypeText(shown->GetDlgItem(testCase.control)->m_hWnd, testCase.typed);
        return {IDOK, L""};
      }
      // Still open after the refused OK: the refused control has the focus.
      EXPECT_EQ(CWnd::GetFocus(), shown->GetDlgItem(testCase.control)) << testCase.typed;
      standin::TypeText(shown->GetDlgItem(testCase.control)->m_hWnd, L"2");
      return {IDOK, L""};
    });
    EXPECT_EQ(dialog.DoModal(), IDOK) << testCase.typed;
    EXPECT_EQ(round, 2) << testCase.typed;
    EXPECT_TRUE(test::TranscriptHasLine(std::wstring(L"MessageBox: Error: ") + testCase.message))
        << testCase.typed;
    if (testCase.control == kCountId)
      EXPECT_EQ(dialog.m_count, 2);
    else
      EXPECT_DOUBLE_EQ(dialog.m_scale, 2.0);
  }
}

// With no driver installed, DoModal answers Cancel. The controls' values never go back into the
// members, and the transcript holds just the caption and [Cancel].
TEST_F(ModalDialogTest, WithoutDriverTheDialogIsCancelledAndTheMembersKept) {
  CSettingsWithItems dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.m_name, L"Table");
  EXPECT_EQ(dialog.m_count, 3);
  EXPECT_EQ(standin::TranscriptLines(),
            (std::vector<std::wstring>{L"Dialog: Settings", L"Dialog: [Cancel]"}));
}

// Cancel skips the saving exchange, so the typed text never reaches m_name.
TEST_F(ModalDialogTest, CancelLeavesTheMembersAsTheyWere) {
  CSettingsWithItems dialog;
  test::FunctionDriver driver([&](const standin::Question&) {
    standin::TypeText(test::AskingDialog()->GetDlgItem(kNameId)->m_hWnd, L"Changed");
    return standin::Answer{IDCANCEL, L""};
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.m_name, L"Table");
}

TEST_F(ModalDialogTest, DriverPressesButtonsAndGivesCommandsThenEndsTheDialog) {
  CSettingsWithItems dialog;
  // kBrowseId and kHelpCommand do not end the dialog. Each reaches its handler, and the driver is
  // asked again until IDOK ends the dialog on the fourth round.
  const int answers[] = {kBrowseId, kHelpCommand, kBrowseId, IDOK};
  std::size_t round = 0;
  test::FunctionDriver driver([&](const standin::Question&) {
    return standin::Answer{answers[round++], L""};
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(round, 4u);
  EXPECT_EQ(dialog.m_browsed, 2);
  EXPECT_EQ(dialog.m_helped, 1);
  EXPECT_TRUE(test::TranscriptHasLine(L"Dialog: [control 1010]"));
  EXPECT_TRUE(test::TranscriptHasLine(L"Dialog: [command 9]"));
}

// An id that is neither a control nor a handled command cancels the dialog instead of asking
// again.
TEST_F(ModalDialogTest, AnswerNamingNoControlCancels) {
  CSettingsWithItems dialog;
  test::FunctionDriver driver([](const standin::Question&) { return standin::Answer{4242, L""}; });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(test::TranscriptHasLine(
      L"Dialog: the user driver answered 4242, which the dialog does not have; it is cancelled"));
}

// The driver types 100 every round, so every OK is refused. After repeated refusals the dialog is
// cancelled, with a transcript line saying so.
TEST_F(ModalDialogTest, DriverThatKeepsAnsweringARefusedOkEndsCancelled) {
  CSettingsWithItems dialog;
  test::FunctionDriver driver([](const standin::Question& question) -> standin::Answer {
    if (question.kind == standin::QuestionKind::kMessageBox) return {IDOK, L""};
    standin::TypeText(test::AskingDialog()->GetDlgItem(kCountId)->m_hWnd, L"100");
    return {IDOK, L""};
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(test::TranscriptHasLine(L"Dialog: Settings: the dialog does not close; it is cancelled"));
}

// Enter reaches the default button, IDOK, and Escape reaches IDCANCEL. The key alone ends the
// dialog, so the driver's own answer decides nothing, and exactly one question is asked.
TEST_F(ModalDialogTest, EnterPressesOkAndEscapeCancels) {
  struct Case {
    UINT key;
    INT_PTR result;
  };
  for (const Case& testCase : {Case{VK_RETURN, IDOK}, Case{VK_ESCAPE, IDCANCEL}}) {
    CSettingsWithItems dialog;
    test::FunctionDriver driver([&](const standin::Question&) {
      standin::PressKey(test::AskingDialog()->GetDlgItem(kNameId)->m_hWnd, testCase.key);
      // The dialog is the foreground window while the driver runs.
      EXPECT_EQ(dialog.m_hWnd, GetForegroundWindow());
      return standin::Answer{IDCANCEL, L""};
    });
    EXPECT_EQ(dialog.DoModal(), testCase.result);
    EXPECT_EQ(driver.Questions().size(), 1u);
  }
}

// The choices are OK and Cancel under their standard labels, followed by the template's own IDOK
// button under its label &Import.
TEST_F(ModalDialogTest, OkAndCancelButtonsWithTheirOwnLabelsAreOfferedByThoseToo) {
  standin::RegisterDialogTemplate(AfxGetResourceHandle(), 9297,
                                  {L"Ranges",
                                   {{IDOK, L"Button", L"&Import", BS_DEFPUSHBUTTON, {}},
                                    {IDCANCEL, L"Button", L"Cancel", BS_PUSHBUTTON, {}}}});
  CDialog dialog(9297);
  test::FunctionDriver driver([](const standin::Question& question) {
    std::vector<std::pair<int, std::wstring>> choices;
    for (const standin::Choice& choice : question.choices) choices.emplace_back(choice.id, choice.label);
    EXPECT_EQ(choices, (std::vector<std::pair<int, std::wstring>>{
                           {IDOK, L"OK"}, {IDCANCEL, L"Cancel"}, {IDOK, L"&Import"}}));
    return standin::Answer{IDOK, L""};
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
}

// A template id with nothing registered makes DoModal return -1 without asking the driver.
TEST_F(ModalDialogTest, MissingTemplateGivesMinusOne) {
  CDialog dialog(9299);
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_TRUE(test::TranscriptHasLine(L"Dialog: there is no dialog template 9299"));
}

TEST_F(ModalDialogTest, ATemplateNoDialogCanHaveFailsTheDialog) {
  // The control's first and third coordinates are the smallest and largest int, which the dialog
  // refuses to lay out.
  standin::RegisterDialogTemplate(AfxGetResourceHandle(), 9296,
                                  {L"Huge", {{5, L"Button", L"", 0, {-2147483647 - 1, 0, 2147483647, 10}}}});
  CDialog dialog(9296);
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_TRUE(test::TranscriptHasLine(
      L"Dialog: dialog template 9296 holds a position, size or font size no dialog can have"));
}

TEST_F(ModalDialogTest, UnknownControlClassFailsTheDialog) {
  // A control class that no window class answers to makes DoModal fail with -1.
  standin::RegisterDialogTemplate(AfxGetResourceHandle(), 9298, {L"Odd", {{5, L"NoSuchClass", L"", 0, {}}}});
  CDialog dialog(9298);
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_TRUE(test::TranscriptHasLine(
      L"Dialog: dialog template 9298 names an unknown control class \"NoSuchClass\""));
}

}  // namespace

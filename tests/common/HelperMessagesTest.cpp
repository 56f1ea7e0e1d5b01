// The helpers both deliverables compile tell the user through one route: a message box exactly as
// they always showed it (text, caption, buttons and icon), or the reporter a deliverable sets.

#include "common/HelperMessages.h"

#include <afxwin.h>
#include <gtest/gtest.h>
#include <standin/UserDriver.h>

#include <functional>
#include <vector>

#include "common/CUtiFunc.h"
#include "common/CellAddress.h"
#include "support/MessageBoxRecorder.h"

namespace {

// The CWinApp is named with this, so messages with the Application caption show it as the box
// caption.
constexpr wchar_t kAppName[] = L"Helper Messages Test";

// Keep is handed over as a plain function with no context, so it collects into this global, which
// SetUp clears.
std::vector<HelperMessage> g_reported;

void Keep(const HelperMessage& message) {
  g_reported.push_back(message);
}

class HelperMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clearing the reporter in both SetUp and TearDown keeps a reporter left by one test from
    // diverting another test's messages.
    SetHelperMessageReporter(nullptr);
    g_reported.clear();
    ASSERT_TRUE(m_parent.Create(nullptr, L"Page", WS_POPUP, RECT{0, 0, 300, 200}, nullptr, 0));
    ASSERT_TRUE(m_combo.Create(WS_CHILD | CBS_DROPDOWN, RECT{0, 0, 100, 20}, &m_parent, 248));
  }
  void TearDown() override { SetHelperMessageReporter(nullptr); }

  CWinApp m_app{kAppName};
  CWnd m_parent;
  CComboBox m_combo;
};

// What each helper tells, and the box it has always been shown in.
struct HelperCase {
  const char* helper;
  std::function<void(CComboBox&)> act;
  const wchar_t* text;
  HelperCaption caption;
  const wchar_t* boxCaption;
};

// Each case gives the caption kind a reporter receives and the caption the box shows: System
// appears as "Error", and Application appears as the application name.
const HelperCase kCases[] = {
    {"cell address of row 0", [](CComboBox&) { MakeCellAddress(0, 4); },
     L"The row index and column index should be a positive number.", HelperCaption::System,
     // The caption Windows gives a message box that names none.
     L"Error"},
    {"cell address of column -1", [](CComboBox&) { MakeCellAddress(3, -1); },
     L"The row index and column index should be a positive number.", HelperCaption::System, L"Error"},
    {"layer name with a forbidden character",
     [](CComboBox& combo) {
       combo.SetWindowText(L"Borders|1");
       std::wstring name;
       CUtiFunc::CheckLayerName(combo, name);
     },
     L"Invalid characters in layer name.\n\nThe following characters are not valid in layer names:\n"
     L"<>/\":?*|,=`",
     HelperCaption::Application, kAppName},
};

TEST_F(HelperMessagesTest, WithoutAReporterEachHelperShowsItsOwnMessageBox) {
  for (const HelperCase& c : kCases) {
    SCOPED_TRACE(c.helper);
    tessarine::test::MessageBoxRecorder recorder;
    c.act(m_combo);
    // Each helper must show exactly one box per call.
    ASSERT_EQ(recorder.boxes.size(), 1u);
    const standin::Question& box = recorder.boxes[0];
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(box.caption, c.boxCaption);
    // OK alone, no icon.
    EXPECT_EQ(box.style, 0u);
    ASSERT_EQ(box.choices.size(), 1u);
    EXPECT_EQ(box.choices[0].id, IDOK);
  }
}

TEST_F(HelperMessagesTest, AReporterReceivesEachMessageInsteadOfTheBoxUntilItIsCleared) {
  SetHelperMessageReporter(Keep);
  EXPECT_EQ(GetHelperMessageReporter(), &Keep);
  for (const HelperCase& c : kCases) {
    SCOPED_TRACE(c.helper);
    g_reported.clear();
    tessarine::test::MessageBoxRecorder recorder;
    c.act(m_combo);
    EXPECT_TRUE(recorder.boxes.empty());
    ASSERT_EQ(g_reported.size(), 1u);
    EXPECT_EQ(g_reported[0].text, c.text);
    EXPECT_EQ(g_reported[0].caption, c.caption);
    // The reporter gets MB_OK, which is 0, matching the box style of 0 checked when no reporter is
    // set.
    EXPECT_EQ(g_reported[0].style, static_cast<UINT>(MB_OK));
  }

  // Once the reporter is cleared, the same helper shows its box again and nothing reaches Keep.
  SetHelperMessageReporter(nullptr);
  g_reported.clear();
  tessarine::test::MessageBoxRecorder recorder;
  kCases[0].act(m_combo);
  EXPECT_TRUE(g_reported.empty());
  EXPECT_EQ(recorder.boxes.size(), 1u);
}

TEST_F(HelperMessagesTest, TheBoxTakesTheStyleItIsGiven) {
  tessarine::test::MessageBoxRecorder recorder;
  // The style passes through unchanged, and MB_YESNO gives the box two choices.
  ShowHelperMessageBox({L"Proceed?", HelperCaption::System, MB_YESNO | MB_ICONWARNING});
  ASSERT_EQ(recorder.boxes.size(), 1u);
  EXPECT_EQ(recorder.boxes[0].style, static_cast<unsigned>(MB_YESNO | MB_ICONWARNING));
  EXPECT_EQ(recorder.boxes[0].choices.size(), 2u);
}

}  // namespace

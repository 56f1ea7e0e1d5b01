// The add-in routes the shared helpers' messages through its own messages, and users see the same
// box as ever: the helper's text, its caption (none of its own, or the add-in's name) and OK.

#include <afxwin.h>
#include <gtest/gtest.h>
#include <standin/UserDriver.h>

#include <vector>

#include "addin/export/AddinMessages.h"
#include "addin/export/ConditionalFormats.h"
#include "support/MessageBoxRecorder.h"

namespace {

TEST(AddinHelperMessageRouteTest, TheAddinsRouteShowsEachHelperMessageInItsUsualBox) {
  CWinApp app(L"Route Test Add-in");
  SetHelperMessageReporter(addin_messages::ShowHelperMessage);
  tessarine::test::MessageBoxRecorder recorder;
  // A conditional format's reference that falls off the sheet.
  EXPECT_EQ(TranslateReference(L"A1", 2, 3, 5, 1), L"$C$2");
  addin_messages::ShowHelperMessage({L"Invalid characters in layer name.", HelperCaption::Application});
  SetHelperMessageReporter(nullptr);

  ASSERT_EQ(recorder.boxes.size(), 2u);
  EXPECT_EQ(recorder.boxes[0].text, L"Failed to get the absolute address: 2, 3.");
  EXPECT_EQ(recorder.boxes[0].caption, L"Error");
  EXPECT_EQ(recorder.boxes[1].text, L"Invalid characters in layer name.");
  EXPECT_EQ(recorder.boxes[1].caption, L"Route Test Add-in");
  for (const standin::Question& box : recorder.boxes) EXPECT_EQ(box.style, static_cast<unsigned>(MB_OK));
}

}  // namespace

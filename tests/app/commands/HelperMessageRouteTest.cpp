// Once MicroStation has started the application, the shared helpers' messages go through the
// application's messages, and users see the same box as ever.

#include <gtest/gtest.h>
#include <standin/UserDriver.h>

#include <vector>

#include "Mstn/SystemCallback.h"
#include "app/commands/CommandHandlers.h"
#include "app/model/fonts/PrepareFontMap.h"
#include "app/session/UserMessages.h"
#include "common/CellAddress.h"
#include "common/HelperMessages.h"
#include "support/MessageBoxRecorder.h"

namespace {

TEST(HelperMessageRouteTest, StartingTheApplicationRoutesTheHelpersThroughItsMessages) {
  using Bentley::MstnPlatform::SystemCallback;
  // What starting sets up is put back afterwards for the tests that follow.
  const auto newDesignFile = SystemCallback::SetNewDesignFileFunction(nullptr);
  const FontMapDialogHook fontMapDialog = SetFontMapDialogHook(nullptr);
  SetHelperMessageReporter(nullptr);
  ASSERT_EQ(InitTessarine(), 1);
  EXPECT_EQ(GetHelperMessageReporter(), &ShowHelperMessage);

  tessarine::test::MessageBoxRecorder recorder;
  EXPECT_EQ(MakeCellAddress(0, 2), L"");
  ASSERT_EQ(recorder.boxes.size(), 1u);
  EXPECT_EQ(recorder.boxes[0].text, L"The row index and column index should be a positive number.");
  EXPECT_EQ(recorder.boxes[0].caption, L"Error");
  EXPECT_EQ(recorder.boxes[0].style, static_cast<unsigned>(MB_OK));

  SetHelperMessageReporter(nullptr);
  SystemCallback::SetNewDesignFileFunction(newDesignFile);
  SetFontMapDialogHook(fontMapDialog);
}

}  // namespace

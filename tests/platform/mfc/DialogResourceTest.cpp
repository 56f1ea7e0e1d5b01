// Dialog resources as modules carry them: numbers the binary template cannot hold refuse the
// resource, and nothing computed from a template overflows.

#include <gtest/gtest.h>

#include <string>

#include "../../../platform/mfc/src/windows/DialogResource.h"

namespace {

using afxstandin::ParseDialogResource;

TEST(DialogResourceTest, TheLargestNumbersATemplateHoldsAreRead) {
  const auto dialog = ParseDialogResource(
      "FONT 65535 \"Segoe UI\"\n"
      "CONTROL 65535 Button \"A\" 32767 -32768 32767 32767 FFFFFFFF\n"
      "CONTROL -1 Static \"B\" -32768 32767 -32768 -32768\n");
  ASSERT_TRUE(dialog.has_value());
  EXPECT_EQ(dialog->fontPointSize, 65535);
  ASSERT_EQ(dialog->controls.size(), 2u);
  // An id is accepted anywhere from -32768 to 65535.
  EXPECT_EQ(dialog->controls[0].id, 65535);
  EXPECT_EQ(dialog->controls[0].style, 0xFFFFFFFFu);
  EXPECT_EQ(dialog->controls[0].rect.left, 32767);
  EXPECT_EQ(dialog->controls[0].rect.right, 65534);
  EXPECT_EQ(dialog->controls[0].rect.bottom, -1);
  EXPECT_EQ(dialog->controls[1].id, -1);
  EXPECT_EQ(dialog->controls[1].rect.right, -65536);
}

TEST(DialogResourceTest, NumbersBeyondTheTemplateRefuseTheResource) {
  // Each resource is refused for one field. Font sizes must lie in 0 to 65535, and ids in -32768
  // to 65535. Coordinates and extents must each fit 16 signed bits. A style of 100000000, read as
  // hex, needs 33 bits, and a negative style is refused.
  const char* resources[] = {
      "FONT 65536 \"Segoe UI\"",
      "FONT 2147483647 \"Segoe UI\"",
      "FONT -1 \"Segoe UI\"",
      "CONTROL 65536 Button \"A\" 0 0 10 10",
      "CONTROL -32769 Button \"A\" 0 0 10 10",
      "CONTROL 1 Button \"A\" 9223372036854775807 0 9223372036854775807 10",
      "CONTROL 1 Button \"A\" 32768 0 10 10",
      "CONTROL 1 Button \"A\" 0 -32769 10 10",
      "CONTROL 1 Button \"A\" 0 0 32768 10",
      "CONTROL 1 Button \"A\" 0 0 10 -9223372036854775807",
      "CONTROL 1 Button \"A\" 0 0 10 10 100000000",
      "CONTROL 1 Button \"A\" 0 0 10 10 -1",
  };
  for (const char* resource : resources) {
    SCOPED_TRACE(resource);
    EXPECT_FALSE(ParseDialogResource(resource).has_value());
  }
}

TEST(DialogResourceTest, ATemplateMadeInCodeIsHeldToTheSameForm) {
  const struct {
    const char* name;
    RECT rect;
    int fontPointSize;
    bool fits;
  } cases[] = {
      {"ordinary", {7, 7, 57, 21}, 8, true},
      {"largest", {32767, -32768, 65534, -1}, 65535, true},
      {"width beyond int", {-2147483647 - 1, 0, 2147483647, 10}, 8, false},
      {"height beyond int", {0, 2147483647, 10, -2147483647 - 1}, 8, false},
      {"width beyond 16 bits", {0, 0, 32768, 10}, 8, false},
      {"left beyond 16 bits", {40000, 0, 40010, 10}, 8, false},
      {"font size beyond 16 bits", {0, 0, 10, 10}, 2147483647, false},
      {"negative font size", {0, 0, 10, 10}, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    standin::DialogTemplate dialog;
    dialog.fontPointSize = c.fontPointSize;
    // The control gets id 1 and style 0, so only the rect and the font size decide the result.
    dialog.controls.push_back({1, L"Button", L"A", 0, c.rect});
    EXPECT_EQ(afxstandin::FitsDialogTemplateForm(dialog), c.fits);
  }
}

}  // namespace

// Texts drawn in the order they are seen and with the faces that measured them: right-to-left
// runs whole and in their place on the line, characters a face lacks named with the face that has
// them.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "TextLinePicture.h"

namespace tessarine::test {
namespace {

using namespace Bentley;
using namespace Bentley::DgnPlatform;

// The texts of a picture as they come, those read from the right marked "rtl:".
std::vector<std::string> Shown(std::string const& svg) {
  std::vector<std::string> shown;
  std::regex text("<text([^>]*)>([^<]*)</text>");
  for (auto at = std::sregex_iterator(svg.begin(), svg.end(), text); at != std::sregex_iterator(); ++at)
    shown.push_back(((*at)[1].str().find("direction=\"rtl\"") != std::string::npos ? "rtl:" : "") +
                    (*at)[2].str());
  return shown;
}

// A run read from the right is one text, in the order it is read, with its direction, centred in
// the advances measured for it and stretched to them: the viewer lays it out from the right and
// joins and shapes its letters, their marks on them.
TEST(TextDirectionRenderTest, RightToLeftRunIsOneTextCentredInItsMeasuredWidth) {
  struct Case {
    std::wstring text;
    std::string shown;
    double length;  // 100 times the advances over the font width
  };
  // Liberation Sans has no Hebrew or Arabic: DejaVu Sans measures them. Its advances: ש 1451,
  // ל 1164, ו 558, ם 1359; م 1268, ر 989, the marks fatha and sukun 0; the font width is 1467.
  for (Case const& c : {Case{L"\u05e9\u05dc\u05d5\u05dd", "\u05e9\u05dc\u05d5\u05dd", 100 * 4532 / 1467.0},
                        Case{L"\u0645\u064e\u0631\u0652", "\u0645\u064e\u0631\u0652", 100 * 2257 / 1467.0}}) {
    std::string svg = TextLinePicture({c.text}, DPoint2d::From(10, 10));
    EXPECT_EQ(Shown(svg), std::vector<std::string>{"rtl:" + c.shown}) << svg;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(
        svg, match,
        std::regex("<text x=\"([0-9.]+)\" textLength=\"([0-9.]+)\" lengthAdjust="
                   "\"spacingAndGlyphs\" direction=\"rtl\" unicode-bidi=\"bidi-override\"")))
        << svg;
    EXPECT_NEAR(std::stod(match[2]), c.length, 0.005);
    EXPECT_NEAR(std::stod(match[1]), c.length / 2, 0.005);
  }
}

// Runs are seen in the order the bidirectional algorithm gives the line, whichever pieces they
// lie in. Left to right, a line of an English word, a Hebrew word and a number shows the word, the
// number, then the Hebrew read from the right (the blank after it with it); a line that starts
// in Arabic reads from the right throughout, its number left to right, its brackets turned.
TEST(TextDirectionRenderTest, LineShowsItsRunsInTheOrderTheyAreSeen) {
  struct Case {
    std::vector<std::wstring> pieces;
    std::vector<std::string> shown;
  };
  std::string const shalom = "\u05e9\u05dc\u05d5\u05dd", olam = "\u05e2\u05d5\u05dc\u05dd",
                    value = "\u0642\u064a\u0645\u0629";
  for (Case const& c : {
           Case{{L"abc \u05e9\u05dc\u05d5\u05dd 123"}, {"a", "b", "c", "1", "2", "3", "rtl:" + shalom + " "}},
           Case{{L"abc ", L"\u05e9\u05dc\u05d5\u05dd ", L"123"},
                {"a", "b", "c", "1", "2", "3", "rtl:" + shalom + " "}},
           // One run across two pieces: the later piece is seen first.
           Case{{L"\u05e9\u05dc\u05d5\u05dd", L" \u05e2\u05d5\u05dc\u05dd"},
                {"rtl: " + olam, "rtl:" + shalom}},
           Case{{L"(\u0642\u064a\u0645\u0629 42)"}, {"rtl:)", "4", "2", "rtl:(" + value + " "}},
           Case{{L"(", L"\u0642\u064a\u0645\u0629 ", L"42)"},
                {"rtl:)", "4", "2", "rtl:" + value + " ", "rtl:("}},
       }) {
    std::string svg = TextLinePicture(c.pieces, DPoint2d::From(10, 10));
    EXPECT_EQ(Shown(svg), c.shown) << svg;
  }
}

// A line read from the left: each segment starts where the previous one ends, in the order seen.
TEST(TextDirectionRenderTest, RunsFollowOneAnotherByTheirMeasuredWidths) {
  // "abc " is 1139 + 1139 + 1024 + 569 = 3871 units, "123" 3 × 1139 = 3417: the number starts 3871
  // units after the line, the Hebrew 7288.
  std::string svg = TextLinePicture({L"abc \u05e9\u05dc\u05d5\u05dd 123"}, DPoint2d::From(10, 10));
  std::vector<double> starts, scales;
  std::regex matrix("<g transform=\"matrix\\(([-0-9.e]+) [^ ]+ [^ ]+ [^ ]+ ([-0-9.]+) ");
  for (auto at = std::sregex_iterator(svg.begin(), svg.end(), matrix); at != std::sregex_iterator(); ++at) {
    scales.push_back(std::stod((*at)[1].str()));
    starts.push_back(std::stod((*at)[2].str()));
  }
  ASSERT_EQ(starts.size(), 3u) << svg;
  double pixelsPerUnit = scales[0] * 100 / 1467;
  EXPECT_NEAR(starts[1] - starts[0], 3871 * pixelsPerUnit, 0.02);
  EXPECT_NEAR(starts[2] - starts[0], 7288 * pixelsPerUnit, 0.02);
}

// The picture names the face that measured the characters the text's face lacks, and each takes
// the advance that face gives it: "GZ4 " advances 1593 + 1251 + 1139 + 569 = 4552 units in Arial,
// each ideograph a full em of 2048, so they centre at 5576 and 7624 units.
TEST(TextFaceRenderTest, CjkCharactersAreDrawnWithTheFaceThatMeasuredThem) {
  std::string svg = TextLinePicture({L"GZ4 \u578b\u756a"}, DPoint2d::From(10, 10));
  EXPECT_NE(svg.find("font-family=\"Liberation Sans, DejaVu Sans, Noto Sans CJK JP, sans-serif\""),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<text x=\"380.1\">\u578b</text><text x=\"519.7\">\u756a</text>"), std::string::npos)
      << svg;
}

}  // namespace
}  // namespace tessarine::test

/*
 * CBase64::decode is tested on padded text of the standard alphabet, which returns 1 and exactly
 * the encoded bytes. Text whose length or characters cannot give the byte count it implies returns
 * 0, leaves the output empty and writes the miscalculation message to the transcript.
 */
#include "app/link/CBase64.h"

#include <gtest/gtest.h>
#include <standin/Transcript.h>

#include <vector>

namespace {

constexpr wchar_t kMiscalculated[] = L"Miscalculated data length in CBase64::decode.";

// This scans every transcript line for the miscalculation message. The transcript is cleared
// before each case, so only that case's output counts.
bool MiscalculationShown() {
  for (const auto& line : standin::TranscriptLines())
    if (line.find(kMiscalculated) != std::wstring::npos) return true;
  return false;
}

TEST(CBase64Test, DecodesTextOfTheStandardAlphabetWithItsPadding) {
  const struct {
    const wchar_t* text;
    std::vector<BYTE> bytes;
  } cases[] = {
      {L"", {}},
      {L"AQIDBA==", {1, 2, 3, 4}},
      {L"AQIDBAU=", {1, 2, 3, 4, 5}},
      {L"AQID", {1, 2, 3}},
      {L"+/8A", {0xFB, 0xFF, 0x00}},
      {L"QmFzZTY0eg==", {'B', 'a', 's', 'e', '6', '4', 'z'}},
  };
  for (const auto& c : cases) {
    standin::TranscriptClear();
    // The output starts with one byte, 9. Ending with exactly the decoded bytes shows that decode
    // replaces the contents rather than appending.
    std::vector<BYTE> bytes{9};
    EXPECT_EQ(CBase64::decode(c.text, bytes), 1) << c.text;
    EXPECT_EQ(bytes, c.bytes) << c.text;
    EXPECT_FALSE(MiscalculationShown()) << c.text;
  }
}

TEST(CBase64Test, TextThatCannotGiveTheLengthItPromisesIsReported) {
  // "AQIDBA" is six characters without padding and "AQI" is three. Others contain '*', an '='
  // inside the text, or a non-ASCII letter.
  for (const wchar_t* text : {L"AQIDBA", L"AQI", L"AQ*D", L"AQ=D", L"A\u00e9ID"}) {
    standin::TranscriptClear();
    std::vector<BYTE> bytes{9};
    EXPECT_EQ(CBase64::decode(text, bytes), 0) << text;
    EXPECT_TRUE(bytes.empty()) << text;
    EXPECT_TRUE(MiscalculationShown()) << text;
  }
}

}  // namespace

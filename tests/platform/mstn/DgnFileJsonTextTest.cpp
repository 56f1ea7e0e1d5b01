// The design file's reader takes JSON text as JSON libraries do: what they refuse it refuses,
// numbers and texts come out as they read them, and a file read a piece at a time reads as the
// same text given whole.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "DgnPlatform/DgnFileJson.h"
#include "SampleDrawing.h"
#include "support/FreshSimHome.h"

namespace tessarine::test {
namespace {

using namespace Bentley;
using namespace Bentley::DgnPlatform;
using Json = nlohmann::ordered_json;

class DgnFileJsonTextTest : public ::testing::Test {
 protected:
  std::unique_ptr<DgnFile> m_sample = MakeSampleDrawing(SimHome() / "picture.png");

  // The sample's compact text with the members at the JSON pointers given as raw text.
  std::string WithRaw(std::vector<std::pair<char const*, std::string>> const& members) const {
    Json document = Json::parse(DgnFileJson::ToText(*m_sample));
    for (size_t i = 0; i < members.size(); ++i)
      document[Json::json_pointer(members[i].first)] = "@" + std::to_string(i) + "@";
    std::string text = document.dump();
    for (size_t i = 0; i < members.size(); ++i) {
      std::string placeholder = "\"@" + std::to_string(i) + "@\"";
      text.replace(text.find(placeholder), placeholder.size(), members[i].second);
    }
    return text;
  }
  std::string WithRaw(char const* pointer, std::string const& raw) const { return WithRaw({{pointer, raw}}); }

  // The sample's compact text with `members` (raw text) first in the object at `pointer`.
  std::string WithFirst(char const* pointer, std::string const& members) const {
    Json document = Json::parse(DgnFileJson::ToText(*m_sample));
    Json& object = document[Json::json_pointer(pointer)];
    Json reordered = Json::object({{"@", 0}});
    for (auto const& [key, value] : object.items()) reordered[key] = value;
    object = reordered;
    std::string text = document.dump();
    return text.replace(text.find("\"@\":0"), 5, members);
  }

  std::unique_ptr<DgnFile> Load(std::string const& text, std::string& error) const {
    WString wide;
    std::unique_ptr<DgnFile> file = DgnFileJson::FromText(text, wide);
    error.assign(wide.begin(), wide.end());
    return file;
  }
};

MSElementDescr const& Line(DgnFile const& file) {
  return *file.GetDefaultModel()->GetElements()[1]->GetElementDescrCP();
}

TEST_F(DgnFileJsonTextTest, TextIsReadExactlyWhenItIsJson) {
  // Each given as a member the reader does not know, so only whether it is JSON counts.
  for (std::string const raw : {"\"\\u00e9\\ud83d\\ude00\"",
                                "\"\\/\\b\\f\\n\\r\\t\\\"\\\\\"",
                                "\"\\u0000\"",
                                "\"\xC3\xA9\"",
                                "\"\xF0\x9F\x98\x80\"",
                                "\"\xEF\xBF\xBF\"",
                                "\"\xF4\x8F\xBF\xBF\"",
                                "-0",
                                "0.5e+3",
                                "1E-2",
                                "1e-400",
                                "18446744073709551616",
                                "-9223372036854775809",
                                "[[[[]]]]",
                                "{\"\":{}, \"\":1}",
                                " true ",
                                "null",
                                "01",
                                "1.",
                                ".5",
                                "-",
                                "+1",
                                "1e",
                                "1e+",
                                "1e400",
                                "-1e400",
                                "1.5.2",
                                "Infinity",
                                "NaN",
                                "tru",
                                "nul",
                                "falsey",
                                "[1,]",
                                "{\"a\":1,}",
                                "{\"a\" 1}",
                                "{1:2}",
                                "[1 2]",
                                "\"\\ud800\"",
                                "\"\\udc00\"",
                                "\"\\ud800\\u0041\"",
                                "\"\\x\"",
                                "\"\\u12\"",
                                "\"\\u12G4\"",
                                "\"tab\there\"",
                                "\"\xC0\x80\"",
                                "\"\xE0\x80\x80\"",
                                "\"\xED\xA0\x80\"",
                                "\"\xF0\x80\x80\x80\"",
                                "\"\xF4\x90\x80\x80\"",
                                "\"\x80\"",
                                "\"\xC3\"",
                                "\"\xFF\"",
                                "'a'",
                                "[",
                                "]"}) {
    std::string text = WithRaw("/models/0/elements/1/note", raw);
    std::string error;
    bool json = nlohmann::json::accept(text);
    EXPECT_EQ(Load(text, error) != nullptr, json) << raw << ": " << error;
    if (!json) {
      // The fault is found in the value given, or in the token after it ("[1 2]" then ",").
      std::string placed = "\"note\":" + std::string(raw);
      size_t at = text.find(placed) + placed.size() - std::string(raw).size();
      std::string expected = "not a JSON document (malformed or truncated) at byte ";
      ASSERT_EQ(error.substr(0, expected.size()), expected) << raw;
      size_t offset = std::stoul(error.substr(expected.size()));
      EXPECT_GE(offset, at) << raw;
      EXPECT_LE(offset, at + std::string(raw).size()) << raw;
    }
  }
  // Around the document. A zero byte where a token would begin ends the text for JSON libraries.
  std::string text = WithRaw("/models/0/elements/1/note", "1");
  for (std::string const& whole :
       {"\xEF\xBB\xBF" + text, "\xEF\xBB" + text, " \t\r\n" + text + " \t\r\n", text + "x", text + "{}",
        text + "\"", std::string(), text + std::string("\0x", 2), text + std::string(" \0\0\x08:", 5),
        WithRaw("/models/0/elements/1/note", std::string("1\0", 2)), std::string("\0", 1) + text}) {
    std::string error;
    EXPECT_EQ(Load(whole, error) != nullptr, nlohmann::json::accept(whole)) << whole.substr(0, 4) << error;
  }
}

TEST_F(DgnFileJsonTextTest, NumbersReadAsJsonLibrariesReadThem) {
  for (std::string const raw :
       {"-0", "0", "-0.0", "1E2", "1e-400", "4.9e-324", "2.2250738585072011e-308", "18446744073709551615",
        "18446744073709551616", "-9223372036854775808", "-9223372036854775809",
        "123456789012345678901234567890", "0.1", "1.7976931348623157e308", "9007199254740993",
        "0.30000000000000004", "\"NaN\"", "\"-Infinity\""}) {
    std::string error;
    std::unique_ptr<DgnFile> loaded = Load(WithRaw("/models/0/elements/1/points/0/0", raw), error);
    ASSERT_NE(loaded, nullptr) << raw << ": " << error;
    Json value = Json::parse(raw);
    double expected = value.is_string() ? (value == "NaN" ? std::nan("") : -HUGE_VAL) : value.get<double>();
    double read = Line(*loaded).points[0].x;
    EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << raw << " read as " << read;
  }
}

TEST_F(DgnFileJsonTextTest, TextsReadAsJsonLibrariesReadThem) {
  struct Case {
    std::string raw;
    std::wstring text;
  };
  for (Case const& c :
       {Case{"\"\\u00e9\\ud83d\\ude00\"", L"\u00e9\U0001F600"},
        Case{"\"\\u00E9\\uD83D\\uDE00\"", L"\u00e9\U0001F600"}, Case{"\"a\\/b\\\\c\\\"d\"", L"a/b\\c\"d"},
        Case{"\"\\b\\f\\n\\r\\t\"", L"\b\f\n\r\t"}, Case{"\"\\u0000x\"", std::wstring(L"\0x", 2)},
        Case{"\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"", L"\u00e9\u20ac\U0001F600"}}) {
    std::string error;
    std::unique_ptr<DgnFile> loaded = Load(WithRaw("/models/0/elements/1/cellName", c.raw), error);
    ASSERT_NE(loaded, nullptr) << c.raw << ": " << error;
    EXPECT_EQ(Line(*loaded).cellName, c.text) << c.raw;
  }
  // Names are texts too.
  std::string text = WithRaw("/models/0/elements/1/note", "1");
  std::string const isHole = "\"isHole\":";
  text.replace(text.rfind(isHole, text.find("\"note\"")), isHole.size(), "\"is\\u0048ole\":");
  std::string error;
  std::unique_ptr<DgnFile> loaded = Load(text, error);
  ASSERT_NE(loaded, nullptr) << error;
  EXPECT_EQ(DgnFileJson::ToText(*loaded), DgnFileJson::ToText(*m_sample));
}

TEST_F(DgnFileJsonTextTest, ALaterMemberOfTheSameNameReplacesTheEarlier) {
  // The earlier would be refused, and a point twice would be two points.
  for (char const* pointer : {"/models/0/elements/1", "/models/0/elements/0/children/0"}) {
    std::string text = WithFirst(pointer, "\"isHole\":\"no\",\"points\":[[1,2,3]],\"symbology\":{}");
    std::string error;
    std::unique_ptr<DgnFile> loaded = Load(text, error);
    ASSERT_NE(loaded, nullptr) << pointer << ": " << error;
    EXPECT_EQ(DgnFileJson::ToText(*loaded), DgnFileJson::ToText(*m_sample)) << pointer;
  }
}

// The reader takes a file 64 KiB at a time: every token of an element, and every byte of each,
// is put across the end of a piece.
TEST_F(DgnFileJsonTextTest, AFileReadInPiecesReadsAsTheWholeText) {
  constexpr size_t kPiece = 64 * 1024;
  std::string text =
      WithRaw({{"/models/0/elements/1/ellipse/start", "-1.25e-7"},
               {"/models/0/elements/1/cellName", "\"\\u00e9\\ud83d\\ude00 \xE2\x82\xAC \\\"x\\\"\""}});
  std::string error;
  std::unique_ptr<DgnFile> whole = Load(text, error);
  ASSERT_NE(whole, nullptr) << error;
  std::string expected = DgnFileJson::ToText(*whole);
  // The pieces end in the children of the first cell, which are set aside as they are read, and
  // in the numbers and texts of the element after it.
  size_t children = text.find("\"children\":[{");
  size_t first = text.find("-1.25e-7") - 200;
  size_t last = text.find("\\\"x\\\"") + 10;
  ASSERT_LT(children + 200, first);
  ASSERT_LT(last, kPiece);
  std::vector<size_t> ends;
  for (size_t at = children; at < children + 200; ++at) ends.push_back(at);
  for (size_t at = first; at < last; ++at) ends.push_back(at);
  std::filesystem::path path = SimHome() / "pieces.dgn.json";
  for (size_t at : ends) {
    std::ofstream(path, std::ios::binary) << std::string(kPiece - at, ' ') << text;
    WString wide;
    std::unique_ptr<DgnFile> loaded = DgnFileJson::Load(path, wide);
    ASSERT_NE(loaded, nullptr) << at << ": " << std::string(wide.begin(), wide.end());
    ASSERT_EQ(DgnFileJson::ToText(*loaded), expected) << at;
  }
}

// A fault's place counts every byte before it, those of the pieces read before its own too.
TEST_F(DgnFileJsonTextTest, AFaultIsPlacedByItsByteInTheWholeFile) {
  constexpr size_t kPiece = 64 * 1024;
  std::filesystem::path path = SimHome() / "fault.dgn.json";
  for (size_t padding : {size_t{0}, kPiece - 1, kPiece, 3 * kPiece + 5}) {
    std::ofstream(path, std::ios::binary) << std::string(padding, ' ') << "{\"format\" ]";
    WString wide;
    EXPECT_EQ(DgnFileJson::Load(path, wide), nullptr);
    std::string error(wide.begin(), wide.end());
    EXPECT_EQ(error, path.string() + ": not a JSON document (malformed or truncated) at byte " +
                         std::to_string(padding + 10))
        << padding;
  }
}

}  // namespace
}  // namespace tessarine::test

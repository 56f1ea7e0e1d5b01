/*
 * Checks that standin::XmlEscaped turns wide text into UTF-8 and replaces &, <, > and double
 * quotes with entities. It must keep the white space XML allows and drop the characters XML
 * forbids.
 */
#include <gtest/gtest.h>

#include <string>

#include "standin/Xml.h"

namespace {

struct XmlCase {
  const wchar_t* text;
  const char* expected;
};

TEST(XmlEscapedTest, MarkupCharactersBecomeEntitiesAndTextBecomesUtf8) {
  const XmlCase cases[] = {
      {L"", ""},
      {L"plain", "plain"},
      {L"a & b", "a &amp; b"},
      {L"<b>\"x\"</b>", "&lt;b&gt;&quot;x&quot;&lt;/b&gt;"},
      {L"it's", "it's"},                              // apostrophes need no entity in double quotes
      {L"\u00C9t\u00E9", "\xC3\x89t\xC3\xA9"},        // two-byte forms
      {L"\u20AC", "\xE2\x82\xAC"},                    // three-byte form
      {L"\U0001F600", "\xF0\x9F\x98\x80"},            // four-byte form
      {L"line\r\nnext\tcell", "line\r\nnext\tcell"},  // white space XML allows is kept
  };
  // Streaming the expected text names the failing case.
  for (const XmlCase& c : cases) EXPECT_EQ(standin::XmlEscaped(c.text), c.expected) << c.expected;
}

TEST(XmlEscapedTest, CharactersXmlForbidsAreLeftOut) {
  std::wstring text = L"a";
  // The NUL is appended on its own, because inside a literal it would end the string.
  text += L'\0';
  text += L"\x01\x08\x0B\x0C\x1F";
  // Lone surrogate halves and the two noncharacters are dropped, leaving only "ab".
  text += static_cast<wchar_t>(0xD800);
  text += static_cast<wchar_t>(0xDFFF);
  text += static_cast<wchar_t>(0xFFFE);
  text += static_cast<wchar_t>(0xFFFF);
  text += static_cast<wchar_t>(0x110000);
  text += L"b";
  EXPECT_EQ(standin::XmlEscaped(text), "ab");
}

}  // namespace

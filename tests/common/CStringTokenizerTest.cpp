/*
 * Checks that CStringTokenizer splits wide text at any of its delimiter characters, and that it
 * drops the empty tokens that runs of delimiters and leading or trailing delimiters would give.
 * AllTokens drains a tokenizer through NextToken, and each case compares the whole token list. A
 * second test checks that SetDelimiters adds to the delimiters given at construction instead of
 * replacing them.
 */
#include "common/CStringTokenizer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Calls NextToken until it returns false, then expects that last call to have cleared the output
// token, so a caller never sees a stale token once the text is used up.
std::vector<std::wstring> AllTokens(CStringTokenizer& tokenizer) {
  std::vector<std::wstring> tokens;
  std::wstring token;
  while (tokenizer.NextToken(token)) tokens.push_back(token);
  EXPECT_EQ(token, L"");
  return tokens;
}

struct TokenCase {
  const wchar_t* text;
  const wchar_t* delimiters;
  std::vector<std::wstring> tokens;
};

TEST(CStringTokenizerTest, SplitsAtDelimiterCharactersAndSkipsRuns) {
  const TokenCase cases[] = {
      {L",A,,B,", L",", {L"A", L"B"}},
      {L"Arial|10|b1", L"|", {L"Arial", L"10", L"b1"}},
      {L"a;b:c", L";:", {L"a", L"b", L"c"}},
      {L"", L",", {}},
      {L",,,", L",", {}},
      {L"whole", L",", {L"whole"}},
      {L"no, delimiters", L"", {L"no, delimiters"}},
      // Characters whose low byte equals a delimiter's are not delimiters.
      {L"x\x13By;z", L";", {L"x\x13By", L"z"}},
      {L"\x17C|\x27C", L"|", {L"\x17C", L"\x27C"}},
  };
  for (const TokenCase& c : cases) {
    // Labels any failure with the input text, since all cases run in one loop.
    SCOPED_TRACE(testing::Message() << c.text);
    CStringTokenizer tokenizer(c.text, c.delimiters);
    EXPECT_EQ(AllTokens(tokenizer), c.tokens);
  }
}

TEST(CStringTokenizerTest, AddedDelimitersKeepTheEarlierOnes) {
  CStringTokenizer tokenizer(L"a,b;c", L",");
  // After adding ";", both ',' and ';' split "a,b;c" into three tokens; the test expects
  // SetDelimiters to return 1 here.
  EXPECT_EQ(tokenizer.SetDelimiters(L";"), 1);
  EXPECT_EQ(AllTokens(tokenizer), (std::vector<std::wstring>{L"a", L"b", L"c"}));
}

}  // namespace

#pragma once
// Splits a text into tokens at any of a set of delimiter characters. Runs of delimiters separate
// like one, so empty tokens never occur.

#include <string>

class CStringTokenizer {
 public:
  CStringTokenizer(const std::wstring& text, const std::wstring& delimiters);

  // Adds the characters to the delimiters (those already set stay set); returns how many were
  // given.
  int SetDelimiters(const std::wstring& delimiters);

  // Gives the next token and true, or an empty token and false at the end of the text. The
  // position is left on the delimiter that ended the token.
  bool NextToken(std::wstring& token);

 private:
  bool IsDelimiter(wchar_t c) const;

  std::wstring m_text;
  std::wstring m_delimiters;
  size_t m_position = 0;
};

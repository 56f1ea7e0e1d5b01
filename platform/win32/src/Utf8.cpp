/*
 * Converts between wide strings and UTF-8 through the shared codec, taking each wchar_t as one
 * whole code point in both directions.
 */
#include "standin/Utf8.h"

#include "CodePointCodec.h"

namespace standin {

std::string ToUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t ch : text) AppendUtf8(out, static_cast<char32_t>(ch));
  return out;
}

std::wstring FromUtf8(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) out.push_back(static_cast<wchar_t>(DecodeUtf8(text, pos).codePoint));
  return out;
}

}  // namespace standin

/*
 * Joins paragraph texts with a newline between them and none after the last.
 */
#include "excelsim/Shape.h"

namespace excelsim {

std::wstring ShapeText::Text() const {
  std::wstring text;
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    if (i) text += L'\n';
    text += paragraphs[i].text;
  }
  return text;
}

}  // namespace excelsim

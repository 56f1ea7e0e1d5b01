#include "CommandLineText.h"

#include <standin/Utf8.h>

namespace tsim::host {

// The stand-ins' own codec, the one every path they open goes through, so a name reaches them
// as it was typed whatever the C locale.
std::string Utf8(const std::wstring& text) {
  return standin::ToUtf8(text);
}

std::wstring Wide(const std::string& text) {
  return standin::FromUtf8(text);
}

}  // namespace tsim::host

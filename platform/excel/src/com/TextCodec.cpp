#include "com/TextCodec.h"

#include <standin/Utf8.h>

namespace excelcom {

std::string ToUtf8(const std::wstring& text) {
  return standin::ToUtf8(text);
}

std::wstring FromUtf8(const std::string& text) {
  return standin::FromUtf8(text);
}

}  // namespace excelcom

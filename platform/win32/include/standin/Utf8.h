#pragma once
// UTF-8 forms of the stand-in's wide text, for the files it writes (registry, transcript, logs).

#include <string>
#include <string_view>

namespace standin {

std::string ToUtf8(std::wstring_view text);
// Invalid sequences become U+FFFD.
std::wstring FromUtf8(std::string_view text);

}  // namespace standin

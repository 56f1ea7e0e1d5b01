#pragma once
// Windows code page 1252, the ANSI code page of this machine.

#include <optional>

namespace standin {

// The character a 1252 byte stands for. The five bytes 1252 leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) stand for the C1 controls of the same value, as Windows maps them.
wchar_t CharacterOf1252(unsigned char byte);

// The 1252 byte of a character, or nothing when 1252 cannot hold it.
std::optional<unsigned char> ByteOf1252(wchar_t character);

}  // namespace standin

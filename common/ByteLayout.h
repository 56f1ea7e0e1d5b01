#pragma once
// Reading and writing fixed byte layouts (transfer records, stored blocks) field by field at
// their offsets: numbers little-endian, doubles IEEE 754, text in fixed UTF-16LE fields. A field
// that does not lie inside the bytes given is a programming error and throws std::out_of_range.

#include <windef.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

void PutByte(std::span<BYTE> bytes, size_t offset, std::uint8_t value);
void PutUInt16(std::span<BYTE> bytes, size_t offset, std::uint16_t value);
void PutInt32(std::span<BYTE> bytes, size_t offset, std::int32_t value);
void PutUInt32(std::span<BYTE> bytes, size_t offset, std::uint32_t value);
void PutDouble(std::span<BYTE> bytes, size_t offset, double value);

std::uint8_t GetByte(std::span<const BYTE> bytes, size_t offset);
std::uint16_t GetUInt16(std::span<const BYTE> bytes, size_t offset);
std::int32_t GetInt32(std::span<const BYTE> bytes, size_t offset);
std::uint32_t GetUInt32(std::span<const BYTE> bytes, size_t offset);
double GetDouble(std::span<const BYTE> bytes, size_t offset);

// A text field of `units` UTF-16 units at `offset`: the text, cut to units - 1 units (never in
// the middle of a surrogate pair), then a NUL, the rest of the field zero.
void PutUtf16Field(std::span<BYTE> bytes, size_t offset, size_t units, const std::wstring& text);
// The text of such a field, up to its first NUL; a field without one gives all its units.
std::wstring GetUtf16Field(std::span<const BYTE> bytes, size_t offset, size_t units);

/*
 * Writes and reads numbers and fixed UTF-16 text fields at offsets in a byte span, checking every
 * access against the span's size first. Each typed Put and Get is a thin wrapper over two
 * templates that move bytes least significant first. Signed and floating values pass through the
 * unsigned integer of the same width.
 */
#include "common/ByteLayout.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "common/Utf16Text.h"

namespace {

void CheckRange(size_t available, size_t offset, size_t width) {
  // Testing offset first and then comparing width with available - offset keeps offset + width
  // from overflowing; e.g. available 8, offset 6, width 4: 4 > 2, so it throws.
  if (offset > available || width > available - offset)
    throw std::out_of_range("byte layout field lies outside its block");
}

template <typename T>
void PutLittleEndian(std::span<BYTE> bytes, size_t offset, T value) {
  CheckRange(bytes.size(), offset, sizeof(T));
  // Byte i is value shifted right by 8 * i, so 0x01020304 is written as 04 03 02 01.
  for (size_t i = 0; i < sizeof(T); ++i) bytes[offset + i] = static_cast<BYTE>(value >> (8 * i));
}

template <typename T>
T GetLittleEndian(std::span<const BYTE> bytes, size_t offset) {
  CheckRange(bytes.size(), offset, sizeof(T));
  T value = 0;
  for (size_t i = 0; i < sizeof(T); ++i)
    value |= static_cast<T>(static_cast<T>(bytes[offset + i]) << (8 * i));
  return value;
}

}  // namespace

void PutByte(std::span<BYTE> bytes, size_t offset, std::uint8_t value) {
  PutLittleEndian(bytes, offset, value);
}
void PutUInt16(std::span<BYTE> bytes, size_t offset, std::uint16_t value) {
  PutLittleEndian(bytes, offset, value);
}
void PutInt32(std::span<BYTE> bytes, size_t offset, std::int32_t value) {
  PutLittleEndian(bytes, offset, static_cast<std::uint32_t>(value));
}
void PutUInt32(std::span<BYTE> bytes, size_t offset, std::uint32_t value) {
  PutLittleEndian(bytes, offset, value);
}
void PutDouble(std::span<BYTE> bytes, size_t offset, double value) {
  // bit_cast keeps the exact bits, so a double read back with GetDouble is the same value.
  PutLittleEndian(bytes, offset, std::bit_cast<std::uint64_t>(value));
}

std::uint8_t GetByte(std::span<const BYTE> bytes, size_t offset) {
  return GetLittleEndian<std::uint8_t>(bytes, offset);
}
std::uint16_t GetUInt16(std::span<const BYTE> bytes, size_t offset) {
  return GetLittleEndian<std::uint16_t>(bytes, offset);
}
std::int32_t GetInt32(std::span<const BYTE> bytes, size_t offset) {
  return static_cast<std::int32_t>(GetLittleEndian<std::uint32_t>(bytes, offset));
}
std::uint32_t GetUInt32(std::span<const BYTE> bytes, size_t offset) {
  return GetLittleEndian<std::uint32_t>(bytes, offset);
}
double GetDouble(std::span<const BYTE> bytes, size_t offset) {
  return std::bit_cast<double>(GetLittleEndian<std::uint64_t>(bytes, offset));
}

void PutUtf16Field(std::span<BYTE> bytes, size_t offset, size_t units, const std::wstring& text) {
  CheckRange(bytes.size(), offset, 2 * units);
  const std::span<BYTE> field = bytes.subspan(offset, 2 * units);
  // Zeroing the whole field first leaves zero padding after a short text.
  std::fill(field.begin(), field.end(), BYTE{0});
  // A field of no units has no room even for the NUL, so it stays empty.
  if (units == 0) return;
  // Cutting to units - 1 keeps the last unit zero as the NUL; e.g. units 4 and "ABCDE" store "ABC"
  // then a NUL.
  const std::vector<BYTE> encoded = ToUtf16LeBytes(CutToUtf16Units(text, units - 1));
  std::copy(encoded.begin(), encoded.end(), field.begin());
}

std::wstring GetUtf16Field(std::span<const BYTE> bytes, size_t offset, size_t units) {
  CheckRange(bytes.size(), offset, 2 * units);
  return FromUtf16LeBytes(bytes.subspan(offset, 2 * units));
}

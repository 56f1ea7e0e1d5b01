#pragma once

// Builds expected byte layouts by hand in tests: little-endian numbers and UTF-16LE code units
// placed at explicit offsets, independent of the product's own field writers.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace tessarine::test {

inline void PutBytes(std::vector<std::uint8_t>& bytes, std::size_t offset,
                     std::initializer_list<int> values) {
  for (int value : values) bytes.at(offset++) = static_cast<std::uint8_t>(value);
}

inline void PutLe(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint64_t value, int width) {
  for (int i = 0; i < width; ++i) bytes.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

inline void PutLeDouble(std::vector<std::uint8_t>& bytes, std::size_t offset, double value) {
  PutLe(bytes, offset, std::bit_cast<std::uint64_t>(value), 8);
}

// UTF-16 code units, each written low byte first.
inline void PutUnits(std::vector<std::uint8_t>& bytes, std::size_t offset, const std::u16string& units) {
  for (char16_t unit : units) {
    PutLe(bytes, offset, unit, 2);
    offset += 2;
  }
}

}  // namespace tessarine::test

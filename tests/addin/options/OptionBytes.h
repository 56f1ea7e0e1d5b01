#pragma once
// Builds the bytes of archive items by hand, independently of the archive class, so tests can pin
// the exact layout of option files.

#include <windef.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

class OptionBytes {
 public:
  OptionBytes& Int(std::int32_t value) { return Little(static_cast<std::uint32_t>(value), 4); }
  OptionBytes& Double(double value) { return Little(std::bit_cast<std::uint64_t>(value), 8); }
  // A UTF-16 archive string: FF FE FF, then the length in units (one byte below 255, else FF and
  // 16 bits), then the units.
  OptionBytes& Text(const std::u16string& units) {
    Raw({0xFF, 0xFE, 0xFF});
    if (units.size() < 0xFF) {
      Little(units.size(), 1);
    } else {
      Raw({0xFF});
      Little(units.size(), 2);
    }
    for (char16_t unit : units) Little(unit, 2);
    return *this;
  }
  OptionBytes& Raw(std::initializer_list<BYTE> bytes) {
    m_bytes.insert(m_bytes.end(), bytes);
    return *this;
  }
  OptionBytes& Append(const std::vector<BYTE>& bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
  }
  const std::vector<BYTE>& Bytes() const { return m_bytes; }

 private:
  OptionBytes& Little(std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) m_bytes.push_back(static_cast<BYTE>(value >> (8 * i)));
    return *this;
  }

  std::vector<BYTE> m_bytes;
};

#pragma once
// A fixed byte layout as one table of fields, each an offset and the member it carries. The same
// table writes and reads the record, so the two directions cannot disagree. Numbers, byte arrays,
// UTF-16 text fields and nested records come from member pointers; a field of any other form gives
// its own pair of functions.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "common/ByteLayout.h"

template <class Record>
struct ByteField {
  std::size_t offset;
  void (*put)(std::span<BYTE> bytes, std::size_t offset, const Record& record);
  void (*get)(std::span<const BYTE> bytes, std::size_t offset, Record& record);
};

namespace byte_fields {

inline void Put(std::span<BYTE> b, std::size_t at, std::uint8_t value) {
  PutByte(b, at, value);
}
inline void Put(std::span<BYTE> b, std::size_t at, std::int32_t value) {
  PutInt32(b, at, value);
}
inline void Put(std::span<BYTE> b, std::size_t at, std::uint32_t value) {
  PutUInt32(b, at, value);
}
inline void Put(std::span<BYTE> b, std::size_t at, double value) {
  PutDouble(b, at, value);
}
template <std::size_t N>
void Put(std::span<BYTE> b, std::size_t at, const std::array<std::uint8_t, N>& value) {
  for (std::size_t i = 0; i < N; ++i) PutByte(b, at + i, value[i]);
}

inline void Get(std::span<const BYTE> b, std::size_t at, std::uint8_t& value) {
  value = GetByte(b, at);
}
inline void Get(std::span<const BYTE> b, std::size_t at, std::int32_t& value) {
  value = GetInt32(b, at);
}
inline void Get(std::span<const BYTE> b, std::size_t at, std::uint32_t& value) {
  value = GetUInt32(b, at);
}
inline void Get(std::span<const BYTE> b, std::size_t at, double& value) {
  value = GetDouble(b, at);
}
template <std::size_t N>
void Get(std::span<const BYTE> b, std::size_t at, std::array<std::uint8_t, N>& value) {
  for (std::size_t i = 0; i < N; ++i) value[i] = GetByte(b, at + i);
}

template <auto Member>
struct MemberOf;
template <class Record, class Type, Type Record::*Member>
struct MemberOf<Member> {
  using RecordType = Record;
};

}  // namespace byte_fields

// A number or byte array member at the offset.
template <auto Member>
constexpr ByteField<typename byte_fields::MemberOf<Member>::RecordType> FieldAt(std::size_t offset) {
  using Record = typename byte_fields::MemberOf<Member>::RecordType;
  return {offset,
          [](std::span<BYTE> b, std::size_t at, const Record& r) { byte_fields::Put(b, at, r.*Member); },
          [](std::span<const BYTE> b, std::size_t at, Record& r) { byte_fields::Get(b, at, r.*Member); }};
}

// A text member in a field of Units UTF-16 units at the offset (see PutUtf16Field).
template <auto Member, std::size_t Units>
constexpr ByteField<typename byte_fields::MemberOf<Member>::RecordType> TextFieldAt(std::size_t offset) {
  using Record = typename byte_fields::MemberOf<Member>::RecordType;
  return {
      offset,
      [](std::span<BYTE> b, std::size_t at, const Record& r) { PutUtf16Field(b, at, Units, r.*Member); },
      [](std::span<const BYTE> b, std::size_t at, Record& r) { r.*Member = GetUtf16Field(b, at, Units); }};
}

template <class Record, std::size_t N>
void PutFields(std::span<BYTE> bytes, const ByteField<Record> (&fields)[N], const Record& record) {
  for (const ByteField<Record>& field : fields) field.put(bytes, field.offset, record);
}

template <class Record, std::size_t N>
void GetFields(std::span<const BYTE> bytes, const ByteField<Record> (&fields)[N], Record& record) {
  for (const ByteField<Record>& field : fields) field.get(bytes, field.offset, record);
}

// A member that is itself a record, laid out by its own field table from the offset on.
template <auto Member, const auto& Fields>
constexpr ByteField<typename byte_fields::MemberOf<Member>::RecordType> RecordFieldAt(std::size_t offset) {
  using Record = typename byte_fields::MemberOf<Member>::RecordType;
  return {
      offset,
      [](std::span<BYTE> b, std::size_t at, const Record& r) { PutFields(b.subspan(at), Fields, r.*Member); },
      [](std::span<const BYTE> b, std::size_t at, Record& r) {
        GetFields(b.subspan(at), Fields, r.*Member);
      }};
}

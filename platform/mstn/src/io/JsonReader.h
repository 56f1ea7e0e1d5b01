#pragma once
// Reading the design file's JSON form with errors that say where: every access names the
// member's path ("models[0].elements[2].points") in the error it throws. A reader is a node of a
// tape; its path is built only for an error, from the nodes that hold it.

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "io/JsonTape.h"

namespace tsim::mstn::io {

struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class JsonReader {
 public:
  explicit JsonReader(JsonTape const& tape, std::uint32_t node = 0) : m_tape(&tape), m_node(node) {}

  bool Has(char const* key) const;
  JsonReader operator[](char const* key) const;
  std::vector<JsonReader> Items() const;
  // Items of an array that must hold exactly `count` of them.
  std::vector<JsonReader> Items(size_t count) const;

  // The numbers of an array that must hold exactly `count` of them, into `numbers`. Points and
  // matrices are read this way.
  void Numbers(double* numbers, size_t count) const;

  // A number, or one of the texts "NaN", "Infinity" and "-Infinity" that JSON has no numbers for.
  double Number() const;
  bool Bool() const;
  std::wstring String() const;
  std::string Path() const;

  // An integer of the document within [min, max].
  template <class Int>
  Int Integer(Int min = std::numeric_limits<Int>::min(), Int max = std::numeric_limits<Int>::max()) const {
    switch (m_tape->TypeOf(m_node)) {
      case JsonTape::Type::Unsigned:
        return InRange(m_tape->UnsignedValue(m_node), min, max);
      case JsonTape::Type::Integer:
        return InRange(m_tape->IntegerValue(m_node), min, max);
      default:
        Fail("expected an integer");
    }
  }

  [[noreturn]] void Fail(std::string const& what) const;

 private:
  bool IsObject() const { return m_tape->TypeOf(m_node) == JsonTape::Type::Object; }
  bool IsArray() const { return m_tape->TypeOf(m_node) == JsonTape::Type::Array; }
  template <class Int, class Value>
  Int InRange(Value value, Int min, Int max) const {
    if (std::cmp_less(value, min) || std::cmp_greater(value, max)) Fail("integer out of range");
    return static_cast<Int>(value);
  }

  JsonTape const* m_tape;
  std::uint32_t m_node;
};

}  // namespace tsim::mstn::io

#pragma once
// Reading the design file's JSON form with errors that say where: every access names the
// member's path ("models[0].elements[2].points") in the error it throws.

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tsim::mstn::io {

struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class JsonReader {
 public:
  JsonReader(nlohmann::json const& value, std::string path) : m_value(&value), m_path(std::move(path)) {}

  bool Has(char const* key) const;
  JsonReader operator[](char const* key) const;
  std::vector<JsonReader> Items() const;
  // Items of an array that must hold exactly `count` of them.
  std::vector<JsonReader> Items(size_t count) const;

  // The numbers of an array that must hold exactly `count` of them, into `numbers`. Points and
  // matrices are read this way: the path of an item is built only for its error.
  void Numbers(double* numbers, size_t count) const;

  // A number, or one of the texts "NaN", "Infinity" and "-Infinity" that JSON has no numbers for.
  double Number() const;
  bool Bool() const;
  std::wstring String() const;
  std::string const& Path() const { return m_path; }

  // An integer of the document within [min, max].
  template <class Int>
  Int Integer(Int min = std::numeric_limits<Int>::min(), Int max = std::numeric_limits<Int>::max()) const {
    if (m_value->is_number_unsigned()) return InRange(m_value->get<std::uint64_t>(), min, max);
    if (m_value->is_number_integer()) return InRange(m_value->get<std::int64_t>(), min, max);
    Fail("expected an integer");
  }

  [[noreturn]] void Fail(std::string const& what) const;

 private:
  nlohmann::json const* m_value;
  std::string ItemPath(size_t index) const;
  template <class Int, class Value>
  Int InRange(Value value, Int min, Int max) const {
    if (std::cmp_less(value, min) || std::cmp_greater(value, max)) Fail("integer out of range");
    return static_cast<Int>(value);
  }

  std::string m_path;
};

}  // namespace tsim::mstn::io

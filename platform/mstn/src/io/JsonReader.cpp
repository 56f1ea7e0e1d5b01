#include "io/JsonReader.h"

#include <charconv>
#include <string_view>

#include "io/TextCodec.h"

namespace tsim::mstn::io {

void JsonReader::Fail(std::string const& what) const {
  throw LoadError((m_path.empty() ? std::string("the document") : m_path) + ": " + what);
}

bool JsonReader::Has(char const* key) const {
  return m_value->is_object() && m_value->contains(key);
}

// Paths are built for every member read, so they are built in one piece, not from temporaries.
JsonReader JsonReader::operator[](char const* key) const {
  if (!m_value->is_object()) Fail("expected an object");
  auto found = m_value->find(key);
  std::string_view name(key);
  std::string path;
  path.reserve(m_path.size() + 1 + name.size());
  path += m_path;
  if (!m_path.empty()) path += '.';
  path += name;
  if (found == m_value->end()) throw LoadError(path + ": missing");
  return JsonReader(*found, std::move(path));
}

std::string JsonReader::ItemPath(size_t index) const {
  char digits[24];
  auto written = std::to_chars(digits, digits + sizeof digits, index);
  std::string path;
  path.reserve(m_path.size() + 2 + static_cast<size_t>(written.ptr - digits));
  path += m_path;
  path += '[';
  path.append(digits, written.ptr);
  path += ']';
  return path;
}

std::vector<JsonReader> JsonReader::Items() const {
  if (!m_value->is_array()) Fail("expected an array");
  std::vector<JsonReader> items;
  items.reserve(m_value->size());
  for (size_t i = 0; i < m_value->size(); ++i) items.emplace_back((*m_value)[i], ItemPath(i));
  return items;
}

std::vector<JsonReader> JsonReader::Items(size_t count) const {
  std::vector<JsonReader> items = Items();
  if (items.size() != count) Fail("expected " + std::to_string(count) + " items");
  return items;
}

namespace {

std::optional<double> NumberOf(nlohmann::json const& value) {
  if (value.is_string()) {
    std::string const& text = value.get_ref<std::string const&>();
    if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<double>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
  }
  if (!value.is_number()) return std::nullopt;
  return value.get<double>();
}

}  // namespace

void JsonReader::Numbers(double* numbers, size_t count) const {
  if (!m_value->is_array()) Fail("expected an array");
  if (m_value->size() != count) Fail("expected " + std::to_string(count) + " items");
  for (size_t i = 0; i < count; ++i) {
    std::optional<double> number = NumberOf((*m_value)[i]);
    if (!number) JsonReader((*m_value)[i], ItemPath(i)).Fail("expected a number");
    numbers[i] = *number;
  }
}

double JsonReader::Number() const {
  std::optional<double> number = NumberOf(*m_value);
  if (!number) Fail("expected a number");
  return *number;
}

bool JsonReader::Bool() const {
  if (!m_value->is_boolean()) Fail("expected true or false");
  return m_value->get<bool>();
}

std::wstring JsonReader::String() const {
  if (!m_value->is_string()) Fail("expected a string");
  auto text = FromUtf8(m_value->get_ref<std::string const&>());
  if (!text) Fail("not UTF-8");
  return *text;
}

}  // namespace tsim::mstn::io

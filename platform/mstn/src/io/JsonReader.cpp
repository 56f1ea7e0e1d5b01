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

std::vector<JsonReader> JsonReader::Items() const {
  if (!m_value->is_array()) Fail("expected an array");
  std::vector<JsonReader> items;
  items.reserve(m_value->size());
  for (size_t i = 0; i < m_value->size(); ++i) {
    char index[24];
    auto written = std::to_chars(index, index + sizeof index, i);
    std::string path;
    path.reserve(m_path.size() + 2 + static_cast<size_t>(written.ptr - index));
    path += m_path;
    path += '[';
    path.append(index, written.ptr);
    path += ']';
    items.emplace_back((*m_value)[i], std::move(path));
  }
  return items;
}

std::vector<JsonReader> JsonReader::Items(size_t count) const {
  std::vector<JsonReader> items = Items();
  if (items.size() != count) Fail("expected " + std::to_string(count) + " items");
  return items;
}

double JsonReader::Number() const {
  if (m_value->is_string()) {
    std::string const& text = m_value->get_ref<std::string const&>();
    if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<double>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
  }
  if (!m_value->is_number()) Fail("expected a number");
  return m_value->get<double>();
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

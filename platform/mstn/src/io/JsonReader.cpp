/*
 * Navigates a JsonTape through small JsonReader handles, each a tape plus a node index. A mismatch
 * in type or shape becomes a LoadError whose message starts with the node's path. Lookups go
 * through the tape's Find and After, and a path is rebuilt from parent links only when an error is
 * about to be thrown. Numbers accepts integers, floats and the three strings for non-finite values
 * that JsonWriter writes.
 */
#include "io/JsonReader.h"

#include <string_view>

#include "io/TextCodec.h"

namespace tsim::mstn::io {

using Type = JsonTape::Type;

// From the tape's own path down to the node: a member's name after a dot, an item's index in
// brackets (counted only here, for the error).
std::string JsonReader::Path() const {
  std::vector<std::pair<bool, std::string>> parts;  // whether a member, and its name or index
  // Walks up to the root, whose parent is kNone, collecting one part per level, starting from the
  // node itself.
  for (std::uint32_t node = m_node; m_tape->Parent(node) != JsonTape::kNone; node = m_tape->Parent(node)) {
    std::uint32_t parent = m_tape->Parent(node);
    if (m_tape->TypeOf(parent) == Type::Object) {
      // In an object a value directly follows its key, so the key's text is at node - 1.
      parts.emplace_back(true, std::string(m_tape->Text(node - 1)));
      continue;
    }
    size_t index = 0;
    // Array indexes are not stored, so the index is counted by stepping over the earlier siblings.
    for (std::uint32_t item = parent + 1; item != node; item = m_tape->After(item)) ++index;
    parts.emplace_back(false, std::to_string(index));
  }
  std::string path = m_tape->Path();
  // The parts are reversed so that the root comes first. With tape path "models[0]" and parts
  // [("2", item), ("elements", member)], the result is "models[0].elements[2]".
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    if (!part->first)
      path += '[' + part->second + ']';
    else if (path.empty())
      path = part->second;
    else
      path += '.' + part->second;
  }
  return path;
}

void JsonReader::Fail(std::string const& what) const {
  std::string path = Path();
  throw LoadError((path.empty() ? std::string("the document") : path) + ": " + what);
}

bool JsonReader::Has(char const* key) const {
  return IsObject() && m_tape->Find(m_node, key) != JsonTape::kNone;
}

JsonReader JsonReader::operator[](char const* key) const {
  if (!IsObject()) Fail("expected an object");
  std::uint32_t found = m_tape->Find(m_node, key);
  if (found == JsonTape::kNone) {
    std::string path = Path();
    // Names the missing key after its object's path.
    throw LoadError(path + (path.empty() ? "" : ".") + key + ": missing");
  }
  return JsonReader(*m_tape, found);
}

std::vector<JsonReader> JsonReader::Items() const {
  if (!IsArray()) Fail("expected an array");
  std::vector<JsonReader> items;
  std::uint32_t end = m_tape->After(m_node);
  // After steps over a whole nested value, so only direct items are listed.
  for (std::uint32_t item = m_node + 1; item < end; item = m_tape->After(item))
    items.emplace_back(*m_tape, item);
  return items;
}

std::vector<JsonReader> JsonReader::Items(size_t count) const {
  std::vector<JsonReader> items = Items();
  if (items.size() != count) Fail("expected " + std::to_string(count) + " items");
  return items;
}

namespace {

std::optional<double> NumberOf(JsonTape const& tape, std::uint32_t node) {
  switch (tape.TypeOf(node)) {
    case Type::Unsigned:
      return static_cast<double>(tape.UnsignedValue(node));
    case Type::Integer:
      return static_cast<double>(tape.IntegerValue(node));
    case Type::Float:
      return tape.FloatValue(node);
    case Type::String: {
      std::string_view text = tape.Text(node);
      if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
      if (text == "Infinity") return std::numeric_limits<double>::infinity();
      if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

void JsonReader::Numbers(double* numbers, size_t count) const {
  if (!IsArray()) Fail("expected an array");
  std::uint32_t end = m_tape->After(m_node);
  size_t found = 0;
  // Counts first, so a wrong count is reported before any item is read.
  for (std::uint32_t item = m_node + 1; item < end; item = m_tape->After(item)) ++found;
  if (found != count) Fail("expected " + std::to_string(count) + " items");
  size_t i = 0;
  for (std::uint32_t item = m_node + 1; item < end; item = m_tape->After(item), ++i) {
    std::optional<double> number = NumberOf(*m_tape, item);
    // The error names the item's own path, as in "points[1]: expected a number".
    if (!number) JsonReader(*m_tape, item).Fail("expected a number");
    numbers[i] = *number;
  }
}

double JsonReader::Number() const {
  std::optional<double> number = NumberOf(*m_tape, m_node);
  if (!number) Fail("expected a number");
  return *number;
}

bool JsonReader::Bool() const {
  Type type = m_tape->TypeOf(m_node);
  if (type != Type::True && type != Type::False) Fail("expected true or false");
  return type == Type::True;
}

std::wstring JsonReader::String() const {
  if (m_tape->TypeOf(m_node) != Type::String) Fail("expected a string");
  // An empty optional from FromUtf8 becomes a "not UTF-8" error at this node.
  auto text = FromUtf8(std::string(m_tape->Text(m_node)));
  if (!text) Fail("not UTF-8");
  return *text;
}

}  // namespace tsim::mstn::io

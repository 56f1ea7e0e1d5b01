#pragma once
// A JSON value kept as its nodes in the order of the text: a container is followed by its items
// (an object's as key and value), and knows where they end, so a member is found by stepping over
// its siblings. Texts are kept decoded in one buffer. This is what the design file's reader reads
// from: no tree of its own per value, and a tape is cleared and filled again for the next element.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tsim::mstn::io {

class JsonTape {
 public:
  enum class Type : std::uint8_t { Null, False, True, Unsigned, Integer, Float, String, Key, Object, Array };
  static constexpr std::uint32_t kNone = UINT32_MAX;

  // `path` is where the value lies in its document, for errors ("models[0].elements[3]").
  explicit JsonTape(std::string path = {}) : m_path(std::move(path)) {}

  std::string const& Path() const { return m_path; }
  void Clear(std::string path);

  // Building, in the order of the text. Each returns the node added.
  std::uint32_t Add(Type type, std::uint32_t parent);
  std::uint32_t AddText(Type type, std::uint32_t parent, std::string_view text);
  std::uint32_t AddUnsigned(std::uint32_t parent, std::uint64_t value);
  std::uint32_t AddInteger(std::uint32_t parent, std::int64_t value);
  std::uint32_t AddFloat(std::uint32_t parent, double value);
  // The container's items have all come.
  void Close(std::uint32_t node) { m_nodes[node].end = static_cast<std::uint32_t>(m_nodes.size()); }

  // Reading.
  Type TypeOf(std::uint32_t node) const { return m_nodes[node].type; }
  std::uint32_t Parent(std::uint32_t node) const { return m_nodes[node].parent; }
  std::string_view Text(std::uint32_t node) const {
    return std::string_view(m_text).substr(m_nodes[node].offset, m_nodes[node].size);
  }
  std::uint64_t UnsignedValue(std::uint32_t node) const { return m_nodes[node].unsignedValue; }
  std::int64_t IntegerValue(std::uint32_t node) const { return m_nodes[node].integer; }
  double FloatValue(std::uint32_t node) const { return m_nodes[node].number; }
  // The node after the value at `node` and all it holds; a container still open holds the rest.
  std::uint32_t After(std::uint32_t node) const {
    Node const& at = m_nodes[node];
    if (at.type != Type::Object && at.type != Type::Array) return node + 1;
    return at.end != 0 ? at.end : static_cast<std::uint32_t>(m_nodes.size());
  }
  // The value of the object's last member named `key`, as a later member replaces an earlier one
  // of the same name; kNone if there is none.
  std::uint32_t Find(std::uint32_t object, std::string_view key) const;

 private:
  struct Node {
    Type type;
    std::uint32_t parent;
    // A container's: the node after its items, 0 while open. A key's: the object's next key, 0
    // for the last.
    std::uint32_t end = 0;
    std::uint32_t size = 0;  // a text's length; an object's: its last key
    union {
      std::size_t offset;  // a text's, in m_text
      std::uint64_t unsignedValue;
      std::int64_t integer;
      double number;
    };
  };
  Node& Push(Type type, std::uint32_t parent);

  std::vector<Node> m_nodes;
  std::string m_text;
  std::string m_path;
};

}  // namespace tsim::mstn::io

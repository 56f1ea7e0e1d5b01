/*
 * Builds the flat node list that JsonReader reads. Each Add call appends one node in text order.
 * Texts go into the shared m_text as an offset and a length, and a container is closed with Close
 * once its items are in. An object's keys form a chain through their end fields, starting at the
 * node right after the object; the object's size field holds its last key so the next key can be
 * linked on, and Find walks that chain.
 */
#include "io/JsonTape.h"

namespace tsim::mstn::io {

void JsonTape::Clear(std::string path) {
  m_nodes.clear();
  m_text.clear();
  m_path = std::move(path);
}

// Zeroes the value union through its 64-bit member, so a node with no value reads 0.
JsonTape::Node& JsonTape::Push(Type type, std::uint32_t parent) {
  Node& node = m_nodes.emplace_back();
  node.type = type;
  node.parent = parent;
  node.unsignedValue = 0;
  return node;
}

std::uint32_t JsonTape::Add(Type type, std::uint32_t parent) {
  Push(type, parent);
  return static_cast<std::uint32_t>(m_nodes.size() - 1);
}

std::uint32_t JsonTape::AddText(Type type, std::uint32_t parent, std::string_view text) {
  if (type == Type::Key) {
    // Each key leads to the object's next, so that finding a member steps from name to name.
    auto key = static_cast<std::uint32_t>(m_nodes.size());
    Node& object = m_nodes[parent];
    // Links the previous last key, held in the object's size, to this one; with keys at nodes 1
    // and 3, nodes[1].end becomes 3.
    if (object.size != 0) m_nodes[object.size].end = key;
    object.size = key;
  }
  Node& node = Push(type, parent);
  node.offset = m_text.size();
  node.size = static_cast<std::uint32_t>(text.size());
  m_text.append(text);
  return static_cast<std::uint32_t>(m_nodes.size() - 1);
}

std::uint32_t JsonTape::AddUnsigned(std::uint32_t parent, std::uint64_t value) {
  Push(Type::Unsigned, parent).unsignedValue = value;
  return static_cast<std::uint32_t>(m_nodes.size() - 1);
}

std::uint32_t JsonTape::AddInteger(std::uint32_t parent, std::int64_t value) {
  Push(Type::Integer, parent).integer = value;
  return static_cast<std::uint32_t>(m_nodes.size() - 1);
}

std::uint32_t JsonTape::AddFloat(std::uint32_t parent, double value) {
  Push(Type::Float, parent).number = value;
  return static_cast<std::uint32_t>(m_nodes.size() - 1);
}

std::uint32_t JsonTape::Find(std::uint32_t object, std::string_view key) const {
  std::uint32_t found = kNone;
  // An empty object has no key at object + 1 to start from.
  if (object + 1 == After(object)) return found;
  // Walks the whole chain to keep the last match; the last key's end of 0 stops it.
  for (std::uint32_t at = object + 1; at != 0; at = m_nodes[at].end) {
    Node const& name = m_nodes[at];
    if (name.size == key.size() && m_text.compare(name.offset, name.size, key) == 0 &&
        at + 1 < m_nodes.size())
      found = at + 1;
  }
  return found;
}

}  // namespace tsim::mstn::io

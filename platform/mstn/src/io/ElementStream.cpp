#include "io/ElementStream.h"

#include "io/JsonReader.h"

namespace tsim::mstn::io {

nlohmann::json* ElementStream::Add(nlohmann::json value) {
  if (m_stack.empty()) {
    m_root = std::move(value);
    return &m_root;
  }
  nlohmann::json& parent = *m_stack.back().value;
  if (parent.is_array()) {
    parent.push_back(std::move(value));
    return &parent.back();
  }
  *m_member = std::move(value);
  return m_member;
}

ElementStream::Level ElementStream::Opened(bool isArray) {
  if (m_stack.empty()) return Level(isArray ? Kind::Other : Kind::Root);
  Level const& parent = m_stack.back();
  switch (parent.kind) {
    case Kind::Root:
      return Level(isArray && parent.key == "models" ? Kind::Models : Kind::Other);
    case Kind::Models:
      return Level(isArray ? Kind::Other : Kind::Model);
    case Kind::Model:
      return Level(isArray && parent.key == "elements" ? Kind::Elements : Kind::Other);
    case Kind::Elements:
      if (!isArray && m_consumer.CanRead(m_root, ModelIndex())) {
        std::string path =
            "models[" + std::to_string(ModelIndex()) + "].elements[" + std::to_string(parent.count) + "]";
        return Level(Kind::Element, std::move(path));
      }
      return Level(Kind::Other);
    case Kind::Element:
      return Level(isArray && parent.key == "children" ? Kind::Children : Kind::Other);
    case Kind::Children:
      if (!isArray) {
        Level const& cell = m_stack[m_stack.size() - 2];
        std::string path = cell.path + ".children[" + std::to_string(parent.count) + "]";
        return Level(Kind::Element, std::move(path), cell.depth + 1);
      }
      return Level(Kind::Other);
    case Kind::Other:
      break;
  }
  return Level(Kind::Other);
}

bool ElementStream::Open(nlohmann::json value) {
  Level level = Opened(value.is_array());
  level.value = Add(std::move(value));
  m_stack.push_back(std::move(level));
  return true;
}

bool ElementStream::key(std::string& key) {
  Level& level = m_stack.back();
  // A second list would replace what was handed on already.
  bool streamed = (level.kind == Kind::Root && key == "models") ||
                  (level.kind == Kind::Model && key == "elements") ||
                  (level.kind == Kind::Element && key == "children");
  if (streamed && level.value->contains(key))
    throw LoadError((level.path.empty() ? key : level.path + "." + key) + ": given twice");
  // Only these tell what an object or list opened in them is.
  if (level.kind == Kind::Root || level.kind == Kind::Model || level.kind == Kind::Element) level.key = key;
  m_member = &(*level.value)[key];
  return true;
}

bool ElementStream::Close() {
  Level done = std::move(m_stack.back());
  m_stack.pop_back();
  if (done.kind == Kind::Model) m_consumer.ModelEnd(m_root, ModelIndex());
  if (done.kind == Kind::Element) {
    // Read now, the children it holds handed on to it.
    nlohmann::json& list = *m_stack.back().value;
    nlohmann::json element = std::move(list.back());
    list.erase(list.size() - 1);
    ElementConsumer::Element read =
        m_consumer.Read(element, done.path, ModelIndex(), done.depth, std::move(done.children));
    Level& parent = m_stack.back();
    ++parent.count;
    if (parent.kind == Kind::Children)
      m_stack[m_stack.size() - 2].children.push_back(std::move(read));
    else
      m_consumer.Add(ModelIndex(), done.path, std::move(read));
    return true;
  }
  Ended();
  return true;
}

void ElementStream::Ended() {
  if (m_stack.empty()) return;
  Level& parent = m_stack.back();
  if (parent.kind != Kind::Elements && parent.kind != Kind::Children) return;
  // An item that is no element read as it comes: one of a model's elements kept whole, or
  // anything but an object, which the reading refuses with the path it has.
  nlohmann::json item = std::move(parent.value->back());
  parent.value->erase(parent.value->size() - 1);
  size_t index = parent.count++;
  if (parent.kind == Kind::Elements) {
    m_consumer.Unread(ModelIndex(), index, std::move(item));
    return;
  }
  Level& cell = m_stack[m_stack.size() - 2];
  std::string path = cell.path + ".children[" + std::to_string(index) + "]";
  cell.children.push_back(m_consumer.Read(item, path, ModelIndex(), cell.depth + 1, {}));
}

}  // namespace tsim::mstn::io

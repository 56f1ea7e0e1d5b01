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

ElementStream::Kind ElementStream::KindOfOpened(bool isArray) const {
  if (m_stack.empty()) return isArray ? Kind::Other : Kind::Root;
  Level const& parent = m_stack.back();
  if (parent.kind == Kind::Root && isArray && parent.key == "models") return Kind::Models;
  if (parent.kind == Kind::Models && !isArray) return Kind::Model;
  if (parent.kind == Kind::Model && isArray && parent.key == "elements") return Kind::Elements;
  return Kind::Other;
}

bool ElementStream::Open(nlohmann::json value) {
  Kind kind = KindOfOpened(value.is_array());
  m_stack.push_back(Level{Add(std::move(value)), kind, 0, {}});
  return true;
}

bool ElementStream::key(std::string& key) {
  Level& level = m_stack.back();
  // A second "models" or "elements" would replace what was handed on already.
  bool streamed =
      (level.kind == Kind::Root && key == "models") || (level.kind == Kind::Model && key == "elements");
  if (streamed && level.value->contains(key)) throw LoadError(key + ": given twice");
  if (level.kind == Kind::Root || level.kind == Kind::Model) level.key = key;
  m_member = &(*level.value)[key];
  return true;
}

bool ElementStream::end_object() {
  Level done = m_stack.back();
  m_stack.pop_back();
  if (done.kind == Kind::Model) m_consumer.ModelEnd(m_root, m_stack.back().value->size() - 1);
  Completed();
  return true;
}

bool ElementStream::end_array() {
  m_stack.pop_back();
  Completed();
  return true;
}

void ElementStream::Completed() {
  if (m_stack.empty() || m_stack.back().kind != Kind::Elements) return;
  Level& elements = m_stack.back();
  nlohmann::json element = std::move(elements.value->back());
  elements.value->erase(elements.value->size() - 1);
  // The file, its models, a model, its elements: the model is the last of the models read so far.
  size_t model = m_stack[1].value->size() - 1;
  m_consumer.Element(m_root, model, elements.count++, std::move(element));
}

bool ElementStream::parse_error(std::size_t, std::string const&, nlohmann::detail::exception const&) {
  return false;
}

}  // namespace tsim::mstn::io

/*
 * Parses a design file's JSON token by token with an explicit stack of Levels instead of
 * recursion. KindOf sorts each opened object or array by where it lies. Top-level members go on
 * m_root. Each item of a model's elements list, or of a cell's children, gets its own tape, and it
 * is read through m_reader when it closes. Children are read before their cell and handed to it,
 * and a model's element goes to the consumer. ReadChildren drives the same loop over a list of
 * children taken back from the store.
 */
#include "io/ElementStream.h"

namespace tsim::mstn::io {

using Token = JsonLexer::Token;

void ElementStream::Run() {
  // The first value opens with an empty stack, so an object there becomes the Root level.
  // ReadUntil(0) then reads until every level is closed.
  Value(m_lexer.Next());
  ReadUntil(0);
  if (m_lexer.Next() != Token::End) throw m_lexer.Fault();
}

std::vector<ElementConsumer::Element> ElementStream::ReadChildren(std::string cellPath, int cellDepth) {
  // Two levels stand in for the cell and its open list, so each item is read at cellDepth + 1.
  // ReadUntil(1) returns when the list closes, which leaves only the cell, holding the children
  // that Keep gave it.
  if (m_lexer.Next() != Token::BeginArray) throw m_lexer.Fault();
  std::unique_ptr<JsonTape> cellTape = TakeTape(std::move(cellPath));
  JsonTape* tape = cellTape.get();
  std::uint32_t cell = tape->Add(JsonTape::Type::Object, JsonTape::kNone);
  std::uint32_t list = tape->Add(JsonTape::Type::Array, cell);
  m_stack.push_back(Level{Kind::Element, tape, cell, std::move(cellTape), true, true, 1, cellDepth, {}});
  m_stack.push_back(Level{Kind::Children, tape, list, nullptr, false, false, 0, cellDepth, {}});
  ReadUntil(1);
  if (m_lexer.Next() != Token::End) throw m_lexer.Fault();
  std::vector<ElementConsumer::Element> children = std::move(m_stack.back().children);
  m_stack.clear();
  return children;
}

// The closing token is tested before the comma, so an empty object or array closes at count 0. A
// closing bracket after a comma goes to Value and fails in AddScalar.
void ElementStream::ReadUntil(size_t height) {
  while (m_stack.size() > height) {
    Level& level = m_stack.back();
    Token token = m_lexer.Next();
    Token close = level.isObject ? Token::EndObject : Token::EndArray;
    if (token == close) {
      Close();
      continue;
    }
    if (level.count > 0) {
      if (token != Token::Comma) throw m_lexer.Fault();
      token = m_lexer.Next();
    }
    if (level.isObject) {
      if (token != Token::String) throw m_lexer.Fault();
      Key();
      if (m_lexer.Next() != Token::Colon) throw m_lexer.Fault();
      token = m_lexer.Next();
    }
    Value(token);
  }
}

// Only the file, a model and an element tell what an object or list opened in them is.
ElementStream::Kind ElementStream::KindOf(bool isObject) {
  // For example, in {"models":[{"elements":[{…}]}]}, the outer object is Root, then Models, Model,
  // Elements, and each object in it is an Element. Only the three list keys lead one level down.
  if (m_stack.empty()) return isObject ? Kind::Root : Kind::Other;
  Level const& parent = m_stack.back();
  switch (parent.kind) {
    case Kind::Root:
      return !isObject && parent.listKey ? Kind::Models : Kind::Other;
    case Kind::Models:
      return isObject ? Kind::Model : Kind::Other;
    case Kind::Model:
      return !isObject && parent.listKey ? Kind::Elements : Kind::Other;
    case Kind::Elements:
      // The consumer decides per element. A stream built for ReadChildren never holds an Elements
      // level, so m_consumer is dereferenced only where it is set.
      return isObject && m_consumer->CanRead(Document(), ModelIndex()) ? Kind::Element : Kind::Other;
    case Kind::Element:
      return !isObject && parent.listKey ? Kind::Children : Kind::Other;
    case Kind::Children:
      return isObject ? Kind::Element : Kind::Other;
    case Kind::Other:
      break;
  }
  return Kind::Other;
}

// `index` is the item's zero-based place in its container. An item of a model's list gets a tape
// with a path such as "models[2].elements[5]", and a child's path extends its cell's path.
void ElementStream::Value(Token token) {
  JsonTape* tape = &m_root;
  std::uint32_t parent = JsonTape::kNone;
  std::unique_ptr<JsonTape> own;
  int depth = 0;
  if (!m_stack.empty()) {
    Level& container = m_stack.back();
    size_t index = container.count++;
    tape = container.tape;
    parent = container.node;
    if (container.kind == Kind::Elements) {
      // ModelIndex is the Models level's count minus one, the index of the model now open.
      own = TakeTape("models[" + std::to_string(ModelIndex()) + "].elements[" + std::to_string(index) + "]");
    } else if (container.kind == Kind::Children) {
      Level const& cell = m_stack[m_stack.size() - 2];
      own = TakeTape(cell.tape->Path() + ".children[" + std::to_string(index) + "]");
      depth = cell.depth + 1;
    }
    if (own) {
      tape = own.get();
      parent = JsonTape::kNone;
    }
  }
  if (token != Token::BeginObject && token != Token::BeginArray) {
    AddScalar(*tape, parent, token);
    // A scalar where an element belongs ends the item at once. In a model's list it goes to
    // Unread, while among children ReadElement refuses it.
    if (own) ItemEnded(std::move(own));
    return;
  }
  bool isObject = token == Token::BeginObject;
  Kind kind = KindOf(isObject);
  std::uint32_t node = tape->Add(isObject ? JsonTape::Type::Object : JsonTape::Type::Array, parent);
  m_stack.push_back(Level{kind, tape, node, std::move(own), isObject, false, 0, depth, {}});
  if (kind == Kind::Children) BeginAside(m_stack.back());
}

void ElementStream::BeginAside(Level& children) {
  // Only a cell lying directly in a model's list is set aside. The "[" is written by hand because
  // the lexer has already read that token before copying begins.
  if (!m_store || m_stack.size() < 3 || m_stack[m_stack.size() - 3].kind != Kind::Elements) return;
  children.aside = true;
  children.asideOffset = m_store->Size();
  m_store->Append("[");
  m_lexer.BeginCopy([store = m_store.get()](std::string_view bytes) { store->Append(bytes); });
}

void ElementStream::EndAside(Level const& children) {
  m_lexer.EndCopy();
  // The children level has been popped in Close, so the back of the stack is the cell. An empty
  // list is not reported as set aside, and the size counts from the "[" written by BeginAside.
  Level& cell = m_stack.back();
  cell.aside = children.count > 0;
  cell.asideOffset = children.asideOffset;
  cell.asideSize = m_store->Size() - children.asideOffset;
}

std::uint32_t ElementStream::AddScalar(JsonTape& tape, std::uint32_t parent, Token token) {
  switch (token) {
    case Token::String:
      return tape.AddText(JsonTape::Type::String, parent, m_lexer.Text());
    case Token::Unsigned:
      return tape.AddUnsigned(parent, m_lexer.UnsignedValue());
    case Token::Integer:
      return tape.AddInteger(parent, m_lexer.IntegerValue());
    case Token::Float:
      return tape.AddFloat(parent, m_lexer.FloatValue());
    case Token::True:
      return tape.Add(JsonTape::Type::True, parent);
    case Token::False:
      return tape.Add(JsonTape::Type::False, parent);
    case Token::Null:
      return tape.Add(JsonTape::Type::Null, parent);
    default:
      // The default case catches tokens that cannot begin a value, such as a comma, a colon or a
      // closing bracket.
      throw m_lexer.Fault();
  }
}

void ElementStream::Key() {
  Level& level = m_stack.back();
  std::string const& key = m_lexer.Text();
  // listKey is set again for every key, so only the member being read counts as the streamed list.
  level.listKey = (level.kind == Kind::Root && key == "models") ||
                  (level.kind == Kind::Model && key == "elements") ||
                  (level.kind == Kind::Element && key == "children");
  // A second list would replace what was handed on already.
  if (level.listKey && level.tape->Find(level.node, key) != JsonTape::kNone)
    throw LoadError((level.kind == Kind::Element ? level.tape->Path() + "." + key : key) + ": given twice");
  level.tape->AddText(JsonTape::Type::Key, level.node, key);
}

void ElementStream::Close() {
  // The level is popped first, so m_stack.back() is the parent from here on.
  Level done = std::move(m_stack.back());
  m_stack.pop_back();
  done.tape->Close(done.node);
  if (done.kind == Kind::Model) {
    m_consumer->ModelEnd(Document(), ModelIndex());
  } else if (done.kind == Kind::Children && done.aside) {
    EndAside(done);
  } else if (done.kind == Kind::Element) {
    // Read now, the children it holds handed on to it.
    ElementConsumer::Element read = ReadElement(*done.own, done.depth, std::move(done.children));
    if (m_stack.back().kind == Kind::Children) {
      Keep(std::move(read));
    } else {
      // SetAside comes before Add, since Add takes the element.
      if (done.aside)
        m_consumer->SetAside(read, ModelIndex(), done.own->Path(), done.asideOffset, done.asideSize);
      m_consumer->Add(ModelIndex(), done.own->Path(), std::move(read));
    }
    Recycle(std::move(done.own));
  } else if (done.own) {
    ItemEnded(std::move(done.own));
  }
}

// One of a model's elements kept whole, or anything but an object in a cell's children, which the
// reading refuses with the path it has.
void ElementStream::ItemEnded(std::unique_ptr<JsonTape> item) {
  // The tape passes to the consumer with its path, so it is not recycled.
  if (m_stack.back().kind == Kind::Elements) {
    m_consumer->Unread(ModelIndex(), std::move(item));
    return;
  }
  // Its cell lies two levels below the top, under the children list.
  Keep(ReadElement(*item, m_stack[m_stack.size() - 2].depth + 1, {}));
  Recycle(std::move(item));
}

// A child read is kept by its cell, unless the list is set aside: it was read only to be checked.
void ElementStream::Keep(ElementConsumer::Element child) {
  // Set-aside children were read only to be checked, so they are dropped.
  if (!m_stack.back().aside) m_stack[m_stack.size() - 2].children.push_back(std::move(child));
}

ElementConsumer::Element ElementStream::ReadElement(JsonTape const& tape, int depth,
                                                    std::vector<ElementConsumer::Element> children) {
  return m_reader.Read(JsonReader(tape), ModelIndex(), depth, std::move(children));
}

std::unique_ptr<JsonTape> ElementStream::TakeTape(std::string path) {
  // A spare tape is cleared and given the new path before it is reused, which saves building a new
  // tape for each element.
  if (m_spare.empty()) return std::make_unique<JsonTape>(std::move(path));
  std::unique_ptr<JsonTape> tape = std::move(m_spare.back());
  m_spare.pop_back();
  tape->Clear(std::move(path));
  return tape;
}

void ElementStream::Recycle(std::unique_ptr<JsonTape> tape) {
  m_spare.push_back(std::move(tape));
}

}  // namespace tsim::mstn::io

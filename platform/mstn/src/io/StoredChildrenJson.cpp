/*
 * Reads a cell's stored children back from their JSON text, or copies that text unchanged into a
 * writer. Both paths first lock the weak store through Store, so a closed design file becomes
 * ChildrenNotReadBack. Every other failure also goes through Fail, with the cell's path put before
 * the reason. Read parses only the bytes from m_offset to m_offset + m_size, and each child goes
 * into the cell's model.
 */
#include "io/StoredChildrenJson.h"

#include <new>

#include "io/ElementJson.h"
#include "io/ElementStream.h"

namespace tsim::mstn::io {

using namespace Bentley::DgnPlatform;

namespace {

// Reads the children of one cell into its model.
class ChildrenReader : public ElementReader {
 public:
  explicit ChildrenReader(DgnModel& model) : m_model(model) {}

  // The element's index is ignored. m_last lives in the reader and is passed to every call, so the
  // values last read carry over from one child to the next in stored order.
  Element Read(JsonReader const& element, size_t, int depth, std::vector<Element> children) override {
    return ReadElement(element, m_model, m_last, depth, std::move(children));
  }

 private:
  DgnModel& m_model;
  LastReadValues m_last;
};

}  // namespace

std::shared_ptr<ChildStore const> StoredChildrenJson::Store() const {
  std::shared_ptr<ChildStore const> store = m_store.lock();
  // Fail always throws, so a null store is never returned.
  if (!store) Fail("the design file they were read from is closed");
  return store;
}

void StoredChildrenJson::Fail(std::string const& reason) const {
  throw ChildrenNotReadBack("cannot read back the elements of " + m_path + ": " + reason);
}

std::vector<std::unique_ptr<MSElementDescr>> StoredChildrenJson::Read() const {
  std::shared_ptr<ChildStore const> store = Store();
  ChildStoreReader input(*store, m_offset, m_size);
  try {
    JsonLexer lexer(input);
    ChildrenReader reader(*m_model);
    ElementStream stream(reader, lexer);
    return stream.ReadChildren(m_path, 0);
  } catch (std::bad_alloc const&) {
    // bad_alloc derives from std::exception, so it must be caught first to get its own reason.
    Fail("not enough memory");
  } catch (std::exception const& failure) {  // they were read whole once already: the disk fails
    Fail(failure.what());
  }
}

void StoredChildrenJson::CopyTo(JsonWriter& out) const {
  std::shared_ptr<ChildStore const> store = Store();
  out.BeginRawValue();
  // BeginRawValue separates the value from the one before it. The callback returns true to keep
  // copying, and a read failure comes back as `error`.
  std::error_code error = standin::CopyPieces(store->File(), m_offset, m_size, [&](std::string_view piece) {
    out.AppendRaw(piece);
    return true;
  });
  if (error) Fail(error.message());
}

}  // namespace tsim::mstn::io

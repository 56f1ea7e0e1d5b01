#include "io/StoredChildrenJson.h"

#include <algorithm>

#include "io/ElementJson.h"
#include "io/ElementStream.h"

namespace tsim::mstn::io {

using namespace Bentley::DgnPlatform;

namespace {

// Reads the children of one cell into its model.
class ChildrenReader : public ElementReader {
 public:
  explicit ChildrenReader(DgnModel& model) : m_model(model) {}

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
  } catch (std::exception const& failure) {  // they were read whole once already: the disk fails
    Fail(failure.what());
  }
}

void StoredChildrenJson::CopyTo(JsonWriter& out) const {
  std::shared_ptr<ChildStore const> store = Store();
  std::vector<char> piece(1 << 16);
  out.BeginRawValue();
  for (std::uint64_t done = 0; done < m_size;) {
    size_t wanted = static_cast<size_t>(std::min<std::uint64_t>(piece.size(), m_size - done));
    if (std::error_code error = store->ReadAt(m_offset + done, piece.data(), wanted)) Fail(error.message());
    out.AppendRaw(std::string_view(piece.data(), wanted));
    done += wanted;
  }
}

}  // namespace tsim::mstn::io

#include "io/StoredChildrenJson.h"

#include <algorithm>

#include <standin/Utf8.h>
#include <Mstn/MdlApi/msoutput.fdf>
#include "io/ElementJson.h"
#include "io/ElementStream.h"

namespace tsim::mstn::io {

using namespace Bentley::DgnPlatform;

namespace {

// Reads the children of one cell into its model; a list of children holds no model's members.
class ChildrenReader : public ElementConsumer {
 public:
  explicit ChildrenReader(DgnModel& model) : m_model(model) {}

  Element Read(JsonReader const& element, size_t, int depth, std::vector<Element> children) override {
    return ReadElement(element, m_model, m_last, depth, std::move(children));
  }
  bool CanRead(JsonReader const&, size_t) override { return false; }
  void SetAside(Element&, size_t, std::string const&, std::uint64_t, std::uint64_t) override {}
  void Add(size_t, std::string const&, Element) override {}
  void Unread(size_t, std::unique_ptr<JsonTape>) override {}
  void ModelEnd(JsonReader const&, size_t) override {}

 private:
  DgnModel& m_model;
  LastReadValues m_last;
};

}  // namespace

std::vector<std::unique_ptr<MSElementDescr>> StoredChildrenJson::Read() const {
  ChildStoreReader input(*m_store, m_offset, m_size);
  try {
    JsonLexer lexer(input);
    ChildrenReader reader(*m_model);
    ElementStream stream(reader, lexer);
    return stream.ReadChildren(m_path, 0);
  } catch (std::exception const& failure) {
    // They were read whole once already, so only a failing disk gets here.
    std::wstring text = L"cannot read back the elements of " + standin::FromUtf8(m_path) + L": " +
                        standin::FromUtf8(failure.what());
    mdlOutput_error(text.c_str());
    return {};
  }
}

void StoredChildrenJson::CopyTo(JsonWriter& out) const {
  out.BeginRawValue();
  std::vector<char> piece(1 << 16);
  for (std::uint64_t done = 0; done < m_size;) {
    size_t wanted = static_cast<size_t>(std::min<std::uint64_t>(piece.size(), m_size - done));
    size_t read = m_store->ReadAt(m_offset + done, piece.data(), wanted);
    if (read == 0) throw LoadError("cannot read back the elements of " + m_path);
    out.AppendRaw(std::string_view(piece.data(), read));
    done += read;
  }
}

}  // namespace tsim::mstn::io

#pragma once
// Reads the design file's JSON form as a stream. The members of the file and of its models are
// kept on a tape, as they are small; the elements of a model are read one by one as they come,
// each from a tape of its own, a cell's children before the cell, and handed to the consumer, so
// that the elements of a drawing are never all in memory at once.

#include <memory>
#include <string>
#include <vector>

#include "DgnPlatform/MSElementDescr.h"
#include "io/ChildStore.h"
#include "io/JsonLexer.h"
#include "io/JsonReader.h"

namespace tsim::mstn::io {

// Reads the elements a stream hands on.
class ElementReader {
 public:
  using Element = std::unique_ptr<Bentley::DgnPlatform::MSElementDescr>;
  virtual ~ElementReader() = default;

  // Reads an element (at `depth` in cells, with its `children` read already) of `model`.
  virtual Element Read(JsonReader const& element, size_t model, int depth, std::vector<Element> children) = 0;
};

// Builds a design file's models from the elements a stream hands on.
class ElementConsumer : public ElementReader {
 public:
  // Whether the element of `model` about to be read can be read as it comes: `root` is the
  // document read so far, the file's members before the models and those of the model before its
  // elements. When not, the element is handed on whole, by Unread.
  virtual bool CanRead(JsonReader const& root, size_t model) = 0;
  // The children of `cell`, an element of the model's list at `path`, were set aside as they were
  // read: the stream's store holds their list's text from `offset`, `size` bytes.
  virtual void SetAside(Element& cell, size_t model, std::string const& path, std::uint64_t offset,
                        std::uint64_t size) = 0;
  // An element of the model's list, read.
  virtual void Add(size_t model, std::string const& path, Element element) = 0;
  // An element of the model's list, not read as it came: its tape, with its path.
  virtual void Unread(size_t model, std::unique_ptr<JsonTape> element) = 0;
  // The model has been read to its end.
  virtual void ModelEnd(JsonReader const& root, size_t model) = 0;
};

// Parses the text and hands its elements on. Throws JsonSyntaxError for text that is no JSON, and
// LoadError for a model list or element list given twice, as the second would drop what was
// handed on already.
//
// With a store, the children of each of a model's cells are set aside in it as they come: each is
// read, so that a fault in it is found now, and let go; the cell is handed on with where its list
// lies in the store (ElementConsumer::SetAside), to be read back by ReadChildren.
class ElementStream {
 public:
  // A stream of a design file, by Run.
  ElementStream(ElementConsumer& consumer, JsonLexer& lexer, std::shared_ptr<ChildStore> store = nullptr)
      : m_reader(consumer), m_consumer(&consumer), m_lexer(lexer), m_store(std::move(store)) {}
  // A stream of a list of children, by ReadChildren.
  ElementStream(ElementReader& reader, JsonLexer& lexer) : m_reader(reader), m_lexer(lexer) {}

  // Reads the whole text; then Document() is all but the elements. A write to the store that fails
  // throws SetAsideFailed.
  void Run();
  JsonReader Document() const { return JsonReader(m_root); }

  // Reads a list of children set aside, the whole text, as those of the cell at `cellPath`
  // (for errors) `cellDepth` deep in cells. The reader's Read is given no model index of use.
  std::vector<ElementConsumer::Element> ReadChildren(std::string cellPath, int cellDepth);

 private:
  // What an open object or array is to the design file. An element is read as it comes; its
  // children are a list of such elements. Anything else is kept on the tape it lies on.
  enum class Kind { Root, Models, Model, Elements, Element, Children, Other };
  struct Level {
    Kind kind;
    JsonTape* tape;
    std::uint32_t node;
    std::unique_ptr<JsonTape> own;  // an item of a list of elements: its own tape
    bool isObject = false;
    bool listKey = false;                            // the member being read is the list this level streams
    size_t count = 0;                                // items begun
    int depth = 0;                                   // for an element
    std::vector<ElementConsumer::Element> children;  // for an element, those read
    bool aside = false;                              // children: set aside; an element: its children were
    std::uint64_t asideOffset = 0;                   // where they lie in the store
    std::uint64_t asideSize = 0;
  };

  // Reads values until the stack is back to `height` levels.
  void ReadUntil(size_t height);
  // The list of children opened last is set aside when its cell lies in a model's list.
  void BeginAside(Level& children);
  void EndAside(Level const& children);

  void Value(JsonLexer::Token token);
  void Key();
  void Close();
  // A tape for an item of a list of elements, from those of elements read when there are.
  std::unique_ptr<JsonTape> TakeTape(std::string path);
  std::uint32_t AddScalar(JsonTape& tape, std::uint32_t parent, JsonLexer::Token token);
  // An item of a list of elements that is no element read as it comes, ended.
  void ItemEnded(std::unique_ptr<JsonTape> item);
  void Keep(ElementConsumer::Element child);
  ElementConsumer::Element ReadElement(JsonTape const& tape, int depth,
                                       std::vector<ElementConsumer::Element> children);
  void Recycle(std::unique_ptr<JsonTape> tape);
  Kind KindOf(bool isObject);
  size_t ModelIndex() const { return m_stack[1].count - 1; }

  ElementReader& m_reader;
  ElementConsumer* m_consumer = nullptr;  // of a design file's stream
  JsonLexer& m_lexer;
  JsonTape m_root;
  std::vector<Level> m_stack;
  std::vector<std::unique_ptr<JsonTape>> m_spare;  // tapes of elements read, to fill again
  std::shared_ptr<ChildStore> m_store;
};

}  // namespace tsim::mstn::io

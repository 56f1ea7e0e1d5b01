#pragma once
// Reads the design file's JSON form as a stream. The members of the file and of its models are
// kept as a document, as they are small; the elements of a model are read one by one as they
// come, a cell's children before the cell, and handed to the consumer, so that the elements of a
// drawing are never all in memory as one tree.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DgnPlatform/MSElementDescr.h"

namespace tsim::mstn::io {

class ElementConsumer {
 public:
  using Element = std::unique_ptr<Bentley::DgnPlatform::MSElementDescr>;
  virtual ~ElementConsumer() = default;

  // Whether the element of `model` about to be read can be read as it comes: `root` is the
  // document read so far, the file's members before the models and those of the model before its
  // elements. When not, the element is handed on whole, by Unread.
  virtual bool CanRead(nlohmann::json const& root, size_t model) = 0;
  // Reads an element (at `depth` in cells, with its `children` read already) of `model`.
  virtual Element Read(nlohmann::json const& element, std::string const& path, size_t model, int depth,
                       std::vector<Element> children) = 0;
  // An element of the model's list, read.
  virtual void Add(size_t model, std::string const& path, Element element) = 0;
  // The element at `index` of the model's list, not read as it came.
  virtual void Unread(size_t model, size_t index, nlohmann::json element) = 0;
  // The model has been read to its end.
  virtual void ModelEnd(nlohmann::json const& root, size_t model) = 0;
};

// The SAX handler nlohmann's parser drives. A model list or element list given twice is refused
// with a LoadError, as the second would drop what was handed on already.
class ElementStream {
 public:
  explicit ElementStream(ElementConsumer& consumer) : m_consumer(consumer) {}

  nlohmann::json const& Document() const { return m_root; }

  bool null() { return Scalar(nullptr); }
  bool boolean(bool value) { return Scalar(value); }
  bool number_integer(nlohmann::json::number_integer_t value) { return Scalar(value); }
  bool number_unsigned(nlohmann::json::number_unsigned_t value) { return Scalar(value); }
  bool number_float(nlohmann::json::number_float_t value, std::string const&) { return Scalar(value); }
  bool string(std::string& value) { return Scalar(std::move(value)); }
  bool binary(nlohmann::json::binary_t& value) { return Scalar(std::move(value)); }
  bool start_object(std::size_t) { return Open(nlohmann::json::object()); }
  bool key(std::string& key);
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(nlohmann::json::array()); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, std::string const&, nlohmann::detail::exception const&) { return false; }

 private:
  // What an open object or array is to the design file. An element is read as it comes; its
  // children are a list of such elements. Anything else is kept as a document.
  enum class Kind { Root, Models, Model, Elements, Element, Children, Other };
  struct Level {
    explicit Level(Kind kind, std::string path = {}, int depth = 0)
        : kind(kind), path(std::move(path)), depth(depth) {}
    nlohmann::json* value = nullptr;
    Kind kind;
    size_t count = 0;  // items ended, for a list of elements
    std::string key;   // the member being read, for the file, a model and an element
    std::string path;  // for an element
    int depth = 0;     // for an element
    std::vector<ElementConsumer::Element> children;  // for an element, those read
  };

  nlohmann::json* Add(nlohmann::json value);
  Level Opened(bool isArray);
  bool Open(nlohmann::json value);
  bool Close();
  // An item that ended in a list of elements: read and handed on.
  void Ended();
  size_t ModelIndex() const { return m_stack[1].value->size() - 1; }
  template <class Value>
  bool Scalar(Value&& value) {
    Add(nlohmann::json(std::forward<Value>(value)));
    Ended();
    return true;
  }

  ElementConsumer& m_consumer;
  nlohmann::json m_root;
  std::vector<Level> m_stack;
  nlohmann::json* m_member = nullptr;
};

}  // namespace tsim::mstn::io

#pragma once
// Reads the design file's JSON form as a stream. The members of the file and of its models are
// kept as a document, as they are small; each element of a model's "elements" is handed to the
// consumer as soon as it has been read and is not kept, so that the elements of a drawing are
// never all in memory as one tree.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tsim::mstn::io {

class ElementConsumer {
 public:
  virtual ~ElementConsumer() = default;
  // `root` is the document read so far: the file's members before the models, and those of the
  // model the element belongs to before its "elements".
  virtual void Element(nlohmann::json const& root, size_t model, size_t index, nlohmann::json element) = 0;
  // The model has been read to its end.
  virtual void ModelEnd(nlohmann::json const& root, size_t model) = 0;
};

// The SAX handler nlohmann's parser drives. A member given twice in the file or a model that
// would drop elements already handed on is refused with a LoadError.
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
  bool end_object();
  bool start_array(std::size_t) { return Open(nlohmann::json::array()); }
  bool end_array();
  bool parse_error(std::size_t, std::string const&, nlohmann::detail::exception const&);

 private:
  // What an open object or array is to the design file.
  enum class Kind { Root, Models, Model, Elements, Other };
  struct Level {
    nlohmann::json* value;
    Kind kind;
    size_t count = 0;  // elements handed on, for a model's "elements"
    std::string key;   // the member being read, for the file and its models
  };

  nlohmann::json* Add(nlohmann::json value);
  Kind KindOfOpened(bool isArray) const;
  bool Open(nlohmann::json value);
  // Hands on an element completed directly in a model's "elements".
  void Completed();
  template <class Value>
  bool Scalar(Value&& value) {
    Add(nlohmann::json(std::forward<Value>(value)));
    Completed();
    return true;
  }

  ElementConsumer& m_consumer;
  nlohmann::json m_root;
  std::vector<Level> m_stack;
  nlohmann::json* m_member = nullptr;
};

}  // namespace tsim::mstn::io

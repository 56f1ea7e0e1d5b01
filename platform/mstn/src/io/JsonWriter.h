#pragma once
// Writes the design file's JSON form as it goes, value by value, so that a drawing of any size is
// written without a document tree of it in memory. The text is the one nlohmann's dump gives for
// the same values (indented by `indent` spaces, or compact for kCompact); NaN and the infinities,
// which JSON has no numbers for, are written as the texts "NaN", "Infinity" and "-Infinity".

#include <concepts>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tsim::mstn::io {

class JsonWriter {
 public:
  static constexpr int kCompact = -1;

  JsonWriter(std::ostream& out, int indent);
  // Writes out what is left; Flush before to know that it was written.
  ~JsonWriter();

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // The key of the next member of the object being written.
  JsonWriter& Key(std::string_view key);

  void Value(std::string_view text);
  void Value(char const* text) { Value(std::string_view(text)); }
  void Value(std::string const& text) { Value(std::string_view(text)); }
  void Value(bool value);
  void Value(double value);
  void Value(float value) { Value(static_cast<double>(value)); }
  template <std::integral Int>
  requires(!std::same_as<Int, bool>) void Value(Int value) {
    if constexpr (std::is_signed_v<Int>)
      Integer(static_cast<std::int64_t>(value));
    else
      Integer(static_cast<std::uint64_t>(value));
  }

  template <class Scalar>
  void Member(std::string_view key, Scalar const& value) {
    Key(key);
    Value(value);
  }

  bool IsCompact() const { return m_indent == kCompact; }
  // A value given as its JSON text, which the caller appends in pieces after beginning it.
  void BeginRawValue() { StartValue(); }
  void AppendRaw(std::string_view text);

  // Hands what was written to the stream; false when the stream failed.
  bool Flush();

 private:
  void Integer(std::uint64_t value);
  void Integer(std::int64_t value);
  // Separates and indents the value about to be written from the one before it.
  void StartValue();
  void NewLine(size_t depth);
  void Quoted(std::string_view text);
  void Reserve();

  std::ostream& m_out;
  int m_indent;
  std::string m_buffer;
  // Values written so far in each array or object being written.
  std::vector<size_t> m_counts;
  bool m_afterKey = false;
};

}  // namespace tsim::mstn::io

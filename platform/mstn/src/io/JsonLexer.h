#pragma once
// The tokens of a JSON text, read straight from its bytes (a string, or a stream read a piece at a
// time so that a large file is never held whole). It accepts what JSON libraries accept: the
// grammar of RFC 8259 in well-formed UTF-8 (a byte order mark before the value is skipped), no lone
// surrogate in an escape, no number beyond a double's range (1e400); a zero byte where a token
// would begin ends the text.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace tsim::mstn::io {

// Text that is no JSON, or ends before its value does; `offset` is where the token the fault
// lies in begins, in bytes from the start of the text.
struct JsonSyntaxError : std::runtime_error {
  explicit JsonSyntaxError(std::uint64_t offset)
      : std::runtime_error("not a JSON document (malformed or truncated) at byte " + std::to_string(offset)) {
  }
};

class JsonLexer {
 public:
  enum class Token : std::uint8_t {
    BeginObject,
    EndObject,
    BeginArray,
    EndArray,
    Colon,
    Comma,
    String,
    Unsigned,  // an integer from 0 to 2^64 - 1
    Integer,   // a negative integer from -2^63
    Float,     // any other number
    True,
    False,
    Null,
    End,  // the end of the text
  };

  explicit JsonLexer(std::string_view text);
  // The stream's read errors (a folder, a failing disk) go out as its buffer throws them.
  explicit JsonLexer(std::streambuf& input);

  // The next token; throws JsonSyntaxError for bytes that start none.
  Token Next();

  // Hands the bytes of the text from the end of the token read last on to `sink`, up to the end of
  // the token read last when EndCopy is called; a stream's in pieces as they are read.
  void BeginCopy(std::function<void(std::string_view)> sink);
  void EndCopy();

  // The error of a fault in the token read last.
  JsonSyntaxError Fault() const { return JsonSyntaxError(m_tokenOffset); }

  // Of the token read last: a string's decoded UTF-8, a number's value.
  std::string const& Text() const { return m_text; }
  std::uint64_t UnsignedValue() const { return m_unsigned; }
  std::int64_t IntegerValue() const { return m_integer; }
  double FloatValue() const { return m_float; }

 private:
  // Reads the next piece of a stream; false at its end.
  bool Fill();
  int Peek() { return m_pos != m_end || Fill() ? static_cast<unsigned char>(*m_pos) : -1; }
  int Get() {
    int c = Peek();
    if (c >= 0) ++m_pos;
    return c;
  }
  void Expect(char const* rest);
  Token String();
  void Escape();
  unsigned Hex4();
  void Utf8Sequence(unsigned char lead);
  Token Number();
  void SkipBom();

  std::function<void(std::string_view)> m_copy;
  char const* m_copyFrom = nullptr;
  std::streambuf* m_input = nullptr;
  std::vector<char> m_buffer;
  char const* m_begin;              // of the text, or of the piece of the stream in the buffer
  std::uint64_t m_beginOffset = 0;  // where m_begin lies in the text
  char const* m_pos;
  char const* m_end;
  std::uint64_t m_tokenOffset = 0;
  std::string m_text;
  std::uint64_t m_unsigned = 0;
  std::int64_t m_integer = 0;
  double m_float = 0;
};

}  // namespace tsim::mstn::io

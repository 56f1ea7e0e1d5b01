/*
 * Turns JSON bytes into tokens one at a time, read either from a whole string or from a streambuf
 * in 64 KiB pieces held in m_buffer. Peek and Get are the way forward through the bytes; when a
 * piece runs out they call Fill, which moves m_beginOffset so that token offsets stay counted from
 * the start of the text. Next skips whitespace, records the token's offset and hands off to
 * String, Number or a keyword check. Decoded text and numeric values stay in members until the
 * next token. BeginCopy and EndCopy capture the raw bytes of a span, handed over piece by piece
 * each time Fill replaces the buffer.
 */
#include "io/JsonLexer.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tsim::mstn::io {

namespace {

// Size of each stream read; a string source never uses the buffer.
constexpr size_t kPieceSize = 1 << 16;

bool IsDigit(int c) {
  return c >= '0' && c <= '9';
}

// Encodes one code point as UTF-8. U+00E9 is below 0x800, so it gives 0xC0|0x03 = 0xC3 and then
// 0x80|0x29 = 0xA9.
void AppendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The characters a number token is scanned over before NumberEnd checks their order. Signs are
// gathered anywhere, so "1-2" is taken whole and then rejected.
bool IsNumberCharacter(int c) {
  return IsDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? and nothing more: a number followed at once by
// another of these characters is no JSON either way. Null if the token is none.
char const* NumberEnd(char const* at, char const* end, bool& isFloat) {
  // Consumes one or more digits, moving the shared `at`; returns false having consumed nothing.
  auto digits = [&]() {
    if (at == end || !IsDigit(*at)) return false;
    while (at != end && IsDigit(*at)) ++at;
    return true;
  };
  if (at != end && *at == '-') ++at;
  // A leading zero stands alone, so "012" stops after "0" and then fails the caller's check that
  // the whole token was used.
  if (at != end && *at == '0')
    ++at;
  else if (!digits())
    return nullptr;
  isFloat = false;
  if (at != end && *at == '.') {
    ++at;
    isFloat = true;
    if (!digits()) return nullptr;
  }
  if (at != end && (*at == 'e' || *at == 'E')) {
    ++at;
    isFloat = true;
    if (at != end && (*at == '+' || *at == '-')) ++at;
    if (!digits()) return nullptr;
  }
  return at;
}

}  // namespace

JsonLexer::JsonLexer(std::string_view text)
    : m_begin(text.data()), m_pos(text.data()), m_end(text.data() + text.size()) {
  SkipBom();
}

// Starts with an empty piece, so the first Peek calls Fill.
JsonLexer::JsonLexer(std::streambuf& input) : m_input(&input), m_buffer(kPieceSize) {
  m_begin = m_pos = m_end = m_buffer.data();
  SkipBom();
}

bool JsonLexer::Fill() {
  if (m_input == nullptr) return false;
  // Before the buffer is overwritten, the rest of the piece from the copy start goes to the sink,
  // and copying restarts at the buffer's front, where the new bytes land.
  if (m_copy) {
    m_copy(std::string_view(m_copyFrom, static_cast<size_t>(m_end - m_copyFrom)));
    m_copyFrom = m_buffer.data();
  }
  std::streamsize read = m_input->sgetn(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
  if (read <= 0) return false;
  // Adds the old piece's length to the running offset; m_begin stays at the buffer's start, so
  // m_pos - m_begin counts within the new piece.
  m_beginOffset += static_cast<std::uint64_t>(m_end - m_begin);
  m_pos = m_buffer.data();
  m_end = m_pos + read;
  return true;
}

void JsonLexer::BeginCopy(std::function<void(std::string_view)> sink) {
  m_copy = std::move(sink);
  // Copying starts at m_pos, just after the token read last.
  m_copyFrom = m_pos;
}

void JsonLexer::EndCopy() {
  if (!m_copy) return;
  m_copy(std::string_view(m_copyFrom, static_cast<size_t>(m_pos - m_copyFrom)));
  m_copy = nullptr;
}

// Only the full bytes EF BB BF are allowed here; a partial mark is a fault reported at offset 0,
// since no token has been read.
void JsonLexer::SkipBom() {
  if (Peek() != 0xEF) return;
  ++m_pos;
  if (Get() != 0xBB || Get() != 0xBF) throw Fault();
}

void JsonLexer::Expect(char const* rest) {
  for (; *rest != '\0'; ++rest)
    if (Get() != *rest) throw Fault();
}

JsonLexer::Token JsonLexer::Next() {
  int c = Get();
  while (c == ' ' || c == '\t' || c == '\n' || c == '\r') c = Get();
  // The byte in c was already consumed, so the token begins one byte back; at the end (-1) nothing
  // was consumed.
  m_tokenOffset = m_beginOffset + static_cast<std::uint64_t>(m_pos - m_begin) - (c >= 0 ? 1 : 0);
  switch (c) {
    case -1:
    case '\0':  // ends the text where a token would begin, as it ends a C string
      return Token::End;
    case '{':
      return Token::BeginObject;
    case '}':
      return Token::EndObject;
    case '[':
      return Token::BeginArray;
    case ']':
      return Token::EndArray;
    case ':':
      return Token::Colon;
    case ',':
      return Token::Comma;
    case '"':
      return String();
    case 't':
      Expect("rue");
      return Token::True;
    case 'f':
      Expect("alse");
      return Token::False;
    case 'n':
      Expect("ull");
      return Token::Null;
    default:
      if (c != '-' && !IsDigit(c)) throw Fault();
      --m_pos;  // the number's first character is in the piece still
      return Number();
  }
}

// Runs of plain characters are copied at once; escapes and multibyte characters one by one.
JsonLexer::Token JsonLexer::String() {
  m_text.clear();
  for (;;) {
    char const* start = m_pos;
    while (m_pos != m_end) {
      unsigned char c = static_cast<unsigned char>(*m_pos);
      // Stops a fast run at a quote, a backslash, a control byte, a non-ASCII byte or the end of
      // the piece, where the Get below loads the next piece.
      if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
      ++m_pos;
    }
    m_text.append(start, m_pos);
    int c = Get();
    if (c == '"') return Token::String;
    if (c < 0x20) throw Fault();  // a control character, or the end of the text
    if (c == '\\')
      Escape();
    else if (c >= 0x80)
      Utf8Sequence(static_cast<unsigned char>(c));
    else
      m_text += static_cast<char>(c);  // a plain character after the end of a piece
  }
}

void JsonLexer::Escape() {
  int c = Get();
  switch (c) {
    case '"':
    case '\\':
    case '/':
      m_text += static_cast<char>(c);
      return;
    case 'b':
      m_text += '\b';
      return;
    case 'f':
      m_text += '\f';
      return;
    case 'n':
      m_text += '\n';
      return;
    case 'r':
      m_text += '\r';
      return;
    case 't':
      m_text += '\t';
      return;
    case 'u':
      break;
    default:
      throw Fault();
  }
  unsigned code = Hex4();
  // A low surrogate with no high one before it is rejected.
  if (code >= 0xDC00 && code <= 0xDFFF) throw Fault();
  if (code >= 0xD800 && code <= 0xDBFF) {
    if (Get() != '\\' || Get() != 'u') throw Fault();
    unsigned low = Hex4();
    if (low < 0xDC00 || low > 0xDFFF) throw Fault();
    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
  }
  AppendUtf8(m_text, code);
}

unsigned JsonLexer::Hex4() {
  unsigned code = 0;
  for (int i = 0; i < 4; ++i) {
    int c = Get();
    unsigned digit;
    if (IsDigit(c))
      digit = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f')
      digit = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      digit = static_cast<unsigned>(c - 'A' + 10);
    else
      throw Fault();
    // Digits accumulate most significant first, so "00e9" gives 0xE9.
    code = code << 4 | digit;
  }
  return code;
}

// Well-formed UTF-8 only: no overlong form, no surrogate, nothing above U+10FFFF.
void JsonLexer::Utf8Sequence(unsigned char lead) {
  int more;
  // Bounds for the next continuation byte. Only the first is narrowed (E0 needs A0 and up, ED at
  // most 9F, F0 90 and up, F4 at most 8F); the loop resets them to 80..BF for the rest.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    throw Fault();
  }
  m_text += static_cast<char>(lead);
  for (int i = 0; i < more; ++i) {
    int c = Get();
    // The -1 returned at the end of the text is below `low`, so a cut sequence fails.
    if (c < low || c > high) throw Fault();
    m_text += static_cast<char>(c);
    low = 0x80;
    high = 0xBF;
  }
}

// Read where it lies, or gathered when it runs over the end of a piece. An integer too large for
// 64 bits is read as a float, as JSON libraries do.
JsonLexer::Token JsonLexer::Number() {
  char const* last = m_pos;
  while (last != m_end && IsNumberCharacter(static_cast<unsigned char>(*last))) ++last;
  std::string_view token(m_pos, static_cast<size_t>(last - m_pos));
  m_pos = last;
  // The token reached the end of the piece and may go on in the next. Its bytes are gathered into
  // m_text because the Fill inside Peek overwrites the buffer the view points into.
  if (last == m_end) {
    m_text.assign(token);
    while (IsNumberCharacter(Peek())) m_text += *m_pos++;
    token = m_text;
  }
  char const* first = token.data();
  last = first + token.size();
  bool isFloat;
  // NumberEnd must consume the whole run, so "1.2.3" and "--1" fail.
  if (NumberEnd(first, last, isFloat) != last) throw Fault();
  // A negative integer is tried as int64 and any other as uint64. On overflow it falls through to
  // the float parse, so 18446744073709551616 becomes a Float.
  if (!isFloat) {
    if (first[0] == '-') {
      if (std::from_chars(first, last, m_integer).ec == std::errc()) return Token::Integer;
    } else if (std::from_chars(first, last, m_unsigned).ec == std::errc()) {
      return Token::Unsigned;
    }
  }
  if (std::from_chars(first, last, m_float).ec == std::errc::result_out_of_range) {
    // Out of range either way: too small gives zero or a subnormal, too large no number at all.
    std::string copy(token);
    m_float = std::strtod(copy.c_str(), nullptr);
  }
  if (!std::isfinite(m_float)) throw Fault();
  return Token::Float;
}

}  // namespace tsim::mstn::io

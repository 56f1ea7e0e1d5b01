/*
 * Writes JSON into an internal string buffer and hands it to the ostream in large chunks: when
 * Reserve finds it past 64 KiB, and on destruction. Callers drive it with Begin/End pairs, Key
 * before each object member, and Value or Integer for scalars. m_counts holds one item counter per
 * open container, and StartValue uses it to place commas and line breaks. m_afterKey suppresses
 * both for the value that follows a key. Indentation is m_indent spaces per depth unless it is
 * kCompact.
 */
#include "io/JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace tsim::mstn::io {

namespace {

// The buffer is handed to the stream when it grows past this.
constexpr size_t kFlushSize = 1 << 16;

}  // namespace

JsonWriter::JsonWriter(std::ostream& out, int indent) : m_out(out), m_indent(indent) {
  // Leaves room beyond the flush size for what is appended after a check.
  m_buffer.reserve(kFlushSize + 256);
}

JsonWriter::~JsonWriter() {
  Flush();
}

// Returns the stream's state after the write, so a caller can see a failed write.
bool JsonWriter::Flush() {
  m_out.write(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
  m_buffer.clear();
  return static_cast<bool>(m_out);
}

void JsonWriter::Reserve() {
  if (m_buffer.size() >= kFlushSize) Flush();
}

void JsonWriter::AppendRaw(std::string_view text) {
  m_buffer.append(text);
  Reserve();
}

void JsonWriter::NewLine(size_t depth) {
  if (m_indent == kCompact) return;
  m_buffer += '\n';
  m_buffer.append(depth * static_cast<size_t>(m_indent), ' ');
}

void JsonWriter::StartValue() {
  Reserve();
  // A value right after "key: " continues that line with no comma.
  if (m_afterKey) {
    m_afterKey = false;
    return;
  }
  if (m_counts.empty()) return;
  // Only the second and later items get a comma, and each goes on its own line at the depth of the
  // open containers. With indent 2 inside one array this gives "[\n  1,\n  2".
  if (m_counts.back()++ > 0) m_buffer += ',';
  NewLine(m_counts.size());
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  StartValue();
  Quoted(key);
  m_buffer += m_indent == kCompact ? ":" : ": ";
  m_afterKey = true;
  return *this;
}

void JsonWriter::BeginObject() {
  StartValue();
  m_buffer += '{';
  m_counts.push_back(0);
}

void JsonWriter::BeginArray() {
  StartValue();
  m_buffer += '[';
  m_counts.push_back(0);
}

void JsonWriter::EndObject() {
  size_t written = m_counts.back();
  m_counts.pop_back();
  // An empty container closes on the same line as "[]"; otherwise the closer goes on a new line
  // one level out.
  if (written > 0) NewLine(m_counts.size());
  m_buffer += '}';
}

void JsonWriter::EndArray() {
  size_t written = m_counts.back();
  m_counts.pop_back();
  if (written > 0) NewLine(m_counts.size());
  m_buffer += ']';
}

void JsonWriter::Value(std::string_view text) {
  StartValue();
  Quoted(text);
}

void JsonWriter::Value(bool value) {
  StartValue();
  m_buffer += value ? "true" : "false";
}

namespace {

// A finite number as JSON libraries write it (nlohmann's dump, which earlier files were written
// by): the shortest digits that read back as the same number, placed as they stand for a decimal
// point from 4 places before the first digit to 15 after it ("0.0001", "123.5", "1.0"), else as
// "1.5e+20" or "1e-05" (two exponent digits at least).
char* Shortest(char* out, double value) {
  // The sign is written first, so -0.0 gives "-0.0".
  if (std::signbit(value)) *out++ = '-';
  value = std::fabs(value);
  if (value == 0) return std::strcpy(out, "0.0") + 3;
  char scientific[32];
  // Gives the shortest round-trip digits in scientific form; 123.5 gives "1.235e+02".
  char const* end =
      std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific).ptr;
  char digits[24];
  int count = 0;
  char const* at = scientific;
  for (; *at != 'e'; ++at)
    if (*at != '.') digits[count++] = *at;
  ++at;
  if (*at == '+') ++at;
  int exponent = 0;
  std::from_chars(at, end, exponent);
  // For 123.5 the digits are "1235" and the exponent is 2, so point is 3 and the second branch
  // writes "123.5".
  int point = exponent + 1;  // where the decimal point lies after the first digit's place
  // A whole number such as 1e3 has digits "1" and point 4, giving "1000.0".
  if (count <= point && point <= 15) {
    out = std::copy(digits, digits + count, out);
    out = std::fill_n(out, point - count, '0');
    return std::copy_n(".0", 2, out);
  }
  if (0 < point && point <= 15) {
    out = std::copy(digits, digits + point, out);
    *out++ = '.';
    return std::copy(digits + point, digits + count, out);
  }
  // For 0.0001 the exponent is -4 and point is -3, so three zeros follow "0.", giving "0.0001".
  // For 1e-5 point is -4, so it falls to the exponent form "1e-05".
  if (-4 < point && point <= 0) {
    out = std::copy_n("0.", 2, out);
    out = std::fill_n(out, -point, '0');
    return std::copy(digits, digits + count, out);
  }
  *out++ = digits[0];
  if (count > 1) {
    *out++ = '.';
    out = std::copy(digits + 1, digits + count, out);
  }
  *out++ = 'e';
  *out++ = exponent < 0 ? '-' : '+';
  if (std::abs(exponent) < 10) *out++ = '0';
  // A finite double's exponent has at most three digits, so four characters suffice.
  return std::to_chars(out, out + 4, std::abs(exponent)).ptr;
}

}  // namespace

void JsonWriter::Value(double value) {
  if (!std::isfinite(value)) {
    // Non-finite numbers go out as the strings that JsonReader::Number accepts.
    Value(std::string_view(std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity"));
    return;
  }
  StartValue();
  char text[64];
  m_buffer.append(text, Shortest(text, value));
}

void JsonWriter::Integer(std::uint64_t value) {
  StartValue();
  char text[24];
  auto written = std::to_chars(text, text + sizeof text, value);
  m_buffer.append(text, written.ptr);
}

void JsonWriter::Integer(std::int64_t value) {
  StartValue();
  char text[24];
  auto written = std::to_chars(text, text + sizeof text, value);
  m_buffer.append(text, written.ptr);
}

// Escapes only the quote, the backslash and control bytes; bytes from 0x80 up are written as they
// are, so UTF-8 passes through.
void JsonWriter::Quoted(std::string_view text) {
  m_buffer += '"';
  for (char c : text) {
    switch (c) {
      case '"':
        m_buffer += "\\\"";
        break;
      case '\\':
        m_buffer += "\\\\";
        break;
      case '\b':
        m_buffer += "\\b";
        break;
      case '\f':
        m_buffer += "\\f";
        break;
      case '\n':
        m_buffer += "\\n";
        break;
      case '\r':
        m_buffer += "\\r";
        break;
      case '\t':
        m_buffer += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          m_buffer += escaped;
        } else {
          m_buffer += c;
        }
    }
  }
  m_buffer += '"';
}

}  // namespace tsim::mstn::io

#include "excelsim/xlsxsave/CellXml.h"

#include <charconv>
#include <cstdio>

#include <standin/Xml.h>

namespace excelsim::xlsxsave {
namespace {

// The shortest text that reads back as the same number.
std::string NumberText(double number) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, number);
  return std::string(text, written.ptr);
}

bool IsHexDigit(wchar_t c) {
  return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

// "_x0041_" as a text holds it, not as the escape of "A" that a reader would take it for.
bool LooksLikeEscape(std::wstring_view text, std::size_t at) {
  if (at + 6 >= text.size() || text[at + 1] != L'x' || text[at + 6] != L'_') return false;
  for (std::size_t i = at + 2; i < at + 6; ++i)
    if (!IsHexDigit(text[i])) return false;
  return true;
}

// A cell's text as Open XML stores it: characters XML cannot hold (control characters, and a
// carriage return, which XML turns into a line feed) as "_xHHHH_", and an underscore that would
// begin such an escape as one itself ("_x005F_").
std::string StoredText(const std::wstring& text) {
  std::wstring escaped;
  escaped.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    const bool control = c < 0x20 && c != L'\t' && c != L'\n';
    if (control || (c == L'_' && LooksLikeEscape(text, i))) {
      wchar_t code[8];
      std::swprintf(code, 8, L"_x%04X_", static_cast<unsigned>(c));
      escaped += code;
    } else {
      escaped += c;
    }
  }
  return standin::XmlEscaped(escaped);
}

std::string Element(std::string_view prefix, std::string_view name, const std::string& content,
                    std::string_view attributes = {}) {
  const std::string qualified = std::string(prefix) + std::string(name);
  return "<" + qualified + std::string(attributes) + ">" + content + "</" + qualified + ">";
}

}  // namespace

std::string CellElement(std::string_view prefix, std::string_view attributes, const CellValue& value,
                        const std::wstring& formula, std::string_view formulaElement) {
  std::string content(formulaElement);
  if (content.empty() && !formula.empty()) content = Element(prefix, "f", standin::XmlEscaped(formula));
  std::string type;
  switch (value.kind) {
    case CellValue::Kind::Number:
      content += Element(prefix, "v", NumberText(value.number));
      break;
    case CellValue::Kind::Boolean:
      type = "b";
      content += Element(prefix, "v", value.boolean ? "1" : "0");
      break;
    case CellValue::Kind::Error:
      type = "e";
      content += Element(prefix, "v", standin::XmlEscaped(ErrorText(value.error)));
      break;
    case CellValue::Kind::Text:
      if (!content.empty()) {
        type = "str";
        content += Element(prefix, "v", StoredText(value.text));
      } else {
        type = "inlineStr";
        content +=
            Element(prefix, "is", Element(prefix, "t", StoredText(value.text), " xml:space=\"preserve\""));
      }
      break;
    case CellValue::Kind::Empty:
      break;
  }
  std::string start = "<" + std::string(prefix) + "c" + std::string(attributes);
  if (!type.empty()) start += " t=\"" + type + "\"";
  if (content.empty()) return start + "/>";
  return start + ">" + content + "</" + std::string(prefix) + "c>";
}

}  // namespace excelsim::xlsxsave

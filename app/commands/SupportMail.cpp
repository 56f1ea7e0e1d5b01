/*
 * Builds the support mailto link. The body's fixed text is joined with percent-encoded values for
 * the system, the platform, Excel and the product, so a value containing '&', '?' or '#' cannot
 * break the link or add fields.
 */
#include "app/commands/SupportMail.h"

#include "app/commands/ProductInfo.h"

#include <windows.h>

#include <cwchar>
#include <string>

namespace {

constexpr wchar_t kSupportAddress[] = L"support@norvo.com";

// Letters, digits and the characters - . _ ~ pass unchanged; anything else, such as a space,
// becomes escapes like %20.
bool Unreserved(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'-' ||
         c == L'.' || c == L'_' || c == L'~';
}

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
  // A failed conversion reports 0 and yields an empty string, which drops that character from the
  // encoded text.
  std::string bytes(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  if (length > 0)
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), length,
                        nullptr, nullptr);
  return bytes;
}

}  // namespace

std::wstring PercentEncode(const std::wstring& text) {
  std::wstring encoded;
  for (wchar_t c : text) {
    if (Unreserved(c)) {
      encoded += c;
      continue;
    }
    // Each byte of the character's UTF-8 form gets its own escape; for example é becomes %C3%A9.
    for (unsigned char byte : Utf8(std::wstring(1, c))) {
      wchar_t escape[4];
      // Four characters hold '%', two hex digits and the terminator, since each byte is below 256.
      std::swprintf(escape, 4, L"%%%02X", static_cast<unsigned>(byte));
      encoded += escape;
    }
  }
  return encoded;
}

std::wstring SupportMailAddress(const std::wstring& windowsVersion, const std::wstring& cadPlatform,
                                const std::wstring& excelVersion) {
  // Each line of the body ends with an escaped line feed and carriage return.
  const std::wstring lineEnd = L" %0a%0d ";
  // Only the values are encoded; the fixed text, spaces included, is joined as it stands.
  return std::wstring(L"mailto:") + kSupportAddress + L"?body=" +
         L" Please provide the following info to help us troubleshooting. Thanks." + lineEnd +
         L"Operation System: " + PercentEncode(windowsVersion) + lineEnd + L"CAD Platform Version: " +
         PercentEncode(cadPlatform) + lineEnd + L"Excel Version: " + PercentEncode(excelVersion) + lineEnd +
         L"Product Name: " + PercentEncode(kProductName) + lineEnd + L"Product Version: " +
         PercentEncode(kProductVersion) + lineEnd + L"Problem Description: (Step by Step)" + lineEnd +
         L"Screenshot(s): (Optional)" + lineEnd +
         L"Please attach sample files (.dwg and/or .xls) to help us troubleshooting if applicable." +
         lineEnd + L"We will working on your problem and give you answers ASAP.";
}

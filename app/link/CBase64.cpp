/*
 * Decodes Base64 text. Each alphabet character adds six bits to an accumulator, and a byte is
 * emitted whenever eight are ready. The count produced is then checked against the length and
 * padding.
 */
#include "app/link/CBase64.h"

#include "app/session/UserMessages.h"

#include <array>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

size_t ExpectedLength(const std::wstring& text) {
  const size_t length = text.size();
  // Each four characters give three bytes, less one for each trailing '='. The length is rounded
  // up to whole groups, so eight characters ending in "==" expect 4.
  size_t expected = ((length + 3) / 4) * 3;
  if (length >= 1 && text[length - 1] == L'=') {
    --expected;
    if (length >= 2 && text[length - 2] == L'=') --expected;
  }
  return expected;
}

}  // namespace

int CBase64::decode(const std::wstring& text, std::vector<BYTE>& bytes) {
  std::array<int, 128> values;
  values.fill(-1);
  for (int i = 0; kAlphabet[i] != '\0'; ++i) values[static_cast<unsigned char>(kAlphabet[i])] = i;

  const size_t expected = ExpectedLength(text);
  std::vector<BYTE> decoded;
  decoded.reserve(expected);
  unsigned int accumulator = 0;
  int bits = 0;
  for (wchar_t c : text) {
    const int value = (c >= 0 && c < 128) ? values[static_cast<size_t>(c)] : -1;
    if (value < 0) continue;
    // Masking to 24 bits keeps the accumulator bounded. At most 13 bits are ever pending, so no
    // needed bit is lost.
    accumulator = ((accumulator << 6) | static_cast<unsigned int>(value)) & 0xFFFFFF;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      decoded.push_back(static_cast<BYTE>(accumulator >> bits));
    }
  }
  if (decoded.size() != expected) {
    ShowMicroStationMessageBox(L"Miscalculated data length in CBase64::decode.");
    bytes.clear();
    return 0;
  }
  bytes = std::move(decoded);
  return 1;
}

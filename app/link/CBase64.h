#pragma once
// Base64 (RFC 4648 alphabet) as the older drawings stored their font map in string linkages.

#include <windef.h>

#include <string>
#include <vector>

class CBase64 {
 public:
  // Decodes the text into bytes. When the bytes produced differ from the count the text's length
  // and padding promise (a cut or foreign text), shows "Miscalculated data length in
  // CBase64::decode." and returns 0 with bytes empty; else returns 1. Characters outside the
  // alphabet add no bits, so they end in that message too.
  static int decode(const std::wstring& text, std::vector<BYTE>& bytes);
};

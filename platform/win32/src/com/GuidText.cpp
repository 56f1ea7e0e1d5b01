// GUID texts in the registry form {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, and task memory.
#include <objbase.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace {

constexpr int kGuidTextLength = 38;  // without the NUL

int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// Reads `digits` hex digits at text[at].
bool ReadHex(LPCOLESTR text, int at, int digits, unsigned long long& value) {
  value = 0;
  for (int i = 0; i < digits; ++i) {
    const int digit = HexDigit(text[at + i]);
    if (digit < 0) return false;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  return true;
}

bool ParseGuid(LPCOLESTR text, GUID& guid) {
  // Only the exact 38-character braced form is accepted, with dashes at offsets 9, 14, 19 and 24.
  if (std::wcslen(text) != kGuidTextLength || text[0] != L'{' || text[37] != L'}' || text[9] != L'-' ||
      text[14] != L'-' || text[19] != L'-' || text[24] != L'-')
    return false;
  unsigned long long value;
  if (!ReadHex(text, 1, 8, value)) return false;
  guid.Data1 = static_cast<std::uint32_t>(value);
  if (!ReadHex(text, 10, 4, value)) return false;
  guid.Data2 = static_cast<std::uint16_t>(value);
  if (!ReadHex(text, 15, 4, value)) return false;
  guid.Data3 = static_cast<std::uint16_t>(value);
  // Data4's eight bytes are two hex pairs at 20 and 22 before the dash at 24, then six contiguous
  // pairs from offset 25.
  static constexpr int kByteAt[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (int i = 0; i < 8; ++i) {
    if (!ReadHex(text, kByteAt[i], 2, value)) return false;
    guid.Data4[i] = static_cast<std::uint8_t>(value);
  }
  return true;
}

}  // namespace

extern "C" int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax) {
  // Returns 0 unless the buffer holds 38 characters plus the NUL. On success it returns 39, a
  // count that includes the NUL.
  if (lpsz == nullptr || cchMax < kGuidTextLength + 1) return 0;
  // Uses uppercase hex, with Data4's first two bytes before the last dash and the other six after
  // it.
  std::swprintf(lpsz, static_cast<size_t>(cchMax), L"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(rguid.Data1), static_cast<unsigned>(rguid.Data2),
                static_cast<unsigned>(rguid.Data3), rguid.Data4[0], rguid.Data4[1], rguid.Data4[2],
                rguid.Data4[3], rguid.Data4[4], rguid.Data4[5], rguid.Data4[6], rguid.Data4[7]);
  return kGuidTextLength + 1;
}

extern "C" HRESULT StringFromCLSID(REFCLSID rclsid, LPOLESTR* lplpsz) {
  if (lplpsz == nullptr) return E_INVALIDARG;
  *lplpsz = static_cast<LPOLESTR>(CoTaskMemAlloc((kGuidTextLength + 1) * sizeof(OLECHAR)));
  if (*lplpsz == nullptr) return E_OUTOFMEMORY;
  StringFromGUID2(rclsid, *lplpsz, kGuidTextLength + 1);
  return S_OK;
}

extern "C" HRESULT IIDFromString(LPCOLESTR lpsz, LPIID lpiid) {
  if (lpsz == nullptr || lpiid == nullptr) return E_INVALIDARG;
  return ParseGuid(lpsz, *lpiid) ? S_OK : E_INVALIDARG;
}

extern "C" HRESULT CLSIDFromString(LPCOLESTR lpsz, LPCLSID pclsid) {
  if (pclsid == nullptr) return E_INVALIDARG;
  // A null string is accepted and gives CLSID_NULL.
  if (lpsz == nullptr) {
    *pclsid = CLSID_NULL;
    return S_OK;
  }
  if (ParseGuid(lpsz, *pclsid)) return S_OK;
  // Text that does not start with a brace is tried as a ProgID. A malformed braced text fails
  // without that lookup. Any failure leaves CLSID_NULL in the output.
  if (lpsz[0] != L'{' && SUCCEEDED(CLSIDFromProgID(lpsz, pclsid))) return S_OK;
  *pclsid = CLSID_NULL;
  return CO_E_CLASSSTRING;
}

extern "C" LPVOID CoTaskMemAlloc(SIZE_T cb) {
  // A zero-byte request allocates one byte, so a successful call never returns null. All task
  // memory here comes from malloc and pairs with free.
  return std::malloc(cb == 0 ? 1 : cb);
}

extern "C" LPVOID CoTaskMemRealloc(LPVOID pv, SIZE_T cb) {
  // A request for zero bytes is raised to one, so the call keeps a one-byte block rather than
  // freeing the memory.
  return std::realloc(pv, cb == 0 ? 1 : cb);
}

extern "C" void CoTaskMemFree(LPVOID pv) {
  std::free(pv);
}

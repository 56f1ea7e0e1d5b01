// BSTR: [DWORD byte length][characters][NUL], the BSTR pointing at the first character, as the
// platform lays it out (with its 32-bit characters here).
#include <oleauto.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

constexpr size_t kPrefixBytes = sizeof(DWORD);
// Keeps the whole block, prefix and NUL included, under 0x7FFFFFFF bytes. With 4-byte characters
// the limit is 536870909.
constexpr UINT kMaxChars = (0x7FFFFFFFu - kPrefixBytes) / sizeof(OLECHAR) - 1;

DWORD* PrefixOf(BSTR bstr) {
  return reinterpret_cast<DWORD*>(reinterpret_cast<BYTE*>(bstr) - kPrefixBytes);
}

}  // namespace

extern "C" BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui) {
  if (ui > kMaxChars) return nullptr;
  void* block = std::malloc(kPrefixBytes + (static_cast<size_t>(ui) + 1) * sizeof(OLECHAR));
  if (block == nullptr) return nullptr;
  *static_cast<DWORD*>(block) = static_cast<DWORD>(ui * sizeof(OLECHAR));
  BSTR text = reinterpret_cast<BSTR>(static_cast<BYTE*>(block) + kPrefixBytes);
  if (strIn != nullptr) {
    std::memcpy(text, strIn, ui * sizeof(OLECHAR));
  } else {
    std::memset(text, 0, ui * sizeof(OLECHAR));
  }
  text[ui] = L'\0';
  return text;
}

extern "C" BSTR SysAllocString(const OLECHAR* psz) {
  // A null input gives null, not an empty BSTR.
  if (psz == nullptr) return nullptr;
  const size_t length = std::wcslen(psz);
  if (length > kMaxChars) return nullptr;
  return SysAllocStringLen(psz, static_cast<UINT>(length));
}

extern "C" void SysFreeString(BSTR bstrString) {
  // The allocation starts at the prefix, so freeing steps back kPrefixBytes from the text.
  if (bstrString != nullptr) std::free(PrefixOf(bstrString));
}

extern "C" UINT SysStringByteLen(BSTR bstr) {
  return bstr == nullptr ? 0 : *PrefixOf(bstr);
}

extern "C" UINT SysStringLen(BSTR pbstr) {
  // A null BSTR counts as length 0.
  return SysStringByteLen(pbstr) / sizeof(OLECHAR);
}

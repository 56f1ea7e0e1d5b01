// ProgIDs: HKEY_CLASSES_ROOT\<ProgID>\CLSID names the class; a version-independent ProgID
// without one follows its CurVer.
#include <objbase.h>

#include <cwchar>

#include "com/ClassesRoot.h"

using standin::com::ClassKeyOf;
using standin::com::ReadClassesText;

namespace {

// Reads the default text of <progId>\CLSID and parses it as a braced GUID string. Returns false if
// the key is missing or the text does not parse.
bool ReadClassOf(const std::wstring& progId, CLSID& clsid) {
  const std::optional<std::wstring> text = ReadClassesText(progId + L"\\CLSID");
  return text && SUCCEEDED(IIDFromString(text->c_str(), &clsid));
}

}  // namespace

extern "C" HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, LPCLSID lpclsid) {
  if (lpszProgID == nullptr || lpclsid == nullptr) return E_INVALIDARG;
  *lpclsid = CLSID_NULL;
  const std::wstring progId = lpszProgID;
  // A backslash would let the name reach into a deeper key path, so such names are refused.
  if (progId.empty() || progId.find(L'\\') != std::wstring::npos) return CO_E_CLASSSTRING;
  if (ReadClassOf(progId, *lpclsid)) return S_OK;
  // Follows only one level of CurVer, and its target must pass the same empty and backslash tests.
  const std::optional<std::wstring> current = ReadClassesText(progId + L"\\CurVer");
  if (current && !current->empty() && current->find(L'\\') == std::wstring::npos &&
      ReadClassOf(*current, *lpclsid))
    return S_OK;
  *lpclsid = CLSID_NULL;
  return CO_E_CLASSSTRING;
}

extern "C" HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* lplpszProgID) {
  if (lplpszProgID == nullptr) return E_INVALIDARG;
  *lplpszProgID = nullptr;
  const std::optional<std::wstring> progId = ReadClassesText(ClassKeyOf(clsid) + L"\\ProgID");
  if (!progId || progId->empty()) return REGDB_E_CLASSNOTREG;
  // The caller owns the copy and frees it with CoTaskMemFree; the + 1 carries the terminator
  // across.
  auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc((progId->size() + 1) * sizeof(OLECHAR)));
  if (copy == nullptr) return E_OUTOFMEMORY;
  std::wmemcpy(copy, progId->c_str(), progId->size() + 1);
  *lplpszProgID = copy;
  return S_OK;
}

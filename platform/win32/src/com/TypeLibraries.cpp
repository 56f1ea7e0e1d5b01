// Type libraries read from a module's "TYPELIB" resource, and their registration under
// HKEY_CLASSES_ROOT as Windows records it.

#include <objbase.h>
#include <oleauto.h>
#include <standin/ComObject.h>
#include <windows.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The marshaller of dual and dispatch interfaces.
constexpr wchar_t kDispatchMarshaller[] = L"{00020424-0000-0000-C000-000000000046}";

// One interface or coclass line of the resource text. kind holds the first word as read; only
// "interface" entries get registry keys in RegisterTypeLib and UnRegisterTypeLib, while coclass
// entries are counted and documented but not registered.
struct TypeEntry {
  std::wstring kind;  // "interface" or "coclass"
  std::wstring name;
  GUID guid{};
  std::wstring help;
};

// The parsed "library" line plus every type line in the order the lines appear; the type index
// that GetDocumentation takes is a position in types.
struct LibraryDescription {
  std::wstring name;
  GUID guid{};
  WORD major = 0;
  WORD minor = 0;
  std::wstring help;
  std::vector<TypeEntry> types;
};

// The next field of a line: a quoted text or a word.
bool NextField(std::wistringstream& line, std::wstring& field) {
  field.clear();
  line >> std::ws;
  // A field that does not start with a quote is read as one word; extraction fails at the end of
  // the line, so a missing field returns false, which Parse treats as a malformed line.
  if (line.peek() != L'"') return static_cast<bool>(line >> field);
  line.get();
  // Characters are copied up to the closing quote, which is consumed but not stored, so "Type
  // Library" becomes Type Library and "" gives an empty field. Reaching the end of the line first
  // returns false.
  for (wchar_t ch; line.get(ch);) {
    if (ch == L'"') return true;
    field += ch;
  }
  return false;
}

// Each nonblank line needs five fields: kind, name, braced GUID, a fourth field and help text.
// Only the library line uses the fourth field, as a decimal major.minor version; type lines must
// still supply it. Any malformed line rejects the whole text, and a text with no library line
// yields nullopt.
std::optional<LibraryDescription> Parse(const std::wstring& text) {
  LibraryDescription library;
  bool haveLibrary = false;
  std::wistringstream lines(text);
  std::wstring lineText;
  while (std::getline(lines, lineText)) {
    std::wistringstream line(lineText);
    std::wstring kind, name, guid, extra, help;
    // Lines with no word at all, such as blank lines, are skipped.
    if (!(line >> kind)) continue;
    if (!NextField(line, name) || !NextField(line, guid) || !NextField(line, extra) || !NextField(line, help))
      return std::nullopt;
    GUID id{};
    if (FAILED(IIDFromString(guid.c_str(), &id))) return std::nullopt;
    if (kind == L"library") {
      // Both halves go through std::stoul, so "1." or ".2" makes stoul throw and the library is
      // rejected; "2.5" gives major 2 and minor 5.
      const size_t dot = extra.find(L'.');
      if (dot == std::wstring::npos) return std::nullopt;
      try {
        library.major = static_cast<WORD>(std::stoul(extra.substr(0, dot)));
        library.minor = static_cast<WORD>(std::stoul(extra.substr(dot + 1)));
      } catch (const std::exception&) {
        return std::nullopt;
      }
      // A later library line overwrites the fields of an earlier one, while type lines keep
      // accumulating.
      library.name = name;
      library.guid = id;
      library.help = help;
      haveLibrary = true;
    } else if (kind == L"interface" || kind == L"coclass") {
      library.types.push_back({kind, name, id, help});
    } else {
      return std::nullopt;
    }
  }
  if (!haveLibrary) return std::nullopt;
  return library;
}

// An ITypeLib that holds only the parsed description. RegisterTypeLib and UnRegisterTypeLib read
// that description back through Description, which is why they only work with objects of this
// class.
class TypeLibrary : public standin::ComObject<ITypeLib> {
 public:
  explicit TypeLibrary(LibraryDescription description) : m_description(std::move(description)) {}

  STDMETHODIMP_(UINT) GetTypeInfoCount() override { return static_cast<UINT>(m_description.types.size()); }
  STDMETHODIMP GetLibAttr(TLIBATTR** ppTLibAttr) override {
    if (ppTLibAttr == nullptr) return E_POINTER;
    *ppTLibAttr = new TLIBATTR{m_description.guid, 0, SYS_WIN64, m_description.major, m_description.minor, 0};
    return S_OK;
  }
  STDMETHODIMP GetDocumentation(INT index, BSTR* pBstrName, BSTR* pBstrDocString, DWORD* pdwHelpContext,
                                BSTR* pBstrHelpFile) override {
    // Index -1 asks for the library itself and 0 to count-1 for a type; with two types, -1, 0 and
    // 1 are valid and 2 fails.
    if (index < -1 || index >= static_cast<INT>(m_description.types.size())) return TYPE_E_ELEMENTNOTFOUND;
    const std::wstring& name =
        index < 0 ? m_description.name : m_description.types[static_cast<size_t>(index)].name;
    const std::wstring& help =
        index < 0 ? m_description.help : m_description.types[static_cast<size_t>(index)].help;
    // Each requested string is a new BSTR owned by the caller; there is no help file, so that
    // output is null and the help context is 0.
    if (pBstrName != nullptr) *pBstrName = SysAllocString(name.c_str());
    if (pBstrDocString != nullptr) *pBstrDocString = SysAllocString(help.c_str());
    if (pdwHelpContext != nullptr) *pdwHelpContext = 0;
    if (pBstrHelpFile != nullptr) *pBstrHelpFile = nullptr;
    return S_OK;
  }
  STDMETHODIMP_(void) ReleaseTLibAttr(TLIBATTR* pTLibAttr) override { delete pTLibAttr; }

  const LibraryDescription& Description() const { return m_description; }

 private:
  // The destructor is private so the object can end only through Release.
  virtual ~TypeLibrary() = default;
  LibraryDescription m_description;
};

// StringFromGUID2 writes the braced form, 38 characters plus the terminator, which fits the
// 40-character buffer.
std::wstring GuidText(REFGUID guid) {
  wchar_t text[40] = {};
  StringFromGUID2(guid, text, 40);
  return text;
}

// Major 1 and minor 10 give "1.a"; UnRegisterTypeLib builds the same text, so its key matches the
// one RegisterTypeLib wrote.
std::wstring VersionText(WORD major, WORD minor) {
  std::wostringstream text;
  text << std::hex << major << L'.' << minor;  // Windows writes the version in hexadecimal
  return text.str();
}

// Sets a string value under HKEY_CLASSES_ROOT, creating the key path as needed; a null name sets
// the key's default value. The byte count includes the terminating null.
bool SetText(const std::wstring& path, const wchar_t* name, const std::wstring& text) {
  return RegSetKeyValueW(HKEY_CLASSES_ROOT, path.c_str(), name, REG_SZ, text.c_str(),
                         static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

std::optional<std::wstring> ReadText(const std::wstring& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  wchar_t text[1024] = {};
  // One character is held back so the zeroed buffer keeps a terminator even if the stored value
  // lacks one; a value too large for the buffer fails the query and gives nullopt.
  DWORD size = sizeof text - sizeof(wchar_t);
  DWORD type = 0;
  const LSTATUS status = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
  return std::wstring(text);
}

}  // namespace

extern "C" HRESULT LoadTypeLibEx(LPCOLESTR szFile, REGKIND regkind, ITypeLib** pptlib) {
  if (szFile == nullptr || pptlib == nullptr) return E_INVALIDARG;
  *pptlib = nullptr;
  // The module is loaded only to read its resource; the UTF-8 text is converted into a separate
  // wide string and parsed before FreeLibrary, so the description does not depend on the module
  // staying loaded.
  const HMODULE module = LoadLibraryW(szFile);
  if (module == nullptr) return TYPE_E_CANTLOADLIBRARY;
  // The text must be the resource with id 1 and type "TYPELIB".
  const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), L"TYPELIB");
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
  std::optional<LibraryDescription> description;
  if (bytes != nullptr) {
    const int size = static_cast<int>(SizeofResource(module, resource));
    // The first call measures the wide length and the second converts; an empty or unconvertible
    // resource gives an empty text, which Parse rejects for lacking a library line.
    const int length = MultiByteToWideChar(CP_UTF8, 0, bytes, size, nullptr, 0);
    std::wstring text(static_cast<size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) MultiByteToWideChar(CP_UTF8, 0, bytes, size, text.data(), length);
    description = Parse(text);
  }
  FreeLibrary(module);
  if (!description) return TYPE_E_CANTLOADLIBRARY;
  auto* library = new TypeLibrary(std::move(*description));
  // With REGKIND_REGISTER the library is registered under the given path; if that fails, the new
  // object is released and the registration error returned, leaving *pptlib null.
  if (regkind == REGKIND_REGISTER) {
    const HRESULT hr = RegisterTypeLib(library, szFile, nullptr);
    if (FAILED(hr)) {
      library->Release();
      return hr;
    }
  }
  *pptlib = library;
  return S_OK;
}

extern "C" HRESULT RegisterTypeLib(ITypeLib* ptlib, LPCOLESTR szFullPath, LPCOLESTR szHelpDir) {
  // Only libraries created by LoadTypeLibEx here carry a description; any other ITypeLib is
  // refused with E_INVALIDARG.
  auto* library = dynamic_cast<TypeLibrary*>(ptlib);
  if (library == nullptr || szFullPath == nullptr) return E_INVALIDARG;
  const LibraryDescription& description = library->Description();
  const std::wstring libid = GuidText(description.guid);
  const std::wstring versionKey =
      L"TypeLib\\" + libid + L"\\" + VersionText(description.major, description.minor);
  // With no help directory given, the directory part of the file path is used: C:\libs\x.dll gives
  // C:\libs, and a bare file name gives an empty text.
  std::wstring helpDir = szHelpDir != nullptr ? szHelpDir : szFullPath;
  if (szHelpDir == nullptr) {
    const size_t slash = helpDir.find_last_of(L"\\/");
    helpDir = slash == std::wstring::npos ? std::wstring() : helpDir.substr(0, slash);
  }
  // The chained && stops at the first failed write, and once written is false the interface loop
  // writes nothing more; keys already written stay in place.
  bool written = SetText(versionKey, nullptr, description.help) &&
                 SetText(versionKey + L"\\FLAGS", nullptr, L"0") &&
                 SetText(versionKey + L"\\HELPDIR", nullptr, helpDir) &&
                 SetText(versionKey + L"\\0\\win64", nullptr, szFullPath);
  for (const TypeEntry& type : description.types) {
    if (type.kind != L"interface") continue;
    // Each interface points at the dispatch marshaller for both proxy-stub keys and back at this
    // library and version.
    const std::wstring interfaceKey = L"Interface\\" + GuidText(type.guid);
    written =
        written && SetText(interfaceKey, nullptr, type.name) &&
        SetText(interfaceKey + L"\\ProxyStubClsid", nullptr, kDispatchMarshaller) &&
        SetText(interfaceKey + L"\\ProxyStubClsid32", nullptr, kDispatchMarshaller) &&
        SetText(interfaceKey + L"\\TypeLib", nullptr, libid) &&
        SetText(interfaceKey + L"\\TypeLib", L"Version", VersionText(description.major, description.minor));
  }
  return written ? S_OK : TYPE_E_REGISTRYACCESS;
}

extern "C" HRESULT UnRegisterTypeLib(REFGUID libID, WORD wVerMajor, WORD wVerMinor, LCID, SYSKIND) {
  const std::wstring libraryKey = L"TypeLib\\" + GuidText(libID);
  const std::wstring versionKey = libraryKey + L"\\" + VersionText(wVerMajor, wVerMinor);
  // The file path is read back from the win64 key that RegisterTypeLib writes; the LCID and
  // SYSKIND arguments play no part.
  const auto file = ReadText(versionKey + L"\\0\\win64");
  if (!file) return TYPE_E_LIBNOTREGISTERED;
  // The library's interfaces are known from the library itself, as Windows reads them.
  ITypeLib* library = nullptr;
  // If the file can no longer be loaded, the interface keys stay behind but the version key is
  // still removed. The static_cast relies on LoadTypeLibEx here creating only TypeLibrary objects.
  if (SUCCEEDED(LoadTypeLibEx(file->c_str(), REGKIND_NONE, &library))) {
    for (const TypeEntry& type : static_cast<TypeLibrary*>(library)->Description().types)
      if (type.kind == L"interface")
        RegDeleteTreeW(HKEY_CLASSES_ROOT, (L"Interface\\" + GuidText(type.guid)).c_str());
    library->Release();
  }
  RegDeleteTreeW(HKEY_CLASSES_ROOT, versionKey.c_str());
  HKEY key = nullptr;
  // The library's GUID key is removed only when no other version keys remain under it; failed
  // deletes do not change the S_OK result.
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, libraryKey.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
    DWORD subKeys = 0;
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr);
    RegCloseKey(key);
    if (subKeys == 0) RegDeleteKeyW(HKEY_CLASSES_ROOT, libraryKey.c_str());
  }
  return S_OK;
}

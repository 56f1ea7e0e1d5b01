// The registrar: a registration script parsed into keys, then written to or removed from the
// registry. A script that does not parse changes nothing.

#include <statreg.h>

#include <standin/Registry.h>

#include <cwctype>
#include <memory>
#include <optional>
#include <vector>

#include "registry/RegistryKey.h"

namespace {

// type is REG_SZ, REG_EXPAND_SZ or REG_DWORD. text holds the data for the two string types and
// number holds it for REG_DWORD.
struct ScriptValue {
  DWORD type = REG_SZ;
  std::wstring text;
  DWORD number = 0;
};

// Describes one key of the script. kind comes from a NoRemove, ForceRemove or Delete prefix,
// defaultValue from "= type data", values from the val lines inside its braces, and subKeys keeps
// the script's order.
struct ScriptKey {
  enum class Kind { kNormal, kNoRemove, kForceRemove, kDelete };
  Kind kind = Kind::kNormal;
  std::wstring name;
  std::optional<ScriptValue> defaultValue;
  std::vector<std::pair<std::wstring, ScriptValue>> values;
  std::vector<ScriptKey> subKeys;
};

struct ScriptRoot {
  HKEY root;
  std::vector<ScriptKey> keys;
};

struct Token {
  std::wstring text;
  bool quoted = false;
};

// Splits on whitespace, so braces and "=" must stand apart from words: "Foo{" is one token. A
// single-quoted token may hold spaces, and '' stands for one quote, so 'it''s' gives it's. An
// unclosed quote fails the whole script.
std::optional<std::vector<Token>> Tokenize(const std::wstring& script) {
  std::vector<Token> tokens;
  size_t at = 0;
  while (at < script.size()) {
    if (std::iswspace(script[at])) {
      ++at;
      continue;
    }
    Token token;
    if (script[at] == L'\'') {
      token.quoted = true;
      ++at;
      for (;;) {
        if (at >= script.size()) return std::nullopt;
        if (script[at] == L'\'') {
          if (at + 1 < script.size() && script[at + 1] == L'\'') {
            token.text += L'\'';
            at += 2;
            continue;
          }
          ++at;
          break;
        }
        token.text += script[at++];
      }
    } else {
      while (at < script.size() && !std::iswspace(script[at])) token.text += script[at++];
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

// Matches a whole word without regard to case. A quoted token never matches, so a quoted
// 'NoRemove' is an ordinary key name.
bool SameWord(const Token& token, const wchar_t* word) {
  if (token.quoted) return false;
  const std::wstring& text = token.text;
  size_t index = 0;
  for (; word[index] != L'\0'; ++index)
    if (index >= text.size() || std::towlower(text[index]) != std::towlower(word[index])) return false;
  return index == text.size();
}

class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : m_tokens(std::move(tokens)) {}

  // Each root is a root-key name followed by a braced key list. Any error anywhere returns
  // nullopt, so Apply touches nothing.
  std::optional<std::vector<ScriptRoot>> Script() {
    std::vector<ScriptRoot> roots;
    while (m_at < m_tokens.size()) {
      const auto root = RootOf(m_tokens[m_at++]);
      if (!root || !Expect(L"{")) return std::nullopt;
      auto keys = Keys(1);
      if (!keys) return std::nullopt;
      roots.push_back({*root, std::move(*keys)});
    }
    return roots;
  }

 private:
  static std::optional<HKEY> RootOf(const Token& token) {
    if (SameWord(token, L"HKCR") || SameWord(token, L"HKEY_CLASSES_ROOT")) return HKEY_CLASSES_ROOT;
    if (SameWord(token, L"HKCU") || SameWord(token, L"HKEY_CURRENT_USER")) return HKEY_CURRENT_USER;
    if (SameWord(token, L"HKLM") || SameWord(token, L"HKEY_LOCAL_MACHINE")) return HKEY_LOCAL_MACHINE;
    return std::nullopt;
  }

  bool Expect(const wchar_t* word) {
    if (m_at >= m_tokens.size() || !SameWord(m_tokens[m_at], word)) return false;
    ++m_at;
    return true;
  }
  bool At(const wchar_t* word) const { return m_at < m_tokens.size() && SameWord(m_tokens[m_at], word); }

  std::optional<ScriptValue> Value() {
    // A value needs two tokens: a type letter (s, e or d) and its data.
    if (m_at + 1 >= m_tokens.size()) return std::nullopt;
    const Token& type = m_tokens[m_at++];
    const Token& data = m_tokens[m_at++];
    ScriptValue value;
    if (SameWord(type, L"s")) {
      value.type = REG_SZ;
      value.text = data.text;
    } else if (SameWord(type, L"e")) {
      value.type = REG_EXPAND_SZ;
      value.text = data.text;
    } else if (SameWord(type, L"d")) {
      value.type = REG_DWORD;
      try {
        size_t used = 0;
        // Base 0 accepts 0x hex and leading-0 octal as well as decimal, so "0x10" gives 16.
        // Trailing text such as "12abc" leaves used short and is refused. Input std::stoul cannot
        // convert throws and is refused too.
        value.number = static_cast<DWORD>(std::stoul(data.text, &used, 0));
        if (used != data.text.size()) return std::nullopt;
      } catch (const std::exception&) {
        return std::nullopt;
      }
    } else {
      return std::nullopt;
    }
    return value;
  }

  // Keys up to and including the closing brace, `depth` levels below the root.
  std::optional<std::vector<ScriptKey>> Keys(int depth) {
    std::vector<ScriptKey> keys;
    for (;;) {
      // Running out of tokens before the closing brace means the braces do not balance.
      if (m_at >= m_tokens.size()) return std::nullopt;
      if (Expect(L"}")) return keys;
      if (At(L"val")) {
        // A named value belongs to the key whose braces hold it; that key takes it when they close.
        ++m_at;
        if (m_at >= m_tokens.size()) return std::nullopt;
        std::wstring name = m_tokens[m_at++].text;
        if (!Expect(L"=")) return std::nullopt;
        auto value = Value();
        if (!value) return std::nullopt;
        m_pendingValues.emplace_back(std::move(name), std::move(*value));
        continue;
      }
      // A key deeper than the registry holds refuses the script, before the parser runs out of
      // stack.
      if (depth > standin::registry::kMaxKeyDepth) return std::nullopt;
      ScriptKey key;
      if (Expect(L"NoRemove"))
        key.kind = ScriptKey::Kind::kNoRemove;
      else if (Expect(L"ForceRemove"))
        key.kind = ScriptKey::Kind::kForceRemove;
      else if (Expect(L"Delete"))
        key.kind = ScriptKey::Kind::kDelete;
      // A key needs a name; a bare brace or "=" in that place means the name is missing.
      if (m_at >= m_tokens.size() || At(L"{") || At(L"}") || At(L"=")) return std::nullopt;
      key.name = m_tokens[m_at++].text;
      if (Expect(L"=")) {
        auto value = Value();
        if (!value) return std::nullopt;
        key.defaultValue = std::move(*value);
      }
      if (Expect(L"{")) {
        // Values collected so far belong to the enclosing key, so they are set aside while the
        // child's braces are read. The child then takes what gathered inside, and the outer list
        // comes back. Example: "A { val x = s 1 B { val y = s 2 } }" gives A the value x and B the
        // value y.
        auto outerValues = std::move(m_pendingValues);
        m_pendingValues.clear();
        auto subKeys = Keys(depth + 1);
        if (!subKeys) return std::nullopt;
        key.subKeys = std::move(*subKeys);
        key.values = std::move(m_pendingValues);
        m_pendingValues = std::move(outerValues);
      }
      // A key without braces has no named values or subkeys of its own.
      keys.push_back(std::move(key));
    }
  }

  std::vector<Token> m_tokens;
  size_t m_at = 0;
  // Holds the named values of the brace level being read; Keys hands them to the key that owns
  // those braces.
  std::vector<std::pair<std::wstring, ScriptValue>> m_pendingValues;
};

// Strings are stored with their terminator, so "abc" is written as (3 + 1) * 2 = 8 bytes.
LSTATUS SetValue(HKEY key, const wchar_t* name, const ScriptValue& value) {
  if (value.type == REG_DWORD)
    return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value.number),
                          sizeof(DWORD));
  return RegSetValueExW(key, name, 0, value.type, reinterpret_cast<const BYTE*>(value.text.c_str()),
                        static_cast<DWORD>((value.text.size() + 1) * sizeof(wchar_t)));
}

// A key that cannot be opened counts as having no subkeys.
bool HasSubKeys(HKEY parent, const std::wstring& name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(parent, name.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  DWORD subKeys = 0;
  RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr);
  RegCloseKey(key);
  return subKeys > 0;
}

// Creates or opens the key, then writes the default value, the named values and the subkeys in
// that order. It stops at the first failing status but still closes the key.
LSTATUS Register(HKEY parent, const ScriptKey& key) {
  if (key.kind == ScriptKey::Kind::kDelete) {
    // Delete removes the tree whether or not it exists, and its result never fails the
    // registration.
    RegDeleteTreeW(parent, key.name.c_str());
    return ERROR_SUCCESS;
  }
  // ForceRemove clears earlier contents first, so the key ends up holding only what the script
  // lists.
  if (key.kind == ScriptKey::Kind::kForceRemove) RegDeleteTreeW(parent, key.name.c_str());
  HKEY opened = nullptr;
  LSTATUS status = RegCreateKeyExW(parent, key.name.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                                   &opened, nullptr);
  if (status != ERROR_SUCCESS) return status;
  if (key.defaultValue) status = SetValue(opened, nullptr, *key.defaultValue);
  for (const auto& [name, value] : key.values)
    if (status == ERROR_SUCCESS) status = SetValue(opened, name.c_str(), value);
  for (const ScriptKey& subKey : key.subKeys)
    if (status == ERROR_SUCCESS) status = Register(opened, subKey);
  RegCloseKey(opened);
  return status;
}

void Unregister(HKEY parent, const ScriptKey& key) {
  if (key.kind == ScriptKey::Kind::kForceRemove) {
    RegDeleteTreeW(parent, key.name.c_str());
    return;
  }
  HKEY opened = nullptr;
  // A key that is absent or cannot be opened is skipped without error.
  if (RegOpenKeyExW(parent, key.name.c_str(), 0, KEY_READ | KEY_WRITE, &opened) != ERROR_SUCCESS) return;
  // Children are handled first so that the subkey check below sees only what they left behind.
  for (const ScriptKey& subKey : key.subKeys) Unregister(opened, subKey);
  for (const auto& entry : key.values) RegDeleteValueW(opened, entry.first.c_str());
  RegCloseKey(opened);
  // A key others have put keys under stays; so does one the script keeps.
  if (key.kind != ScriptKey::Kind::kNoRemove && !HasSubKeys(parent, key.name))
    RegDeleteKeyW(parent, key.name.c_str());
}

}  // namespace

namespace ATL {

HRESULT CRegObject::AddReplacement(LPCOLESTR lpszKey, LPCOLESTR lpszItem) {
  // A later call with the same key replaces the earlier item.
  if (lpszKey == nullptr || lpszItem == nullptr) return E_INVALIDARG;
  m_replacements[lpszKey] = lpszItem;
  return S_OK;
}

HRESULT CRegObject::ClearReplacements() {
  m_replacements.clear();
  return S_OK;
}

HRESULT CRegObject::StringRegister(LPCOLESTR data) {
  return data != nullptr ? Apply(data, true) : E_INVALIDARG;
}

HRESULT CRegObject::StringUnregister(LPCOLESTR data) {
  return data != nullptr ? Apply(data, false) : E_INVALIDARG;
}

HRESULT CRegObject::ResourceRegister(LPCOLESTR resFileName, UINT nID, LPCOLESTR szType) {
  return ApplyResource(resFileName, nID, szType, true);
}

HRESULT CRegObject::ResourceUnregister(LPCOLESTR resFileName, UINT nID, LPCOLESTR szType) {
  return ApplyResource(resFileName, nID, szType, false);
}

HRESULT CRegObject::ApplyResource(LPCOLESTR resFileName, UINT nID, LPCOLESTR szType, bool registering) {
  if (resFileName == nullptr || szType == nullptr) return E_INVALIDARG;
  // The module is loaded only to reach its resources and is freed before returning.
  const HMODULE module = LoadLibraryW(resFileName);
  if (module == nullptr) return HRESULT_FROM_WIN32(GetLastError());
  const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(nID), szType);
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
  HRESULT hr = HRESULT_FROM_WIN32(ERROR_RESOURCE_NAME_NOT_FOUND);
  if (bytes != nullptr) {
    // Scripts are stored as 8-bit text in the ANSI code page.
    const int size = static_cast<int>(SizeofResource(module, resource));
    // A failed or empty conversion yields an empty script, which parses to no roots and succeeds
    // without changing anything.
    const int length = MultiByteToWideChar(CP_ACP, 0, bytes, size, nullptr, 0);
    std::wstring script(static_cast<size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) MultiByteToWideChar(CP_ACP, 0, bytes, size, script.data(), length);
    hr = Apply(script, registering);
  }
  FreeLibrary(module);
  return hr;
}

HRESULT CRegObject::Apply(const std::wstring& script, bool registering) {
  std::wstring replaced;
  // %name% is replaced by its item and %% by a single %. An unmatched % or an unknown name refuses
  // the script. Replacement happens before tokenizing, so an item holding spaces or quotes changes
  // the tokens: with NAME set to abc, "s '%NAME%'" becomes "s 'abc'".
  for (size_t at = 0; at < script.size(); ++at) {
    if (script[at] != L'%') {
      replaced += script[at];
      continue;
    }
    const size_t end = script.find(L'%', at + 1);
    if (end == std::wstring::npos) return DISP_E_EXCEPTION;
    const std::wstring name = script.substr(at + 1, end - at - 1);
    if (name.empty()) {
      replaced += L'%';
    } else {
      const auto found = m_replacements.find(name);
      if (found == m_replacements.end()) return DISP_E_EXCEPTION;
      replaced += found->second;
    }
    at = end;
  }
  auto tokens = Tokenize(replaced);
  if (!tokens) return DISP_E_EXCEPTION;
  auto roots = Parser(std::move(*tokens)).Script();
  if (!roots) return DISP_E_EXCEPTION;
  const standin::RegistryChangeSet changes;
  for (const ScriptRoot& root : *roots)
    for (const ScriptKey& key : root.keys) {
      // Unregistering ignores registry errors and reports success once the script has parsed.
      if (!registering) {
        Unregister(root.root, key);
        continue;
      }
      const LSTATUS status = Register(root.root, key);
      // A failing key stops the run, and its status becomes the result.
      if (status != ERROR_SUCCESS) return HRESULT_FROM_WIN32(status);
    }
  return S_OK;
}

}  // namespace ATL

#include "registry/RegistryFile.h"

#include <winreg.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "standin/AtomicFile.h"
#include "standin/Base64.h"
#include "standin/Utf8.h"

namespace standin::registry {
namespace {

using nlohmann::json;

constexpr std::size_t kUnit = sizeof(WCHAR);

// A text value whose bytes are whole WCHAR units ending in one NUL, with no NUL before it.
std::optional<std::wstring> TextOf(const RegistryValue& value) {
  if (value.type != REG_SZ && value.type != REG_EXPAND_SZ) return std::nullopt;
  if (value.data.empty() || value.data.size() % kUnit != 0) return std::nullopt;
  std::wstring text;
  for (std::size_t at = 0; at < value.data.size(); at += kUnit) {
    std::uint32_t unit = 0;
    for (std::size_t b = 0; b < kUnit; ++b) unit |= std::uint32_t{value.data[at + b]} << (8 * b);
    const bool last = at + kUnit == value.data.size();
    if ((unit == 0) != last) return std::nullopt;
    if (unit > 0x10FFFF || (unit >= 0xD800 && unit <= 0xDFFF)) return std::nullopt;
    if (!last) text.push_back(static_cast<wchar_t>(unit));
  }
  return text;
}

std::vector<BYTE> BytesOfText(const std::wstring& text) {
  std::vector<BYTE> data;
  data.reserve((text.size() + 1) * kUnit);
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const auto unit = i < text.size() ? static_cast<std::uint32_t>(text[i]) : 0u;
    for (std::size_t b = 0; b < kUnit; ++b) data.push_back(static_cast<BYTE>(unit >> (8 * b)));
  }
  return data;
}

json ValueToJson(const RegistryValue& value) {
  json out{{"name", ToUtf8(value.name)}, {"type", value.type}};
  if (const auto text = TextOf(value)) {
    out["text"] = ToUtf8(*text);
  } else if (value.type == REG_DWORD && value.data.size() == 4) {
    out["dword"] = std::uint32_t{value.data[0]} | std::uint32_t{value.data[1]} << 8 |
                   std::uint32_t{value.data[2]} << 16 | std::uint32_t{value.data[3]} << 24;
  } else {
    out["bytes"] = EncodeBase64(value.data.data(), value.data.size());
  }
  return out;
}

// Built by moving each level into its parent: a brace list would copy every subtree once per level
// above it, which a deep tree pays for at each save.
json KeyToJson(const RegistryKey& key) {
  json out = json::object();
  out["name"] = ToUtf8(key.Name());
  json& values = out["values"] = json::array();
  for (const RegistryValue& value : key.Values()) values.push_back(ValueToJson(value));
  json& subKeys = out["keys"] = json::array();
  for (const auto& subKey : key.SubKeys()) subKeys.push_back(KeyToJson(*subKey));
  return out;
}

std::vector<BYTE> DataFromJson(const json& value) {
  if (value.contains("text")) return BytesOfText(FromUtf8(value.at("text").get<std::string>()));
  if (value.contains("dword")) {
    // A number JSON holds that no DWORD has (negative, past 32 bits, with a fraction or an
    // exponent) is no value we wrote; converting it would give some other number, or none.
    const json& dword = value.at("dword");
    if (!dword.is_number_unsigned() || dword.get<std::uint64_t>() > 0xFFFFFFFFu)
      throw std::runtime_error("a value's dword is not a 32-bit number");
    const auto number = dword.get<std::uint32_t>();
    return {static_cast<BYTE>(number), static_cast<BYTE>(number >> 8), static_cast<BYTE>(number >> 16),
            static_cast<BYTE>(number >> 24)};
  }
  const auto bytes = DecodeBase64(value.at("bytes").get<std::string>());
  if (!bytes) throw std::runtime_error("a value's bytes are not base64");
  return *bytes;
}

// Windows keeps registry trees at most 512 keys deep; a file nested deeper is not one we wrote,
// and reading it whole would run out of stack. Each key takes three levels of the file: its
// object, its "keys" array and the value objects below it.
constexpr int kMaxDocumentDepth = 3 * kMaxKeyDepth + 8;

void KeyFromJson(const json& in, RegistryKey& key, int depth) {
  if (depth > kMaxKeyDepth) throw std::runtime_error("keys nested too deeply");
  for (const json& value : in.at("values"))
    key.SetValue(FromUtf8(value.at("name").get<std::string>()), value.at("type").get<DWORD>(),
                 DataFromJson(value));
  for (const json& subKey : in.at("keys"))
    KeyFromJson(subKey, key.AddSubKey(FromUtf8(subKey.at("name").get<std::string>())), depth + 1);
}

json ParseDocument(std::istream& in) {
  return json::parse(in, [](int depth, json::parse_event_t, json&) {
    if (depth > kMaxDocumentDepth) throw std::runtime_error("keys nested too deeply");
    return true;
  });
}

}  // namespace

std::error_code SaveRegistryFile(const RegistryRoots& roots, const std::filesystem::path& file) {
  json document = json::object();
  document["HKEY_CURRENT_USER"] = KeyToJson(roots.user);
  document["HKEY_LOCAL_MACHINE"] = KeyToJson(roots.machine);
  // Replaced whole, but not waited for on the disk: Windows writes its registry lazily too, and a
  // registry change is made far more often than a file is saved.
  return WriteFileAtomically(file, document.dump(1) + '\n', Durability::kLazy, NamedBy::kProgram);
}

LoadedRegistry LoadRegistryFile(const std::filesystem::path& file) {
  LoadedRegistry loaded;
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    loaded.roots.emplace();
    return loaded;
  }
  try {
    std::ifstream in(file, std::ios::binary);
    const json document = ParseDocument(in);
    RegistryRoots roots;
    KeyFromJson(document.at("HKEY_CURRENT_USER"), roots.user, 0);
    KeyFromJson(document.at("HKEY_LOCAL_MACHINE"), roots.machine, 0);
    loaded.roots.emplace(std::move(roots));
  } catch (const std::exception& failure) {
    loaded.error = failure.what();
  }
  return loaded;
}

}  // namespace standin::registry

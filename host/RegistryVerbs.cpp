/*
 * Prints registry keys and their typed values as indented text. RegistryDump picks a root from
 * kRoots and an optional subkey path, and DumpKey walks that key depth-first, printing each key's
 * values before its subkeys, which are indented two more spaces. DescribeValue turns each value's
 * bytes into one typed line, decoding text through Strings and Quoted, and falls back to Hex bytes
 * when the data does not fit its declared type.
 */
#include "RegistryVerbs.h"

#include <windows.h>

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CommandLineText.h"

namespace tsim::host {
namespace {

// Uppercase two-digit bytes joined by single spaces: 0A 0B gives "0A 0B", and empty data gives an
// empty string. The buffer fits a space, two digits and the NUL.
std::string Hex(const std::vector<BYTE>& data) {
  std::string text;
  char byte[4];
  for (std::size_t i = 0; i < data.size(); ++i) {
    std::snprintf(byte, sizeof byte, i == 0 ? "%02X" : " %02X", data[i]);
    text += byte;
  }
  return text;
}

// The strings of text data: whole WCHAR units, each string ending in a NUL.
std::optional<std::vector<std::wstring>> Strings(const std::vector<BYTE>& data) {
  // Empty data, or data that ends in a partial unit, cannot be text.
  if (data.empty() || data.size() % sizeof(WCHAR) != 0) return std::nullopt;
  std::vector<std::wstring> strings(1);
  for (std::size_t at = 0; at < data.size(); at += sizeof(WCHAR)) {
    std::uint32_t unit = 0;
    for (std::size_t b = 0; b < sizeof(WCHAR); ++b) unit |= std::uint32_t{data[at + b]} << (8 * b);
    // Each NUL opens a new string: units a,NUL,b,NUL,NUL give "a","b","","" before the pop below.
    if (unit == 0)
      strings.emplace_back();
    else
      strings.back().push_back(static_cast<wchar_t>(unit));
  }
  if (!strings.back().empty()) return std::nullopt;  // the last string has no NUL
  // Drops the empty string that the final NUL opened, so a,NUL yields just "a".
  strings.pop_back();
  return strings;
}

std::string Quoted(const std::wstring& text) {
  std::string quoted = "\"";
  for (char ch : Utf8(text)) {
    if (ch == '"' || ch == '\\') quoted.push_back('\\');
    quoted.push_back(ch);
  }
  return quoted + "\"";
}

std::string DescribeValue(DWORD type, const std::vector<BYTE>& data) {
  switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
      // Exactly one string is required: a,NUL,b,NUL splits into two strings and falls through to
      // the byte form below.
      if (const auto strings = Strings(data); strings && strings->size() == 1)
        return std::string(type == REG_SZ ? "REG_SZ " : "REG_EXPAND_SZ ") + Quoted(strings->front());
      break;
    case REG_MULTI_SZ:
      if (const auto strings = Strings(data)) {
        std::string text = "REG_MULTI_SZ";
        for (const auto& string : *strings)
          if (!string.empty()) text += " " + Quoted(string);
        return text;
      }
      break;
    case REG_DWORD:
      // Only exactly four bytes read as a DWORD.
      if (data.size() == 4) {
        const std::uint32_t value = std::uint32_t{data[0]} | std::uint32_t{data[1]} << 8 |
                                    std::uint32_t{data[2]} << 16 | std::uint32_t{data[3]} << 24;
        char text[48];
        std::snprintf(text, sizeof text, "REG_DWORD 0x%08X (%u)", value, value);
        return text;
      }
      break;
    case REG_BINARY:
      return "REG_BINARY " + Hex(data);
    default:
      return "type " + std::to_string(type) + " " + Hex(data);
  }
  // Data that does not read as its type is shown as bytes, with the type it claims.
  return "type " + std::to_string(type) + " (not readable as such) " + Hex(data);
}

// Buffers are sized from the key's longest value name and largest data. A value that fails to
// enumerate is skipped, and a failed info query prints nothing.
void DumpValues(HKEY key, const std::string& indent, std::ostream& out) {
  DWORD count = 0;
  DWORD longestName = 0;
  DWORD largestData = 0;
  if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &longestName,
                       &largestData, nullptr, nullptr) != ERROR_SUCCESS)
    return;
  for (DWORD i = 0; i < count; ++i) {
    // The longest name is counted without its NUL, hence the extra unit. The lengths are set
    // afresh on each pass because RegEnumValueW overwrites them with what it wrote.
    std::vector<WCHAR> name(longestName + 1);
    std::vector<BYTE> data(largestData);
    DWORD nameLength = longestName + 1;
    DWORD size = largestData;
    DWORD type = 0;
    if (RegEnumValueW(key, i, name.data(), &nameLength, nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
      continue;
    // Keeps only the bytes this value returned, so the size checks in DescribeValue see its true
    // length.
    data.resize(size);
    const std::wstring valueName(name.data(), nameLength);
    out << indent << (valueName.empty() ? "(Default)" : Quoted(valueName)) << " = "
        << DescribeValue(type, data) << '\n';
  }
}

void DumpKey(HKEY key, const std::string& indent, std::ostream& out) {
  DumpValues(key, indent, out);
  DWORD subKeys = 0;
  DWORD longestName = 0;
  if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, &longestName, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr) != ERROR_SUCCESS)
    return;
  for (DWORD i = 0; i < subKeys; ++i) {
    std::vector<WCHAR> name(longestName + 1);
    DWORD nameLength = longestName + 1;
    if (RegEnumKeyExW(key, i, name.data(), &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      continue;
    const std::wstring subKeyName(name.data(), nameLength);
    out << indent << Utf8(subKeyName) << '\n';
    HKEY subKey = nullptr;
    // A subkey that cannot be opened still has its name printed, with nothing under it.
    if (RegOpenKeyExW(key, subKeyName.c_str(), 0, KEY_READ, &subKey) == ERROR_SUCCESS) {
      DumpKey(subKey, indent + "  ", out);
      RegCloseKey(subKey);
    }
  }
}

const char kDumpUsage[] = "usage: tessarine-sim registry dump [ROOT\\key\\path]\n";

const char kDump[] = R"(
Prints the workstation's registry, which its home keeps in registry.json (TESSARINE_SIM_HOME, see
"tessarine-sim help run"): each key on a line, indented under the key holding it, and each value
as NAME = TYPE DATA: "Name" = REG_SZ "text" (\ and " written \\ and \"), REG_EXPAND_SZ "text",
REG_MULTI_SZ "text" "text", REG_DWORD 0x0000000A (10) or REG_BINARY 0A 0B; (Default) names the
unnamed value, and data that does not read as its type is shown as bytes.

Without a key it prints HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE whole (HKEY_CLASSES_ROOT is a
view of them); with one, that key and everything under it. ROOT is HKEY_CURRENT_USER (or HKCU),
HKEY_LOCAL_MACHINE (HKLM) or HKEY_CLASSES_ROOT (HKCR). The options that the options sheet and
option steps set are under HKCU\Software\Norvo\TessarineMS.

Exit codes:
  0  the registry or the key was printed
  1  there is no such key
  2  a ROOT that is none of those, more than one argument, or no home folder
)";

struct Root {
  const char* name;
  const char* shortName;
  HKEY key;
};
// A root matches by its full or short name, case-sensitively, so "hkcu" is an unknown root.
const Root kRoots[] = {{"HKEY_CURRENT_USER", "HKCU", HKEY_CURRENT_USER},
                       {"HKEY_LOCAL_MACHINE", "HKLM", HKEY_LOCAL_MACHINE},
                       {"HKEY_CLASSES_ROOT", "HKCR", HKEY_CLASSES_ROOT}};

}  // namespace

void PrintRegistryDumpHelp(std::ostream& out) {
  out << kDumpUsage << kDump;
}

// Exit codes are as the help lists them: 2 for more than one argument or an unknown root, 1 when
// the key does not open, otherwise 0.
int RegistryDump(const VerbArguments& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.size() > 1) {
    err << kDumpUsage;
    return 2;
  }
  if (arguments.empty()) {
    // HKEY_CLASSES_ROOT is a view of the other two, so it is not repeated.
    for (const Root& root : {kRoots[0], kRoots[1]}) {
      out << root.name << '\n';
      DumpKey(root.key, "  ", out);
    }
    return 0;
  }
  const std::string& path = arguments.front();
  // Splits at the first backslash: "HKCU\Software\X" gives root HKCU and subPath Software\X, and a
  // bare "HKLM" gives an empty subPath.
  const std::size_t separator = path.find('\\');
  const std::string rootName = path.substr(0, separator);
  const std::string subPath = separator == std::string::npos ? std::string() : path.substr(separator + 1);
  for (const Root& root : kRoots) {
    if (rootName != root.name && rootName != root.shortName) continue;
    HKEY key = nullptr;
    // An empty subPath opens the root itself, so a bare root name dumps that whole root, headed by
    // the path as typed.
    if (RegOpenKeyExW(root.key, Wide(subPath).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
      err << "tessarine-sim: no registry key " << path << '\n';
      return 1;
    }
    out << path << '\n';
    DumpKey(key, "  ", out);
    RegCloseKey(key);
    return 0;
  }
  err << "tessarine-sim: unknown registry root " << rootName
      << " (HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT)\n";
  return 2;
}

}  // namespace tsim::host

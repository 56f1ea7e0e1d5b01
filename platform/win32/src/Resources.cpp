// Resources of a module, read from the ".rsrc" section of its file as the loader of Windows reads
// a module's resource directory (the section's layout: cmake/EmbedResources.cmake). A module's
// resources are read once and kept for the process's life, so a locked resource stays valid.

#include <winbase.h>
#include <winerror.h>

#include <elf.h>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "standin/Utf8.h"

namespace {

// One entry of the section's directory: its type and name keys as stored, and its data. Its
// address serves as the HRSRC handle. Each entry is held by unique_ptr, so growing the vector
// never moves it.
struct Resource {
  std::string type;
  std::string name;
  std::vector<unsigned char> bytes;
};

using ModuleResources = std::vector<std::unique_ptr<Resource>>;

// Reads the whole file into memory; the result is nullopt only when the file cannot be opened.
std::optional<std::vector<unsigned char>> ReadFileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), {});
}

template <class T>
bool ReadAt(const std::vector<unsigned char>& bytes, std::uint64_t offset, T& value) {
  // The bounds are checked by subtraction, so an offset taken from the file cannot overflow offset
  // + sizeof(T).
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return false;
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return true;
}

// The bytes of the ".rsrc" section of an ELF file; empty when there is none.
std::vector<unsigned char> ResourceSection(const std::vector<unsigned char>& file) {
  // Only 64-bit ELF files with the expected section-header size are searched. Anything else yields
  // no resources rather than an error.
  Elf64_Ehdr header{};
  if (!ReadAt(file, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr))
    return {};
  Elf64_Shdr names{};
  // This is the header of the section-name string table, found at index e_shstrndx; each section's
  // sh_name is an offset into it.
  if (!ReadAt(file, header.e_shoff + std::uint64_t{header.e_shstrndx} * sizeof(Elf64_Shdr), names)) return {};
  for (std::uint64_t index = 0; index < header.e_shnum; ++index) {
    Elf64_Shdr section{};
    if (!ReadAt(file, header.e_shoff + index * sizeof(Elf64_Shdr), section)) return {};
    const std::uint64_t nameAt = names.sh_offset + section.sh_name;
    if (nameAt >= file.size()) continue;
    const char* name = reinterpret_cast<const char*>(file.data() + nameAt);
    // The comparison is bounded by the bytes left in the file, so a name near the end is not read
    // past it.
    if (std::strncmp(name, ".rsrc", file.size() - nameAt) != 0) continue;
    // A ".rsrc" section whose range runs past the file ends the search with nothing; later
    // sections are not tried.
    if (section.sh_offset > file.size() || file.size() - section.sh_offset < section.sh_size) return {};
    return {file.begin() + static_cast<std::ptrdiff_t>(section.sh_offset),
            file.begin() + static_cast<std::ptrdiff_t>(section.sh_offset + section.sh_size)};
  }
  return {};
}

// Reads the directory front to back from a cursor. Each call checks the bounds first and advances
// only on success. Text is a 16-bit length followed by that many bytes, with no terminator.
class Reader {
 public:
  explicit Reader(const std::vector<unsigned char>& bytes) : m_bytes(bytes) {}
  template <class T>
  bool Number(T& value) {
    if (!ReadAt(m_bytes, m_offset, value)) return false;
    m_offset += sizeof(T);
    return true;
  }
  bool Bytes(std::size_t count, const unsigned char*& start) {
    if (m_offset > m_bytes.size() || m_bytes.size() - m_offset < count) return false;
    start = m_bytes.data() + m_offset;
    m_offset += count;
    return true;
  }
  bool Text(std::string& text) {
    std::uint16_t length = 0;
    const unsigned char* start = nullptr;
    if (!Number(length) || !Bytes(length, start)) return false;
    text.assign(reinterpret_cast<const char*>(start), length);
    return true;
  }

 private:
  // Held by reference, so a Reader must not outlive the vector it was built on.
  const std::vector<unsigned char>& m_bytes;
  std::size_t m_offset = 0;
};

// The directory of the section; what was read before a damaged entry is kept.
ModuleResources ParseDirectory(const std::vector<unsigned char>& section) {
  ModuleResources resources;
  Reader reader(section);
  const unsigned char* magic = nullptr;
  std::uint32_t count = 0;
  // The layout is four magic bytes and a 32-bit count, then, for each resource, type text, name
  // text, a 32-bit size and the data. A wrong magic gives an empty list.
  if (!reader.Bytes(4, magic) || std::memcmp(magic, "TRSC", 4) != 0 || !reader.Number(count))
    return resources;
  for (std::uint32_t index = 0; index < count; ++index) {
    auto resource = std::make_unique<Resource>();
    std::uint32_t size = 0;
    const unsigned char* start = nullptr;
    // A truncated entry stops the loop, and the entries already read are kept. The count is
    // followed only as far as the bytes last.
    if (!reader.Text(resource->type) || !reader.Text(resource->name) || !reader.Number(size) ||
        !reader.Bytes(size, start))
      break;
    resource->bytes.assign(start, start + size);
    resources.push_back(std::move(resource));
  }
  return resources;
}

struct ResourceTable {
  std::mutex lock;
  // Keyed by the path GetModuleFileNameW reports, so a file is parsed at most once per process.
  std::map<std::wstring, ModuleResources> modules;  // by module file
};

ResourceTable& Table() {
  static ResourceTable* table = new ResourceTable();  // locked resources outlive static objects
  return *table;
}

// "#5" for an integer resource, the text otherwise.
std::string KeyOf(LPCWSTR nameOrId) {
  // An integer ID of 5 becomes "#5", so it also matches a stored name spelled "#5".
  if (IS_INTRESOURCE(nameOrId)) return "#" + std::to_string(reinterpret_cast<ULONG_PTR>(nameOrId));
  return standin::ToUtf8(nameOrId);
}

// Compares byte by byte after std::toupper, so case is ignored only as far as the current C locale
// folds single bytes.
bool SameKey(const std::string& stored, const std::string& asked) {
  if (stored.size() != asked.size()) return false;
  for (std::size_t index = 0; index < stored.size(); ++index)
    if (std::toupper(static_cast<unsigned char>(stored[index])) !=
        std::toupper(static_cast<unsigned char>(asked[index])))
      return false;
  return true;
}

}  // namespace

HRSRC WINAPI FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType) {
  wchar_t path[MAX_PATH * 4];
  // A null name or type, or a failed module-name lookup, reports ERROR_RESOURCE_DATA_NOT_FOUND
  // without touching the table.
  if (lpName == nullptr || lpType == nullptr || GetModuleFileNameW(hModule, path, std::size(path)) == 0) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  ResourceTable& table = Table();
  // The lock also covers reading and parsing, so concurrent first calls for one module parse it
  // only once.
  std::lock_guard<std::mutex> guard(table.lock);
  auto found = table.modules.find(path);
  if (found == table.modules.end()) {
    const auto file = ReadFileBytes(standin::ToUtf8(path));
    // An unreadable file, or one without a usable section, is stored as an empty list and is not
    // read again.
    found =
        table.modules.emplace(path, file ? ParseDirectory(ResourceSection(*file)) : ModuleResources{}).first;
  }
  const std::string type = KeyOf(lpType);
  const std::string name = KeyOf(lpName);
  bool typeFound = false;
  for (const auto& resource : found->second) {
    if (!SameKey(resource->type, type)) continue;
    typeFound = true;
    if (SameKey(resource->name, name)) return reinterpret_cast<HRSRC>(resource.get());
  }
  // The error is chosen in steps: no resources at all, the type present but not the name, or no
  // resource of that type.
  SetLastError(found->second.empty()
                   ? ERROR_RESOURCE_DATA_NOT_FOUND
                   : (typeFound ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND));
  return nullptr;
}

HGLOBAL WINAPI LoadResource(HMODULE, HRSRC hResInfo) {
  if (hResInfo == nullptr) return nullptr;
  auto* resource = reinterpret_cast<Resource*>(hResInfo);
  // Returns the data itself, so LockResource can hand it straight back. An empty resource returns
  // its Resource address instead, so the result is still non-null.
  return resource->bytes.empty() ? static_cast<HGLOBAL>(resource)
                                 : static_cast<HGLOBAL>(resource->bytes.data());
}

DWORD WINAPI SizeofResource(HMODULE, HRSRC hResInfo) {
  return hResInfo == nullptr ? 0 : static_cast<DWORD>(reinterpret_cast<Resource*>(hResInfo)->bytes.size());
}

// The handle from LoadResource is already the data pointer. It stays valid because the table is
// never freed.
LPVOID WINAPI LockResource(HGLOBAL hResData) {
  return hResData;
}

// Named file mappings backed by memory, shared by name within the process. A mapping lives while
// a handle or a view refers to it; its name is free again once it is gone.

#include <winbase.h>
#include <winerror.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>

#include "FileHandles.h"
#include "ProcessHandles.h"

namespace {

// Views must start at a multiple of the allocation granularity, as on Windows.
constexpr std::uint64_t kAllocationGranularity = 65536;
// A section's memory is whole pages, as a view of it is.
constexpr std::uint64_t kPageSize = 4096;

// Rounds up to a multiple of kPageSize: 1 becomes 4096, 4096 stays 4096, and 4097 becomes 8192.
std::uint64_t WholePages(std::uint64_t size) {
  return (size + kPageSize - 1) / kPageSize * kPageSize;
}

// One mapping's memory, zeroed when made. Handles and views share it through shared_ptr, so it is
// freed when the last of either goes.
struct Section {
  std::unique_ptr<std::byte[]> memory;  // WholePages(size) bytes
  std::uint64_t size = 0;
  DWORD protection = 0;
  std::wstring name;
};

struct MappingState {
  std::mutex mutex;
  // These are weak pointers, so a name never keeps its section alive. Named drops an expired entry
  // when it next meets it.
  std::map<std::wstring, std::weak_ptr<Section>> byName;
  std::map<std::uintptr_t, std::shared_ptr<Section>> handles;
  std::multimap<const void*, std::shared_ptr<Section>> views;
  // Starting at 0x100 and stepping by four keeps every mapping handle a multiple of four.
  std::uintptr_t nextHandle = 0x100;

  HANDLE AddHandle(std::shared_ptr<Section> section) {
    const std::uintptr_t handle = nextHandle;
    nextHandle += 4;
    handles.emplace(handle, std::move(section));
    return reinterpret_cast<HANDLE>(handle);
  }
  std::shared_ptr<Section> Named(const std::wstring& name) {
    const auto at = byName.find(name);
    if (at == byName.end()) return nullptr;
    auto section = at->second.lock();
    if (!section) byName.erase(at);
    return section;
  }
};

MappingState& State() {
  static MappingState state;
  return state;
}

bool AccessAllowed(DWORD protection, DWORD access) {
  return protection == PAGE_READWRITE || (access & FILE_MAP_WRITE) == 0;
}

}  // namespace

HANDLE WINAPI CreateFileMappingW(HANDLE hFile, LPSECURITY_ATTRIBUTES, DWORD flProtect,
                                 DWORD dwMaximumSizeHigh, DWORD dwMaximumSizeLow, LPCWSTR lpName) {
  // The low byte holds the page protection. Higher bits carry section flags, which are dropped.
  const DWORD protection = flProtect & 0xFF;
  const std::uint64_t size = (std::uint64_t{dwMaximumSizeHigh} << 32) | dwMaximumSizeLow;
  if (hFile != INVALID_HANDLE_VALUE) {
    // Only the paging file backs mappings here.
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if ((protection != PAGE_READONLY && protection != PAGE_READWRITE) || size == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  MappingState& state = State();
  std::lock_guard lock(state.mutex);
  const std::wstring name = lpName != nullptr ? lpName : L"";
  if (!name.empty()) {
    // An existing name yields another handle to the same section, whose own size and protection
    // stay in force. ERROR_ALREADY_EXISTS signals this, even though the call succeeds.
    if (auto existing = state.Named(name)) {
      HANDLE handle = state.AddHandle(std::move(existing));
      SetLastError(ERROR_ALREADY_EXISTS);
      return handle;
    }
  }
  auto section = std::make_shared<Section>();
  // The trailing () zeroes the memory, and nothrow turns a failed allocation into a null pointer
  // rather than an exception.
  section->memory.reset(new (std::nothrow) std::byte[WholePages(size)]());
  if (!section->memory) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  section->size = size;
  section->protection = protection;
  section->name = name;
  if (!name.empty()) state.byName[name] = section;
  HANDLE handle = state.AddHandle(std::move(section));
  SetLastError(ERROR_SUCCESS);
  return handle;
}

HANDLE WINAPI OpenFileMappingW(DWORD dwDesiredAccess, BOOL, LPCWSTR lpName) {
  if (lpName == nullptr || *lpName == L'\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  MappingState& state = State();
  std::lock_guard lock(state.mutex);
  auto section = state.Named(lpName);
  if (!section) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  if (!AccessAllowed(section->protection, dwDesiredAccess)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return state.AddHandle(std::move(section));
}

LPVOID WINAPI MapViewOfFile(HANDLE hFileMappingObject, DWORD dwDesiredAccess, DWORD dwFileOffsetHigh,
                            DWORD dwFileOffsetLow, SIZE_T dwNumberOfBytesToMap) {
  MappingState& state = State();
  std::lock_guard lock(state.mutex);
  const auto at = state.handles.find(reinterpret_cast<std::uintptr_t>(hFileMappingObject));
  if (at == state.handles.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  const std::shared_ptr<Section>& section = at->second;
  if (!AccessAllowed(section->protection, dwDesiredAccess)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  const std::uint64_t offset = (std::uint64_t{dwFileOffsetHigh} << 32) | dwFileOffsetLow;
  if (offset % kAllocationGranularity != 0) {
    SetLastError(ERROR_MAPPED_ALIGNMENT);
    return nullptr;
  }
  // A byte count of zero passes and maps to the end of the section. For a size of 100000, offset
  // 65536 passes with at most 34464 bytes, and offset 131072 is refused.
  if (offset >= section->size || dwNumberOfBytesToMap > section->size - offset) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  void* view = section->memory.get() + offset;
  // The multimap lets one address be mapped twice. Each view keeps its own reference, and
  // UnmapViewOfFile removes one view at a time.
  state.views.emplace(view, section);
  return view;
}

BOOL WINAPI UnmapViewOfFile(LPCVOID lpBaseAddress) {
  MappingState& state = State();
  // This is declared before the lock_guard so that it is destroyed after it, which keeps the
  // section's memory from being freed while the mutex is held.
  std::shared_ptr<Section> released;  // freed after the lock, when it was the last reference
  std::lock_guard lock(state.mutex);
  const auto at = state.views.find(lpBaseAddress);
  if (at == state.views.end()) {
    SetLastError(ERROR_INVALID_ADDRESS);
    return FALSE;
  }
  released = std::move(at->second);
  state.views.erase(at);
  return TRUE;
}

SIZE_T WINAPI VirtualQuery(LPCVOID lpAddress, PMEMORY_BASIC_INFORMATION lpBuffer, SIZE_T dwLength) {
  if (lpBuffer == nullptr || dwLength < sizeof(MEMORY_BASIC_INFORMATION)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  MappingState& state = State();
  std::lock_guard lock(state.mutex);
  const auto* address = static_cast<const std::byte*>(lpAddress);
  // An address inside a section is matched only by a view that starts at or below it. Otherwise it
  // falls through to the free-memory answer.
  for (const auto& [view, section] : state.views) {
    const auto* begin = static_cast<const std::byte*>(view);
    const auto* sectionBegin = section->memory.get();
    const std::byte* end = sectionBegin + WholePages(section->size);
    if (address < begin || address >= end) continue;
    // The region runs from the page holding the address to the end of the section's pages. For a
    // size of 100000 (102400 in pages) and an address 70000 bytes in, the base is 69632 bytes in
    // and the region size is 32768.
    const std::uint64_t pageOffset =
        static_cast<std::uint64_t>(address - sectionBegin) / kPageSize * kPageSize;
    *lpBuffer = {};
    lpBuffer->BaseAddress = const_cast<std::byte*>(sectionBegin + pageOffset);
    // AllocationBase is the start of the view, not the start of the section.
    lpBuffer->AllocationBase = const_cast<std::byte*>(begin);
    lpBuffer->AllocationProtect = section->protection;
    lpBuffer->RegionSize = static_cast<SIZE_T>(end - (sectionBegin + pageOffset));
    lpBuffer->State = MEM_COMMIT;
    lpBuffer->Protect = section->protection;
    lpBuffer->Type = MEM_MAPPED;
    return sizeof(MEMORY_BASIC_INFORMATION);
  }
  // Any other address is free memory here.
  *lpBuffer = {};
  lpBuffer->BaseAddress =
      reinterpret_cast<PVOID>(reinterpret_cast<std::uintptr_t>(address) / kPageSize * kPageSize);
  lpBuffer->RegionSize = kPageSize;
  lpBuffer->State = MEM_FREE;
  lpBuffer->Protect = PAGE_NOACCESS;
  return sizeof(MEMORY_BASIC_INFORMATION);
}

// Mapping handles are tried first, then process handles, then file handles. An unknown handle ends
// with the error that CloseFileHandle sets.
BOOL WINAPI CloseHandle(HANDLE hObject) {
  {
    MappingState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.handles.erase(reinterpret_cast<std::uintptr_t>(hObject)) != 0) return TRUE;
  }
  if (standin::CloseProcessHandle(hObject)) return TRUE;
  return standin::CloseFileHandle(hObject) ? TRUE : FALSE;
}

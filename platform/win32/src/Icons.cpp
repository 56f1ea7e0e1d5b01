// Icons made from the group icon resources of modules (the layout: standin/Icons.h).

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

#include "standin/Icons.h"

namespace standin {
namespace {

// Sizes in the icon directory layout: a 6-byte header of reserved, type and count, a 16-byte entry
// per image, and the 40-byte bitmap header an image may start with.
constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::uint32_t kBitmapHeaderSize = 40;

// Reads little-endian: the bytes 0x34 0x12 give 0x1234.
std::uint16_t Word(const unsigned char* at) {
  return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

std::uint32_t Dword(const unsigned char* at) {
  return static_cast<std::uint32_t>(Word(at)) | static_cast<std::uint32_t>(Word(at + 2)) << 16;
}

// icons holds every live icon by handle, and shared maps a module, resource and size key to the
// handle made for it; nextHandle only grows, so a handle is not reused.
struct IconTable {
  std::mutex lock;
  std::map<std::uintptr_t, IconDetails> icons;
  std::map<std::wstring, std::uintptr_t> shared;  // by module, resource and size
  std::uintptr_t nextHandle = 0x30010;
};

IconTable& Icons() {
  static IconTable* table = new IconTable();  // shared icons live as long as the process
  return *table;
}

// An integer resource id becomes "#" followed by its number, such as "#101", so integer and string
// names fit in one key.
std::wstring ResourceKey(LPCWSTR name) {
  if (IS_INTRESOURCE(name)) return L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name));
  return name;
}

// The size an icon of the resource is made at when it is asked for with cx by cy.
SIZE SizeToMake(const std::vector<IconImage>& images, int cx, int cy, UINT fuLoad) {
  // A zero dimension takes the system icon size under LR_DEFAULTSIZE, otherwise the first image's
  // size; images must not be empty, which ReadIconFile ensures.
  const bool systemSize = (fuLoad & LR_DEFAULTSIZE) != 0;
  return SIZE{cx != 0 ? cx : (systemSize ? GetSystemMetrics(SM_CXICON) : images.front().width),
              cy != 0 ? cy : (systemSize ? GetSystemMetrics(SM_CYICON) : images.front().height)};
}

}  // namespace

// Picks the image with the smallest sum of width and height differences; a tie goes to the greater
// bitCount, and on equal depth to the earlier image. Example: for 24x24 with 16x16 and 32x32
// images, both are 16 away.
const IconImage& IconDetails::ImageFor(int cx, int cy) const {
  const IconImage* best = &images.front();
  int bestDistance = -1;
  for (const IconImage& image : images) {
    const int distance = std::abs(image.width - cx) + std::abs(image.height - cy);
    if (bestDistance < 0 || distance < bestDistance ||
        (distance == bestDistance && image.bitCount > best->bitCount)) {
      best = &image;
      bestDistance = distance;
    }
  }
  return *best;
}

std::optional<std::vector<IconImage>> ReadIconFile(const unsigned char* bytes, std::size_t size) {
  // The header must hold reserved 0 and type 1.
  if (bytes == nullptr || size < kHeaderSize || Word(bytes) != 0 || Word(bytes + 2) != 1) return std::nullopt;
  const std::size_t count = Word(bytes + 4);
  // Dividing instead of multiplying keeps a large count from overflowing; 2 images need at least 6
  // + 32 = 38 bytes.
  if (count == 0 || (size - kHeaderSize) / kEntrySize < count) return std::nullopt;
  std::vector<IconImage> images;
  for (std::size_t index = 0; index < count; ++index) {
    const unsigned char* entry = bytes + kHeaderSize + index * kEntrySize;
    const std::uint32_t imageSize = Dword(entry + 8);
    const std::uint32_t offset = Dword(entry + 12);
    // Checking offset against size first keeps size - offset from wrapping below zero.
    if (imageSize == 0 || offset > size || size - offset < imageSize) return std::nullopt;
    IconImage image;
    // A stored width or height of 0 means 256.
    image.width = entry[0] == 0 ? 256 : entry[0];
    image.height = entry[1] == 0 ? 256 : entry[1];
    image.bitCount = Word(entry + 6);
    // Some files leave the entry's depth 0; a bitmap image still carries it in its own header.
    if (image.bitCount == 0 && imageSize >= kBitmapHeaderSize && Dword(bytes + offset) == kBitmapHeaderSize)
      image.bitCount = Word(bytes + offset + 14);
    image.bytes.assign(bytes + offset, bytes + offset + imageSize);
    images.push_back(std::move(image));
  }
  return images;
}

// Returns a copy taken under the lock, or nothing for a handle not in the table, including one
// already destroyed.
std::optional<IconDetails> DescribeIcon(HICON hIcon) {
  IconTable& table = Icons();
  std::lock_guard guard(table.lock);
  const auto found = table.icons.find(reinterpret_cast<std::uintptr_t>(hIcon));
  if (found == table.icons.end()) return std::nullopt;
  return found->second;
}

}  // namespace standin

HANDLE WINAPI LoadImageW(HINSTANCE hInst, LPCWSTR name, UINT type, int cx, int cy, UINT fuLoad) {
  if (type != IMAGE_ICON || name == nullptr || cx < 0 || cy < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The system's own icons (asked for without a module) are not among the stand-in's.
  if (hInst == nullptr) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  // A missing resource gives null without an error code of this function's own.
  const HRSRC resource = FindResourceW(hInst, name, RT_GROUP_ICON);
  if (resource == nullptr) return nullptr;
  const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(hInst, resource)));
  auto images = standin::ReadIconFile(bytes, SizeofResource(hInst, resource));
  if (!images) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  wchar_t modulePath[MAX_PATH * 4] = {};
  GetModuleFileNameW(hInst, modulePath, MAX_PATH * 4);
  const SIZE size = standin::SizeToMake(*images, cx, cy, fuLoad);
  const bool shared = (fuLoad & LR_SHARED) != 0;
  const std::wstring resourceName = standin::ResourceKey(name);
  // Example key: "<module path>|#101|32x32"; the same resource asked for at another size gets its
  // own shared icon.
  const std::wstring sharedKey = std::wstring(modulePath) + L"|" + resourceName + L"|" +
                                 std::to_wstring(size.cx) + L"x" + std::to_wstring(size.cy);

  standin::IconTable& table = standin::Icons();
  std::lock_guard guard(table.lock);
  if (shared) {
    const auto found = table.shared.find(sharedKey);
    // A repeated shared load returns the first handle and drops the images just read.
    if (found != table.shared.end()) return reinterpret_cast<HANDLE>(found->second);
  }
  const std::uintptr_t handle = table.nextHandle++;
  table.icons[handle] =
      standin::IconDetails{modulePath, resourceName, size.cx, size.cy, shared, std::move(*images)};
  if (shared) table.shared[sharedKey] = handle;
  SetLastError(ERROR_SUCCESS);
  return reinterpret_cast<HANDLE>(handle);
}

HICON WINAPI LoadIconW(HINSTANCE hInstance, LPCWSTR lpIconName) {
  // Asks for the system icon size and a shared icon, so repeated calls give one handle.
  return static_cast<HICON>(LoadImageW(hInstance, lpIconName, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

BOOL WINAPI DestroyIcon(HICON hIcon) {
  standin::IconTable& table = standin::Icons();
  std::lock_guard guard(table.lock);
  const auto found = table.icons.find(reinterpret_cast<std::uintptr_t>(hIcon));
  if (found == table.icons.end()) {
    SetLastError(ERROR_INVALID_CURSOR_HANDLE);
    return FALSE;
  }
  // Shared icons stay in the table and their handles stay valid; destroying one still returns
  // TRUE.
  if (!found->second.shared) table.icons.erase(found);
  return TRUE;
}

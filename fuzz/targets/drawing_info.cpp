// The drawing-info mapping MicroStation's side shares with the add-in (levels, the active one,
// colours): the input is the mapping's whole content, of the input's size, with or without the
// NUL that ends the text.
#include <windows.h>

#include <cstring>

#include "FuzzSupport.h"
#include "common/DrawingInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      static_cast<DWORD>(size), kDrawingInfoMappingName);
  if (mapping == nullptr) return 0;
  if (void* view = MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0)) {
    std::memcpy(view, data, size);
    UnmapViewOfFile(view);
  }
  DrawingInfo info;
  ReadDrawingInfo(info);
  CloseHandle(mapping);
  return 0;
}

// The program's operator new and delete, in every form, take and give back their blocks through
// the stand-in's allocator, so that a tally sees all that a thread holds (standin/AllocationTally.h).
// Compiled into each program, once: only a program's own definitions replace the standard
// library's in every module it loads, the sanitizers' runtime included.

#include <standin/AllocationTally.h>

#include <cstddef>
#include <new>

namespace {

std::size_t Alignment(std::align_val_t alignment) {
  return static_cast<std::size_t>(alignment);
}

void* TakeOrNull(std::size_t bytes, std::size_t alignment) noexcept {
  try {
    return standin::TakeBlock(bytes, alignment);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

void* operator new(std::size_t bytes) {
  return standin::TakeBlock(bytes);
}
void* operator new[](std::size_t bytes) {
  return standin::TakeBlock(bytes);
}
void* operator new(std::size_t bytes, std::align_val_t alignment) {
  return standin::TakeBlock(bytes, Alignment(alignment));
}
void* operator new[](std::size_t bytes, std::align_val_t alignment) {
  return standin::TakeBlock(bytes, Alignment(alignment));
}
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
  return TakeOrNull(bytes, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
}
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
  return TakeOrNull(bytes, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
}
void* operator new(std::size_t bytes, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return TakeOrNull(bytes, Alignment(alignment));
}
void* operator new[](std::size_t bytes, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return TakeOrNull(bytes, Alignment(alignment));
}

void operator delete(void* block) noexcept {
  standin::GiveBackBlock(block);
}
void operator delete[](void* block) noexcept {
  standin::GiveBackBlock(block);
}
void operator delete(void* block, std::size_t) noexcept {
  standin::GiveBackBlock(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  standin::GiveBackBlock(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
  standin::GiveBackBlock(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
  standin::GiveBackBlock(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
  standin::GiveBackBlock(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
  standin::GiveBackBlock(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
  standin::GiveBackBlock(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
  standin::GiveBackBlock(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  standin::GiveBackBlock(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  standin::GiveBackBlock(block);
}

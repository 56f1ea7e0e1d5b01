#include "standin/AllocationTally.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <random>

namespace standin {

namespace {

// Each block a tally counts ends in a seal: its address under a secret of the process, so that no
// bytes of a file land there by chance, and the serial of the innermost tally that counted it.
struct Seal {
  std::uint64_t mark;
  std::uint64_t serial;
};
constexpr std::size_t kSealBytes = sizeof(Seal);

const std::uint64_t kSecret = [] {
  std::random_device random;
  return (std::uint64_t{random()} << 32) ^ random();
}();

std::atomic<std::uint32_t> s_threads{0};
// The innermost tally counting on this thread, the number this thread got when it first made one,
// and how many it has made: a tally's serial is the thread's number above its own.
thread_local AllocationTally* t_innermost = nullptr;
thread_local std::uint32_t t_thread = 0;
thread_local std::uint32_t t_tallies = 0;

std::uint64_t Mark(const void* block) {
  return reinterpret_cast<std::uintptr_t>(block) ^ kSecret;
}

std::uint32_t ThreadOf(std::uint64_t serial) {
  return static_cast<std::uint32_t>(serial >> 32);
}

void* Take(std::size_t bytes, std::size_t alignment) {
  if (bytes == 0) bytes = 1;
  void* block = nullptr;
  if (alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__)
    block = std::malloc(bytes);
  else if (posix_memalign(&block, alignment, bytes) != 0)
    block = nullptr;
  if (!block) throw std::bad_alloc();
  return block;
}

}  // namespace

const char* AllocationRefused::what() const noexcept {
  return "the allocation would pass the thread's limit";
}

AllocationTally::AllocationTally(std::size_t limit) : m_limit(limit), m_outer(t_innermost) {
  if (t_thread == 0) t_thread = ++s_threads;
  m_serial = (std::uint64_t{t_thread} << 32) | ++t_tallies;
  t_innermost = this;
}

AllocationTally::~AllocationTally() {
  t_innermost = m_outer;
}

void AllocationTally::Taking(std::size_t bytes) {
  if (m_held > m_limit || bytes > m_limit - m_held) throw AllocationRefused();
}

void* TakeBlock(std::size_t bytes, std::size_t alignment) {
  AllocationTally* const innermost = t_innermost;
  if (!innermost) return Take(bytes, alignment);
  if (bytes > std::numeric_limits<std::size_t>::max() - kSealBytes) throw std::bad_alloc();
  const std::size_t sealed = bytes + kSealBytes;
  for (AllocationTally* tally = innermost; tally; tally = tally->m_outer) tally->Taking(sealed);
  void* block = Take(sealed, alignment);
  // What the block really occupies; the seal goes at its end, past the bytes asked for.
  const std::size_t size = malloc_usable_size(block);
  const Seal seal{Mark(block), innermost->m_serial};
  std::memcpy(static_cast<char*>(block) + size - kSealBytes, &seal, kSealBytes);
  for (AllocationTally* tally = innermost; tally; tally = tally->m_outer) {
    tally->m_held += size;
    tally->m_peak = std::max(tally->m_peak, tally->m_held);
  }
  return block;
}

void* TakeBlockOrNull(std::size_t bytes) noexcept {
  try {
    return TakeBlock(bytes);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void GiveBackBlock(void* block) noexcept {
  if (!block) return;
  if (AllocationTally* const innermost = t_innermost) {
    const std::size_t size = malloc_usable_size(block);
    if (size >= kSealBytes) {
      char* const end = static_cast<char*>(block) + size - kSealBytes;
      Seal seal;
      std::memcpy(&seal, end, kSealBytes);
      if (seal.mark == Mark(block) && ThreadOf(seal.serial) == t_thread) {
        // Counted by the tally of that serial and by those around it: the tallies of this thread
        // still counting whose serial is not above it. One made since did not count it.
        for (AllocationTally* tally = innermost; tally; tally = tally->m_outer)
          if (tally->m_serial <= seal.serial) tally->m_held -= size;
        std::memset(end, 0, kSealBytes);
      }
    }
  }
  std::free(block);
}

}  // namespace standin

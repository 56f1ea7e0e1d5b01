#pragma once
// What one thread's allocations hold while a tally counts them. Every program of the workstation
// replaces the global operator new and delete, in all their forms, with ones that take their
// blocks through TakeBlock and GiveBackBlock below (platform/win32/allocation); libraries with
// allocators of their own can be given TakeBlockOrNull and GiveBackBlock. While a tally lives on a
// thread, each block taken there is counted at what it really occupies, and uncounted as it is
// given back; a block that would take the tally past its limit is refused before it is taken.
// Blocks taken before the tally began, or on other threads, are not counted, and giving them back
// changes nothing; a block it counted that another thread gives back stays counted.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>

namespace standin {

// An allocation a tally refused: memory ran out as far as the thread is concerned.
class AllocationRefused : public std::bad_alloc {
 public:
  const char* what() const noexcept override;
};

// A block of at least `bytes` aligned to `alignment`, counted by the tallies of this thread; throws
// std::bad_alloc when there is no memory, or what a tally throws to refuse it.
void* TakeBlock(std::size_t bytes, std::size_t alignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__);
// The same, for allocators that want no exception: null instead.
void* TakeBlockOrNull(std::size_t bytes) noexcept;
// Gives back a block of TakeBlock or TakeBlockOrNull (null: nothing).
void GiveBackBlock(void* block) noexcept;

class AllocationTally {
 public:
  // Counts from now on, on this thread, within any tally already counting there: what this one
  // counts, that one counts too.
  explicit AllocationTally(std::size_t limit = std::numeric_limits<std::size_t>::max());
  AllocationTally(const AllocationTally&) = delete;
  AllocationTally& operator=(const AllocationTally&) = delete;
  // Stops counting; the tally that counted before it counts on. Tallies end in the reverse order
  // of their making.
  virtual ~AllocationTally();

  // What the blocks counted and not given back occupy, in bytes.
  std::size_t Held() const { return m_held; }
  // The most it held at once.
  std::size_t Peak() const { return m_peak; }

 protected:
  // Asked before a block of `bytes` is taken while this tally counts; refuses it by throwing. As
  // made, it refuses (AllocationRefused) a block that would take what it holds past its limit.
  // It must take no block itself.
  virtual void Taking(std::size_t bytes);

 private:
  friend void* TakeBlock(std::size_t bytes, std::size_t alignment);
  friend void GiveBackBlock(void* block) noexcept;

  std::size_t m_limit;
  std::size_t m_held = 0;
  std::size_t m_peak = 0;
  std::uint64_t m_serial;
  AllocationTally* m_outer;
};

}  // namespace standin

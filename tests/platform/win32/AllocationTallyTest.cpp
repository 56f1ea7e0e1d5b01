// A tally counts what one thread's allocations hold, at what the blocks really occupy, and refuses
// a block that would take it past its limit before the block is taken; blocks it did not count
// leave it as it is when they are given back.
#include <gtest/gtest.h>

#include <malloc.h>
#include <standin/AllocationTally.h>

#include <algorithm>
#include <future>
#include <memory>
#include <thread>

namespace {

using standin::AllocationRefused;
using standin::AllocationTally;

constexpr std::size_t kMiB = std::size_t{1} << 20;
// What a block may occupy beyond the bytes asked for: the allocator's rounding and the tally's seal.
constexpr std::size_t kSlack = 4096;

TEST(AllocationTally, CountsABlockUntilItIsGivenBack) {
  AllocationTally tally;
  auto block = std::make_unique<char[]>(kMiB);
  EXPECT_GE(tally.Held(), kMiB);
  EXPECT_LE(tally.Held(), kMiB + kSlack);
  block.reset();
  EXPECT_EQ(tally.Held(), 0u);
  EXPECT_GE(tally.Peak(), kMiB);
}

TEST(AllocationTally, CountsOverAlignedBlocks) {
  struct alignas(256) Wide {
    char bytes[1000];
  };
  AllocationTally tally;
  auto wide = std::make_unique<Wide>();
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide.get()) % 256, 0u);
  EXPECT_GE(tally.Held(), sizeof(Wide));
  wide.reset();
  EXPECT_EQ(tally.Held(), 0u);
}

TEST(AllocationTally, RefusesABlockPastItsLimitBeforeTakingIt) {
  AllocationTally tally(8 * kMiB);
  auto kept = std::make_unique<char[]>(6 * kMiB);
  EXPECT_THROW(std::make_unique<char[]>(4 * kMiB), AllocationRefused);
  EXPECT_LE(tally.Peak(), 6 * kMiB + kSlack);
  kept.reset();
  // What was given back can be taken again.
  EXPECT_NO_THROW(std::make_unique<char[]>(7 * kMiB));
  EXPECT_EQ(tally.Held(), 0u);
}

TEST(AllocationTally, BlocksItDidNotCountChangeNothing) {
  // Filled to their very end with bytes that a careless tally could take for the mark of a block
  // it counted.
  auto filled = [] {
    auto block = std::make_unique<char[]>(kMiB);
    std::fill_n(block.get(), malloc_usable_size(block.get()), '\xFF');
    return block;
  };
  auto before = filled();
  std::unique_ptr<char[]> fromAnotherThread;
  std::thread([&] { fromAnotherThread = filled(); }).join();
  // A thread with a tally of its own, to be handed a block this test's tally counts.
  std::promise<std::unique_ptr<char[]>> handOver;
  std::future<std::unique_ptr<char[]>> handed = handOver.get_future();
  std::thread receiver([&] {
    AllocationTally other;
    handed.get().reset();
    EXPECT_EQ(other.Held(), 0u);
  });

  AllocationTally tally;
  auto during = std::make_unique<char[]>(1000);
  const std::size_t held = tally.Held();
  before.reset();
  fromAnotherThread.reset();
  EXPECT_EQ(tally.Held(), held);
  // Given back on the other thread, it stays counted here: this tally never counts less than it holds.
  handOver.set_value(std::move(during));
  receiver.join();
  EXPECT_EQ(tally.Held(), held);
}

TEST(AllocationTally, AnOuterTallyCountsWhatAnInnerOneCounts) {
  AllocationTally outer;
  auto outerBlock = std::make_unique<char[]>(kMiB);
  std::unique_ptr<char[]> kept;
  {
    AllocationTally inner(4 * kMiB);
    kept = std::make_unique<char[]>(2 * kMiB);
    EXPECT_THROW(std::make_unique<char[]>(3 * kMiB), AllocationRefused);
    // Given back inside the inner tally, a block of the outer one leaves the inner one as it is.
    outerBlock.reset();
    EXPECT_GE(inner.Held(), 2 * kMiB);
    EXPECT_LE(inner.Held(), 2 * kMiB + kSlack);
  }
  EXPECT_GE(outer.Held(), 2 * kMiB);
  EXPECT_LE(outer.Held(), 2 * kMiB + kSlack);
  EXPECT_GE(outer.Peak(), 3 * kMiB);
  // Given back after the inner tally ended, its block is uncounted by the outer one.
  kept.reset();
  EXPECT_EQ(outer.Held(), 0u);
}

}  // namespace

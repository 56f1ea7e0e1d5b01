// When memory runs out while a drawing is pictured or a cell's children are read back, the caller
// gets an error that says so: the process goes on, and no failure of the disk is reported.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "DgnPlatform/DgnFileJson.h"
#include "DgnPlatform/DgnSvgRenderer.h"
#include "SampleDrawing.h"
#include "support/FreshSimHome.h"

namespace {

// The allocations this thread may still make before one fails; 0 when none is to fail.
thread_local long t_allocationsLeft = 0;

void* Allocate(std::size_t size) {
  if (t_allocationsLeft > 0 && --t_allocationsLeft == 0) throw std::bad_alloc();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

}  // namespace

// Every allocation of this test program comes here, so that one can be made to fail, and every
// release: what one allocator gives the other must not take back.
void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, std::nothrow_t const&) noexcept {
  try {
    return Allocate(size);
  } catch (std::bad_alloc const&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::nothrow_t const& nothrow) noexcept {
  return operator new(size, nothrow);
}
void operator delete(void* memory, std::nothrow_t const&) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::nothrow_t const&) noexcept {
  std::free(memory);
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace tessarine::test {
namespace {

using namespace Bentley;
using namespace Bentley::DgnPlatform;

// The next allocation of this thread fails, as when memory has run out; the ones after it do not.
void FailTheNextAllocation() {
  t_allocationsLeft = 1;
}

std::string Narrow(WString const& text) {
  return std::string(text.begin(), text.end());
}

TEST(OutOfMemoryTest, APictureThatFindsNoMemoryIsAnError) {
  std::unique_ptr<DgnFile> sample = MakeSampleDrawing(SimHome() / "picture.png");
  std::string svg;
  WString error;
  FailTheNextAllocation();
  EXPECT_EQ(DgnSvgRenderer::RenderModel(*sample, *sample->GetDefaultModel(), svg, error), ERROR);
  EXPECT_EQ(Narrow(error), "not enough memory to draw the picture");

  // With memory, the same drawing is pictured.
  EXPECT_EQ(DgnSvgRenderer::RenderModel(*sample, *sample->GetDefaultModel(), svg, error), SUCCESS);
}

TEST(OutOfMemoryTest, ChildrenReadBackWithoutMemorySaySo) {
  std::filesystem::path design = SimHome() / "drawing.dgn.json";
  WString error;
  ASSERT_EQ(DgnFileJson::Save(*MakeSampleDrawing(SimHome() / "picture.png"), design, error), SUCCESS);
  std::unique_ptr<DgnFile> file = DgnFileJson::Load(design, error);
  ASSERT_NE(file, nullptr) << Narrow(error);
  MSElementDescrCP cell = file->GetDefaultModel()->GetElements()[0]->GetElementDescrCP();
  ASSERT_NE(cell->children.Stored(), nullptr);

  std::string reason;
  FailTheNextAllocation();
  try {
    cell->children.size();
  } catch (ChildrenNotReadBack const& failure) {
    reason = failure.what();
  }
  EXPECT_EQ(reason, "cannot read back the elements of models[0].elements[0]: not enough memory");

  // Nothing was lost: with memory, every child is read back.
  EXPECT_EQ(cell->children.size(), 12u);
}

}  // namespace
}  // namespace tessarine::test

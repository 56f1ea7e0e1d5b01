// When memory runs out while a drawing is pictured or a cell's children are read back, the caller
// gets an error that says so: the process goes on, and no failure of the disk is reported.

#include <gtest/gtest.h>

#include <standin/AllocationTally.h>

#include <new>
#include <string>
#include <utility>

#include "DgnPlatform/DgnFileJson.h"
#include "DgnPlatform/DgnSvgRenderer.h"
#include "SampleDrawing.h"
#include "support/FreshSimHome.h"

namespace tessarine::test {
namespace {

using namespace Bentley;
using namespace Bentley::DgnPlatform;

// While it lives, the next allocation of this thread fails, as when memory has run out; the ones
// after it do not.
class FailingTheNextAllocation : public standin::AllocationTally {
 protected:
  void Taking(std::size_t) override {
    if (std::exchange(m_armed, false)) throw std::bad_alloc();
  }

 private:
  bool m_armed = true;
};

std::string Narrow(WString const& text) {
  return std::string(text.begin(), text.end());
}

TEST(OutOfMemoryTest, APictureThatFindsNoMemoryIsAnError) {
  std::unique_ptr<DgnFile> sample = MakeSampleDrawing(SimHome() / "picture.png");
  std::string svg;
  WString error;
  {
    FailingTheNextAllocation failing;
    EXPECT_EQ(DgnSvgRenderer::RenderModel(*sample, *sample->GetDefaultModel(), svg, error), ERROR);
  }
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
  try {
    FailingTheNextAllocation failing;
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

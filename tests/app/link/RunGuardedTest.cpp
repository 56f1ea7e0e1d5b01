// The handler the tools and the output step run their work in: nothing leaves it, a class library
// exception is freed, and what was raised is told by its text.

#include <afxdisp.h>
#include <comdef.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/link/ComErrorText.h"

namespace tessarine::test {
namespace {

int g_freed = 0;

// An OLE exception that counts its frees.
class CountedOleException : public COleException {
 public:
  explicit CountedOleException(SCODE code) { m_sc = code; }
  ~CountedOleException() override { ++g_freed; }
};

TEST(RunGuardedTest, NothingLeavesAndWhatWasRaisedIsToldAndFreed) {
  g_freed = 0;
  EXPECT_EQ(RunGuarded([] {}, L"other"), std::nullopt);
  EXPECT_EQ(RunGuarded([] { throw new CountedOleException(RPC_E_DISCONNECTED); }, L"other"),
            L"The object invoked has disconnected from its clients.");
  EXPECT_EQ(g_freed, 1);
  EXPECT_EQ(RunGuarded([] { throw _com_error(E_OUTOFMEMORY); }, L"other"),
            L"Not enough memory resources are available to complete this operation.");
  EXPECT_EQ(RunGuarded([] { throw std::runtime_error("broken"); }, L"other"), L"other");
}

}  // namespace
}  // namespace tessarine::test

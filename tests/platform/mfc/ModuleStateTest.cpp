/*
 * Checks that AFX_MANAGE_STATE makes the given module state current until its scope ends and then
 * restores the previous one. This holds for nested scopes and for a scope left by an exception.
 */
#include <afx.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ModuleStateTest, ManageStateSwitchesForItsScopeAndRestoresNested) {
  AFX_MODULE_STATE own;
  AFX_MODULE_STATE other;
  AFX_MODULE_STATE* const before = AfxGetModuleState();
  EXPECT_EQ(before, AfxGetAppModuleState());
  {
    AFX_MANAGE_STATE(&own);
    EXPECT_EQ(AfxGetModuleState(), &own);
    {
      AFX_MANAGE_STATE(&other);
      EXPECT_EQ(AfxGetModuleState(), &other);
    }
    EXPECT_EQ(AfxGetModuleState(), &own);
  }
  EXPECT_EQ(AfxGetModuleState(), before);
}

TEST(ModuleStateTest, StateIsRestoredWhenTheScopeIsLeftByAnException) {
  AFX_MODULE_STATE* const before = AfxGetModuleState();
  try {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    EXPECT_EQ(AfxGetModuleState(), AfxGetStaticModuleState());
    throw std::runtime_error("leave");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(AfxGetModuleState(), before);
  // The static module state is a different object from the application's module state.
  EXPECT_NE(AfxGetStaticModuleState(), AfxGetAppModuleState());
}

}  // namespace

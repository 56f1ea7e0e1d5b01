/*
 * Checks that the simulated version reads 10.17.2 until mdlSystem_setMSVersion sets another one.
 */
#include <gtest/gtest.h>
#include <Mstn/MdlApi/mssystem.fdf>

namespace {

TEST(MicroStationVersionTest, IsTheSimulatedConnectEditionUnlessSet) {
  VersionNumber version{};
  mdlSystem_getMSVersion(&version);
  EXPECT_EQ(version.release, 10);
  EXPECT_EQ(version.major, 17);
  EXPECT_EQ(version.minor, 2);
  mdlSystem_setMSVersion({10, 16, 3, 0});
  mdlSystem_getMSVersion(&version);
  EXPECT_EQ(version.major, 16);
  EXPECT_EQ(version.minor, 3);
  // Restores the default so that later tests see 10.17.2 again.
  mdlSystem_setMSVersion({10, 17, 2, 61});
  // A null output pointer must be accepted.
  mdlSystem_getMSVersion(nullptr);
}

}  // namespace

/*
 * Checks the records GetVersionExW fills from the version set with standin::SetWindowsVersion.
 * Without any setting it reports 6.2, build 9200, on the NT platform with an empty service pack
 * text. The fixture resets the setting after each test.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <standin/WindowsVersion.h>

#include <string>

namespace {

class WindowsVersionTest : public testing::Test {
 protected:
  // An empty WindowsVersion restores the default report, so no test inherits another test's
  // settings.
  void TearDown() override { standin::SetWindowsVersion({}); }
};

TEST_F(WindowsVersionTest, ReportsWindows62ToAnApplicationWithoutManifest) {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  ASSERT_TRUE(GetVersionExW(&version));
  EXPECT_EQ(6u, version.dwMajorVersion);
  EXPECT_EQ(2u, version.dwMinorVersion);
  EXPECT_EQ(9200u, version.dwBuildNumber);
  EXPECT_EQ(static_cast<DWORD>(VER_PLATFORM_WIN32_NT), version.dwPlatformId);
  EXPECT_EQ(std::wstring(), version.szCSDVersion);
}

TEST_F(WindowsVersionTest, ExtendedRecordCarriesServicePackSuitesAndProductType) {
  standin::WindowsVersion xp;
  xp.major = 5;
  xp.minor = 1;
  xp.build = 2600;
  xp.servicePack = L"Service Pack 3";
  xp.servicePackMajor = 3;
  xp.suiteMask = VER_SUITE_PERSONAL;
  xp.productType = VER_NT_WORKSTATION;
  standin::SetWindowsVersion(xp);

  OSVERSIONINFOEXW version{};
  version.dwOSVersionInfoSize = sizeof version;
  // The extended record is passed through the basic pointer type; its size field is what marks it
  // as extended.
  ASSERT_TRUE(GetVersionExW(reinterpret_cast<LPOSVERSIONINFOW>(&version)));
  EXPECT_EQ(5u, version.dwMajorVersion);
  EXPECT_EQ(1u, version.dwMinorVersion);
  EXPECT_EQ(2600u, version.dwBuildNumber);
  EXPECT_EQ(std::wstring(L"Service Pack 3"), version.szCSDVersion);
  EXPECT_EQ(3, version.wServicePackMajor);
  // The suite mask and product type are compared as raw numbers with the constants set above.
  EXPECT_EQ(0x200, version.wSuiteMask);
  EXPECT_EQ(1, version.wProductType);
}

TEST_F(WindowsVersionTest, RefusesOtherSizesAndTheExtendedRecordOnOldSystems) {
  OSVERSIONINFOEXW version{};
  // 12 matches neither record's size, so the call fails with ERROR_INSUFFICIENT_BUFFER.
  version.dwOSVersionInfoSize = 12;
  EXPECT_FALSE(GetVersionExW(reinterpret_cast<LPOSVERSIONINFOW>(&version)));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());

  standin::WindowsVersion nt4;
  nt4.major = 4;
  nt4.minor = 0;
  nt4.build = 1381;
  // With knowsExtendedRecord false, the extended size is refused while the basic record still
  // works.
  nt4.knowsExtendedRecord = false;
  standin::SetWindowsVersion(nt4);
  version.dwOSVersionInfoSize = sizeof version;
  EXPECT_FALSE(GetVersionExW(reinterpret_cast<LPOSVERSIONINFOW>(&version)));
  OSVERSIONINFOW basic{};
  basic.dwOSVersionInfoSize = sizeof basic;
  ASSERT_TRUE(GetVersionExW(&basic));
  EXPECT_EQ(4u, basic.dwMajorVersion);
}

TEST_F(WindowsVersionTest, LongServicePackTextIsCutInsideTheField) {
  standin::WindowsVersion version;
  version.servicePack = std::wstring(200, L'x');
  standin::SetWindowsVersion(version);
  OSVERSIONINFOW basic{};
  basic.dwOSVersionInfoSize = sizeof basic;
  ASSERT_TRUE(GetVersionExW(&basic));
  // szCSDVersion holds 128 characters, so 200 are cut to 127 plus the terminator.
  EXPECT_EQ(std::wstring(127, L'x'), basic.szCSDVersion);
}

}  // namespace

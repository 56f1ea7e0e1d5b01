// The About box, the help file, the support e-mail and the Windows version text.

#include "FontMapDialogFixture.h"
#include "app/commands/CAboutDlg.h"
#include "app/commands/CommandHandlers.h"
#include "app/commands/ProductInfo.h"
#include "app/commands/SupportMail.h"

#include <standin/WindowsVersion.h>
#include <Mstn/MdlApi/mssystem.fdf>

namespace {

using tessarine::test::FontMapDialogTest;

class InfoCommandsTest : public FontMapDialogTest {
 protected:
  void TearDown() override {
    // Resets the Windows version the cases set, so later tests do not see it.
    standin::SetWindowsVersion({});
    FontMapDialogTest::TearDown();
  }
  // Writes the install path under the product's machine key, or deletes the value when path is
  // null.
  static void SetInstallPath(const wchar_t* path) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Norvo\\NorvoMSCE\\Tessarine", 0, nullptr, 0,
                              KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    if (path == nullptr) {
      RegDeleteValueW(key, L"Path");
    } else {
      const std::wstring text = path;
      // The byte count includes the terminating null.
      RegSetValueExW(key, L"Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                     static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
    RegCloseKey(key);
  }
};

struct VersionCase {
  const char* name;
  standin::WindowsVersion version;
  const wchar_t* productType;  // in the registry, for systems without the extended record
  const wchar_t* text;
};

// Builds a version record; extended false stands for systems without the extended record, where
// productType and suites go unused.
standin::WindowsVersion Version(DWORD platform, DWORD major, DWORD minor, DWORD build,
                                const wchar_t* servicePack, BYTE productType = VER_NT_WORKSTATION,
                                WORD suites = 0, bool extended = true) {
  standin::WindowsVersion version;
  version.platformId = platform;
  version.major = major;
  version.minor = minor;
  version.build = build;
  version.servicePack = servicePack;
  version.productType = productType;
  version.suiteMask = suites;
  version.knowsExtendedRecord = extended;
  return version;
}

TEST_F(InfoCommandsTest, WindowsVersionTextNamesTheEditionAndBuild) {
  // The expected texts show versions past 5.x giving only the edition word, the 9x family giving
  // no build line, and the service pack letter (" C", " A") picking OSR2 and SE.
  const VersionCase cases[] = {
      {"current", Version(VER_PLATFORM_WIN32_NT, 6, 2, 9200, L""), nullptr, L"Professional  (Build 9200)\n"},
      {"XP Professional", Version(VER_PLATFORM_WIN32_NT, 5, 1, 2600, L"Service Pack 3"), nullptr,
       L"Microsoft Windows XP Professional Service Pack 3 (Build 2600)\n"},
      {"XP Home", Version(VER_PLATFORM_WIN32_NT, 5, 1, 2600, L"", VER_NT_WORKSTATION, VER_SUITE_PERSONAL),
       nullptr, L"Microsoft Windows XP Personal  (Build 2600)\n"},
      {"2000 Datacenter",
       Version(VER_PLATFORM_WIN32_NT, 5, 0, 2195, L"Service Pack 4", VER_NT_SERVER, VER_SUITE_DATACENTER),
       nullptr, L"Microsoft Windows 2000 DataCenter Server Service Pack 4 (Build 2195)\n"},
      {"Advanced Server",
       Version(VER_PLATFORM_WIN32_NT, 5, 2, 3790, L"", VER_NT_SERVER, VER_SUITE_ENTERPRISE), nullptr,
       L"Advanced Server  (Build 3790)\n"},
      {"domain controller", Version(VER_PLATFORM_WIN32_NT, 6, 3, 9600, L"", VER_NT_DOMAIN_CONTROLLER),
       nullptr, L" (Build 9600)\n"},
      {"NT 4 server", Version(VER_PLATFORM_WIN32_NT, 4, 0, 1381, L"Service Pack 5", 0, 0, false), L"LanmanNT",
       L"Microsoft Windows NT Server version 4.0 Service Pack 5 (Build 1381)\n"},
      {"95 OSR2", Version(VER_PLATFORM_WIN32_WINDOWS, 4, 0, 950, L" C", 0, 0, false), nullptr,
       L"Microsoft Windows 95 OSR2 "},
      {"98 SE", Version(VER_PLATFORM_WIN32_WINDOWS, 4, 10, 2222, L" A", 0, 0, false), nullptr,
       L"Microsoft Windows 98 SE "},
      {"Me", Version(VER_PLATFORM_WIN32_WINDOWS, 4, 90, 3000, L"", 0, 0, false), nullptr,
       L"Microsoft Windows Me "},
      {"Win32s", Version(VER_PLATFORM_WIN32s, 3, 10, 0, L"", 0, 0, false), nullptr, L"Microsoft Win32s "},
  };
  // Each case sets the version and then ProductType, so no case sees the value an earlier case
  // wrote.
  for (const VersionCase& c : cases) {
    standin::SetWindowsVersion(c.version);
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\ProductOptions", 0, nullptr, 0,
                    KEY_WRITE, nullptr, &key, nullptr);
    // A null product type is written as empty text, overwriting the previous case's value.
    const std::wstring productType = c.productType != nullptr ? c.productType : L"";
    RegSetValueExW(key, L"ProductType", 0, REG_SZ, reinterpret_cast<const BYTE*>(productType.c_str()),
                   static_cast<DWORD>((productType.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    // c.name labels a failing case in the output.
    EXPECT_EQ(GetWindowsVersionText(), c.text) << c.name;
  }
}

TEST_F(InfoCommandsTest, SupportMailListsTheFiveValuesInOrderEachEncoded) {
  const std::wstring address =
      SupportMailAddress(L"Professional  (Build 9200)\n", MicroStationVersionText(), L"16.0 & more?");
  // rfind from position 0 returning 0 means the text starts with "mailto:".
  EXPECT_EQ(address.rfind(L"mailto:", 0), 0u);
  // Each field is followed by " %0a%0d " as its separator.
  const std::size_t os = address.find(L"Operation System: Professional%20%20%28Build%209200%29%0A %0a%0d ");
  const std::size_t cad = address.find(L"CAD Platform Version: MicroStation%20A00 %0a%0d ");
  const std::size_t excel = address.find(L"Excel Version: 16.0%20%26%20more%3F %0a%0d ");
  const std::size_t name = address.find(L"Product Name: Tessarine %0a%0d ");
  const std::size_t version = address.find(L"Product Version: 5.46 %0a%0d ");
  // Only the first and last are asserted; a missing middle field gives npos, which fails the
  // ordering checks below.
  ASSERT_NE(os, std::wstring::npos);
  ASSERT_NE(version, std::wstring::npos);
  EXPECT_LT(os, cad);
  EXPECT_LT(cad, excel);
  EXPECT_LT(excel, name);
  EXPECT_LT(name, version);
  // No raw newline or '&' is left, as both would break the mailto address.
  EXPECT_EQ(address.find(L'\n'), std::wstring::npos);
  EXPECT_EQ(address.find(L'&'), std::wstring::npos);
  // The first '?' is the one that opens the body, so no unencoded '?' comes before it.
  EXPECT_EQ(
      address.find(L"?body= Please provide the following info to help us troubleshooting. Thanks. %0a%0d "),
      address.find(L'?'));
  // é is encoded as its two UTF-8 bytes.
  EXPECT_EQ(PercentEncode(L"\u00e9"), L"%C3%A9");
}

TEST_F(InfoCommandsTest, HelpOpensTheFileInTheInstallFolder) {
  SetInstallPath(L"C:\\Program Files\\Norvo\\Tessarine");
  // With the path set, Help opens the file; after the value is deleted the second call opens
  // nothing, leaving one request.
  Tessarine_Help(L"");
  SetInstallPath(nullptr);
  Tessarine_Help(L"");
  const auto requests = standin::ShellRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].operation, L"open");
  EXPECT_EQ(requests[0].file, L"C:\\Program Files\\Norvo\\Tessarine\\Tessarine.chm");
  EXPECT_EQ(requests[0].showCommand, SW_SHOWNORMAL);
}

TEST_F(InfoCommandsTest, AboutBoxNamesTheProductItsVersionAndMicroStations) {
  // The caption takes the first three parts of this MicroStation version.
  mdlSystem_setMSVersion({10, 16, 3, 0});
  Script({[](const standin::Question& question) {
    EXPECT_EQ(question.caption, L"About Tessarine for MicroStation CONNECT 10.16.3");
    ExpectApplicationIcons();
    wchar_t text[128] = {};
    GetWindowTextW(Control(CAboutDlg::IDC_VERSION), text, 128);
    EXPECT_EQ(std::wstring(text), L"Tessarine version 5.46");
    return Answer(IDOK);
  }});
  Tessarine_About(L"");
  // Sets the MicroStation version to another value so later tests do not see 10.16.3.
  mdlSystem_setMSVersion({10, 17, 2, 61});
  EXPECT_TRUE(AllStepsTaken());
}

}  // namespace

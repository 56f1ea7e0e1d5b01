// Type libraries read from a module's "TYPELIB" resource and registered as Windows records them.

#include <oleauto.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/RegistryReads.h"

namespace {

// The same id appears in braces in the registry paths checked below.
const GUID kLibid = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};

// The test program itself carries the TYPELIB resource. The path is widened one char at a time,
// which converts only single-byte characters correctly.
std::wstring ProgramPath() {
  const std::string program = TESSARINE_BINARY_DIR "/tests/test_platform_win32";
  return std::wstring(program.begin(), program.end());
}

// A null name reads the key's default value. std::nullopt stands for a key or value that is
// absent.
std::optional<std::wstring> Text(const std::wstring& path, const wchar_t* name = nullptr) {
  return tessarine::test::RegistryText(HKEY_CLASSES_ROOT, path, name);
}

TEST(TypeLibraryTest, AModulesLibraryDescribesItselfAndItsTypes) {
  ITypeLib* library = nullptr;
  // REGKIND_NONE loads the library without registering it, so this test leaves the registry
  // unchanged.
  ASSERT_EQ(LoadTypeLibEx(ProgramPath().c_str(), REGKIND_NONE, &library), S_OK);
  TLIBATTR* attributes = nullptr;
  ASSERT_EQ(library->GetLibAttr(&attributes), S_OK);
  EXPECT_EQ(attributes->guid, kLibid);
  EXPECT_EQ(attributes->wMajorVerNum, 2);
  EXPECT_EQ(attributes->wMinorVerNum, 1);
  library->ReleaseTLibAttr(attributes);
  // With two type infos, the valid indices are 0 and 1; index 2 below lies past the end and gives
  // TYPE_E_ELEMENTNOTFOUND.
  EXPECT_EQ(library->GetTypeInfoCount(), 2u);
  BSTR name = nullptr, help = nullptr;
  // Index -1 asks for the library's own name and help text rather than those of one of its types.
  ASSERT_EQ(library->GetDocumentation(-1, &name, &help, nullptr, nullptr), S_OK);
  EXPECT_STREQ(name, L"RESOURCETESTLib");
  EXPECT_STREQ(help, L"Resource Test 2.1 Type Library");
  SysFreeString(name);
  SysFreeString(help);
  ASSERT_EQ(library->GetDocumentation(1, &name, nullptr, nullptr, nullptr), S_OK);
  EXPECT_STREQ(name, L"ResourceTest");
  SysFreeString(name);
  EXPECT_EQ(library->GetDocumentation(2, &name, nullptr, nullptr, nullptr), TYPE_E_ELEMENTNOTFOUND);
  library->Release();
}

TEST(TypeLibraryTest, RegisteringRecordsTheLibraryAndItsInterfacesAndUnregisteringRemovesThem) {
  ITypeLib* library = nullptr;
  ASSERT_EQ(LoadTypeLibEx(ProgramPath().c_str(), REGKIND_NONE, &library), S_OK);
  ASSERT_EQ(RegisterTypeLib(library, ProgramPath().c_str(), nullptr), S_OK);
  library->Release();
  const std::wstring version = L"TypeLib\\{11111111-2222-3333-4444-555555555555}\\2.1";
  // HELPDIR must be the program's folder, which is the path up to its last '/'.
  const std::wstring folder = ProgramPath().substr(0, ProgramPath().find_last_of(L'/'));
  EXPECT_EQ(Text(version), L"Resource Test 2.1 Type Library");
  EXPECT_EQ(Text(version + L"\\FLAGS"), L"0");
  EXPECT_EQ(Text(version + L"\\HELPDIR"), folder);
  // "0" is the locale id and "win64" the platform key; both match the lcid 0 and SYS_WIN64 passed
  // to UnRegisterTypeLib.
  EXPECT_EQ(Text(version + L"\\0\\win64"), ProgramPath());
  const std::wstring iface = L"Interface\\{66666666-7777-8888-9999-AAAAAAAAAAAA}";
  EXPECT_EQ(Text(iface), L"IResourceTest");
  EXPECT_EQ(Text(iface + L"\\ProxyStubClsid32"), L"{00020424-0000-0000-C000-000000000046}");
  EXPECT_EQ(Text(iface + L"\\TypeLib"), L"{11111111-2222-3333-4444-555555555555}");
  // The interface's TypeLib key also carries the library version as its named "Version" value.
  EXPECT_EQ(Text(iface + L"\\TypeLib", L"Version"), L"2.1");
  // A coclass is registered by its server's own script, not by its library.
  EXPECT_EQ(Text(L"Interface\\{BBBBBBBB-CCCC-DDDD-EEEE-FFFFFFFFFFFF}"), std::nullopt);

  // Unregistering must remove both the version's entries and each interface key the library added.
  ASSERT_EQ(UnRegisterTypeLib(kLibid, 2, 1, 0, SYS_WIN64), S_OK);
  EXPECT_EQ(Text(version + L"\\0\\win64"), std::nullopt);
  EXPECT_EQ(Text(iface), std::nullopt);
  HKEY key = nullptr;
  // With its only version gone, the library's whole key must be removed as well.
  EXPECT_NE(
      RegOpenKeyExW(HKEY_CLASSES_ROOT, L"TypeLib\\{11111111-2222-3333-4444-555555555555}", 0, KEY_READ, &key),
      ERROR_SUCCESS);
  // A second attempt must report the library as not registered.
  EXPECT_EQ(UnRegisterTypeLib(kLibid, 2, 1, 0, SYS_WIN64), TYPE_E_LIBNOTREGISTERED);
}

TEST(TypeLibraryTest, AModuleWithoutALibraryHasNone) {
  ITypeLib* library = nullptr;
  // Both a module with no library and a missing file give TYPE_E_CANTLOADLIBRARY, and the out
  // pointer stays null.
  EXPECT_EQ(LoadTypeLibEx(L"libtsim_win32.so", REGKIND_NONE, &library), TYPE_E_CANTLOADLIBRARY);
  EXPECT_EQ(library, nullptr);
  EXPECT_EQ(LoadTypeLibEx(L"no-such-library.dll", REGKIND_NONE, &library), TYPE_E_CANTLOADLIBRARY);
  // A null library is refused with E_INVALIDARG.
  EXPECT_EQ(RegisterTypeLib(nullptr, L"x", nullptr), E_INVALIDARG);
}

}  // namespace

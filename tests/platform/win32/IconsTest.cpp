// Icons made from a module's group icon resources: the images of the icon file with the size each
// icon shows, shared icons handed out again, missing and damaged resources refused, and a window's
// big and small icons.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "standin/Icons.h"

namespace {

using Bytes = std::vector<unsigned char>;

// sizes.ico: three 32-bit images, 16, 32 and 48 pixels square, one after the other behind the
// header and its three entries; its first entry leaves the colour depth 0.
constexpr std::size_t kImagesStart = 6 + 3 * 16;
// Each image is a 40-byte bitmap header, four bytes per pixel and a one-bit mask whose rows are
// padded to four bytes: 16 or 32 pixels take 4 bytes a row, 48 take 6 rounded up to 8. So the
// 16-pixel image is 40 + 1024 + 64 = 1128 bytes.
constexpr std::size_t kImage16Size = 40 + 16 * 16 * 4 + 16 * 4;
constexpr std::size_t kImage32Size = 40 + 32 * 32 * 4 + 32 * 4;
constexpr std::size_t kImage48Size = 40 + 48 * 48 * 4 + 48 * 8;

// Reads the whole test icon file; if it cannot be opened the vector is empty and the size check in
// the first test fails.
Bytes IconFile() {
  std::ifstream file(std::filesystem::path(TESSARINE_SOURCE_DIR) / "tests/platform/win32/resources/sizes.ico",
                     std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), {});
}

// The caller must keep offset + size within bytes; the first test checks the file's length before
// it slices.
Bytes Slice(const Bytes& bytes, std::size_t offset, std::size_t size) {
  return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
               bytes.begin() + static_cast<std::ptrdiff_t>(offset + size));
}

HMODULE Program() {
  return GetModuleHandleW(nullptr);
}

std::wstring ProgramPath() {
  // Zero-filled so the string is terminated even if GetModuleFileNameW writes nothing.
  wchar_t path[MAX_PATH * 4] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
  return path;
}

TEST(IconsTest, AnIconHoldsTheImagesOfItsResourceAndShowsTheSystemSize) {
  // Resource 1 is the program's own group icon, whose images the loop below matches byte for byte
  // against sizes.ico.
  const HICON icon = LoadIconW(Program(), MAKEINTRESOURCEW(1));
  ASSERT_NE(icon, nullptr);
  const auto details = standin::DescribeIcon(icon);
  ASSERT_TRUE(details);
  EXPECT_EQ(details->module, ProgramPath());
  // An integer resource id is reported as "#" followed by its number.
  EXPECT_EQ(details->resource, L"#1");
  // LoadIconW gives the system icon size, 32 by 32, whatever sizes the file holds;
  // TheSystemIconSizes checks those metrics.
  EXPECT_EQ(details->width, 32);
  EXPECT_EQ(details->height, 32);
  EXPECT_TRUE(details->shared);

  const Bytes file = IconFile();
  ASSERT_EQ(file.size(), kImagesStart + kImage16Size + kImage32Size + kImage48Size);
  ASSERT_EQ(details->images.size(), 3u);
  struct Expected {
    int size;
    std::size_t offset;
    std::size_t length;
  };
  const Expected expected[] = {{16, kImagesStart, kImage16Size},
                               {32, kImagesStart + kImage16Size, kImage32Size},
                               {48, kImagesStart + kImage16Size + kImage32Size, kImage48Size}};
  for (std::size_t index = 0; index < 3; ++index) {
    const standin::IconImage& image = details->images[index];
    EXPECT_EQ(image.width, expected[index].size);
    EXPECT_EQ(image.height, expected[index].size);
    // The first entry says nothing of its depth; its bitmap's own header does.
    EXPECT_EQ(image.bitCount, 32);
    EXPECT_EQ(image.bytes, Slice(file, expected[index].offset, expected[index].length)) << index;
  }
  // ImageFor picks the image of the asked size; for 64 by 64 no image is that big, and the
  // 48-pixel one comes back.
  EXPECT_EQ(details->ImageFor(32, 32).width, 32);
  EXPECT_EQ(details->ImageFor(16, 16).width, 16);
  EXPECT_EQ(details->ImageFor(64, 64).width, 48);
}

TEST(IconsTest, ASharedIconIsHandedOutAgainAndOutlivesDestroyIcon) {
  const HICON icon = LoadIconW(Program(), MAKEINTRESOURCEW(1));
  // A shared icon is one handle per module and resource, whether it is asked for with LoadIconW or
  // with LoadImageW and LR_SHARED.
  EXPECT_EQ(LoadIconW(Program(), MAKEINTRESOURCEW(1)), icon);
  EXPECT_EQ(LoadImageW(Program(), MAKEINTRESOURCEW(1), IMAGE_ICON, 32, 32, LR_SHARED), icon);
  // DestroyIcon reports success on a shared icon but leaves it alive, so it is still described and
  // is loaded again as the same handle.
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_TRUE(standin::DescribeIcon(icon));
  EXPECT_EQ(LoadIconW(Program(), MAKEINTRESOURCEW(1)), icon);
}

TEST(IconsTest, AnIconOfItsOwnIsMadeAtTheSizeAskedForAndDestroyed) {
  struct Case {
    int cx, cy;
    UINT flags;
    int width, height;
  };
  // A zero size takes the first image's size unless LR_DEFAULTSIZE asks for the system size; a
  // single zero, as in 20 by 0, takes the system size for that side only.
  for (const Case& test : {Case{0, 0, 0, 16, 16},  // the first image's size
                           Case{0, 0, LR_DEFAULTSIZE, 32, 32}, Case{16, 16, 0, 16, 16},
                           Case{48, 48, LR_DEFAULTCOLOR, 48, 48}, Case{20, 0, LR_DEFAULTSIZE, 20, 32}}) {
    const auto icon = static_cast<HICON>(
        LoadImageW(Program(), MAKEINTRESOURCEW(1), IMAGE_ICON, test.cx, test.cy, test.flags));
    ASSERT_NE(icon, nullptr);
    const auto details = standin::DescribeIcon(icon);
    ASSERT_TRUE(details);
    EXPECT_EQ(details->width, test.width) << test.cx;
    EXPECT_EQ(details->height, test.height) << test.cy;
    EXPECT_FALSE(details->shared);
    // Without LR_SHARED every load makes a new handle, which the check against icon shows.
    EXPECT_NE(LoadImageW(Program(), MAKEINTRESOURCEW(1), IMAGE_ICON, test.cx, test.cy, test.flags), icon);
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(standin::DescribeIcon(icon));
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(DestroyIcon(icon));
    // A second DestroyIcon on the same handle fails, and the error names a bad cursor handle.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_CURSOR_HANDLE));
  }
}

TEST(IconsTest, AnIconThatCannotBeMadeIsNullAndSaysWhy) {
  // The platform library serves below as a loaded module that yields no icon 1.
  const HMODULE library = GetModuleHandleW(L"libtsim_win32.so");
  ASSERT_NE(library, nullptr);
  struct Case {
    HMODULE module;
    LPCWSTR name;
    UINT type;
    DWORD error;
  };
  for (const Case& test : {Case{Program(), MAKEINTRESOURCEW(2), IMAGE_ICON, ERROR_RESOURCE_NAME_NOT_FOUND},
                           Case{Program(), L"BROKEN", IMAGE_ICON, ERROR_INVALID_DATA},
                           Case{library, MAKEINTRESOURCEW(1), IMAGE_ICON, ERROR_RESOURCE_DATA_NOT_FOUND},
                           // A null module asks for the system's icons, which are not here.
                           Case{nullptr, MAKEINTRESOURCEW(1), IMAGE_ICON, ERROR_RESOURCE_DATA_NOT_FOUND},
                           Case{Program(), MAKEINTRESOURCEW(1), 0 /* a bitmap */, ERROR_INVALID_PARAMETER}}) {
    SetLastError(ERROR_SUCCESS);
    // Each case must return null and leave its own error; clearing the error first keeps a stale
    // code from passing.
    EXPECT_EQ(LoadImageW(test.module, test.name, test.type, 0, 0, LR_DEFAULTSIZE), nullptr);
    EXPECT_EQ(GetLastError(), test.error);
  }
  // The text resources of the program are no icons.
  SetLastError(ERROR_SUCCESS);
  // Resource 7 is there, but not as a group icon, so its name is reported not found.
  EXPECT_EQ(LoadIconW(Program(), MAKEINTRESOURCEW(7)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_FALSE(DestroyIcon(nullptr));
}

TEST(IconsTest, AnIconFileIsReadOnlyWhenItsDirectoryFitsItsBytes) {
  // One 1 by 1 image of 4 bytes at offset 22.
  const Bytes good = {0, 0, 1, 0, 1, 0, 1, 1, 0, 0, 1, 0, 32, 0, 4, 0, 0, 0, 22, 0, 0, 0, 9, 8, 7, 6};
  // ReadIconFile parses an icon file from memory and returns its images, or nothing when the bytes
  // do not hold up.
  const auto read = standin::ReadIconFile(good.data(), good.size());
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 1u);
  EXPECT_EQ((*read)[0].width, 1);
  EXPECT_EQ((*read)[0].bitCount, 32);
  EXPECT_EQ((*read)[0].bytes, (Bytes{9, 8, 7, 6}));

  Bytes huge = good;
  huge[6] = 0;  // a width of 0 stands for 256
  huge[7] = 0;
  ASSERT_TRUE(standin::ReadIconFile(huge.data(), huge.size()));
  EXPECT_EQ((*standin::ReadIconFile(huge.data(), huge.size()))[0].width, 256);
  EXPECT_EQ((*standin::ReadIconFile(huge.data(), huge.size()))[0].height, 256);

  struct Case {
    const char* what;
    std::size_t at;
    unsigned char value;
    std::size_t keep;
  };
  for (const Case& test :
       {Case{"a cursor file", 2, 2, good.size()}, Case{"no images", 4, 0, good.size()},
        Case{"two images promised", 4, 2, good.size()}, Case{"an image past the end", 18, 23, good.size()},
        Case{"an empty image", 14, 0, good.size()}, Case{"cut in the image", 0, 0, 25},
        Case{"cut in the header", 0, 0, 5}}) {
    // Each case writes one byte over a copy of good and then cuts it to keep bytes; the two cut
    // cases write 0 over a 0, so only the length changes, ending inside the image data or inside
    // the header.
    Bytes bad = good;
    bad[test.at] = test.value;
    bad.resize(test.keep);
    EXPECT_FALSE(standin::ReadIconFile(bad.data(), bad.size())) << test.what;
  }
  // A null pointer with a length of 0 is refused rather than read.
  EXPECT_FALSE(standin::ReadIconFile(nullptr, 0));
}

TEST(IconsTest, AWindowKeepsABigAndASmallIcon) {
  test::Windows windows;
  const HWND window = windows.Make(L"Icons");
  // Plain distinct values are enough here, since the test only sets them and reads them back.
  const auto big = reinterpret_cast<HICON>(std::uintptr_t{0x5000});
  const auto small = reinterpret_cast<HICON>(std::uintptr_t{0x6000});
  const auto icon = [window](WPARAM kind) {
    return reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, kind, 0));
  };
  EXPECT_EQ(icon(ICON_BIG), nullptr);
  EXPECT_EQ(SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big)), 0);
  EXPECT_EQ(icon(ICON_BIG), big);
  EXPECT_EQ(icon(ICON_SMALL), nullptr);
  // Without a small icon of its own the window shows its big one.
  EXPECT_EQ(icon(ICON_SMALL2), big);
  EXPECT_EQ(SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small)), 0);
  EXPECT_EQ(icon(ICON_SMALL), small);
  EXPECT_EQ(icon(ICON_SMALL2), small);
  EXPECT_EQ(icon(ICON_BIG), big);
  // Setting one gives back the one it replaces.
  EXPECT_EQ(SendMessageW(window, WM_SETICON, ICON_BIG, 0), reinterpret_cast<LRESULT>(big));
  EXPECT_EQ(icon(ICON_BIG), nullptr);
  // An unknown kind such as 7 is ignored: setting returns 0, reading gives null and the small icon
  // stays as it was.
  EXPECT_EQ(SendMessageW(window, WM_SETICON, 7, reinterpret_cast<LPARAM>(big)), 0);
  EXPECT_EQ(icon(7), nullptr);
  EXPECT_EQ(icon(ICON_SMALL), small);
}

TEST(IconsTest, TheSystemIconSizes) {
  // The 32 here is the size that LoadIconW and LR_DEFAULTSIZE gave above.
  EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
  EXPECT_EQ(GetSystemMetrics(SM_CYICON), 32);
  EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), 16);
  EXPECT_EQ(GetSystemMetrics(SM_CYSMICON), 16);
}

}  // namespace

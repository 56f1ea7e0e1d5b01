/*
 * Tests SaveClipboardPicture, which takes a base path without an extension and writes the first
 * usable picture format on the clipboard to that path plus a matching extension. It returns the
 * written path, or an empty string. Each test places a fake data object on the OLE clipboard
 * through PutOnClipboard; the object lists its formats in the given order and hands out fresh
 * global memory on each GetData. The fixture gives every test its own folder under SimHome and
 * clears the transcript, so a test can check both the files left behind and the failures that were
 * logged.
 */
#include "addin/export/ClipboardPicture.h"

#include <gtest/gtest.h>
#include <ole2.h>
#include <standin/ComObject.h>
#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "standin/Transcript.h"
#include "support/FileSizeLimit.h"
#include "support/FreshSimHome.h"

namespace tessarine::test {
namespace {

// One format offered by the fake object; tymed lets a case offer a format through a medium other
// than global memory.
struct Offered {
  std::wstring name;  // registered name; empty for CF_DIB
  std::string bytes;
  DWORD tymed = TYMED_HGLOBAL;
};

// Maps an entry to its clipboard format number. Named entries are registered, so the same name
// yields the same number within the session; an empty name selects the fixed format noted above.
CLIPFORMAT FormatOf(const Offered& offered) {
  return offered.name.empty() ? CLIPFORMAT{8}
                              : static_cast<CLIPFORMAT>(RegisterClipboardFormatW(offered.name.c_str()));
}

// What a program puts on the clipboard: the formats in its order, each with its bytes.
class OfferedFormats final : public standin::ComObject<IDataObject, IEnumFORMATETC> {
 public:
  explicit OfferedFormats(std::vector<Offered> offered) : m_offered(std::move(offered)) {}

  // Finds the first entry with the requested format and copies its bytes into newly allocated
  // movable memory. Because pUnkForRelease is null, the caller owns the block and frees it when it
  // releases the medium. An entry offered through another medium answers DV_E_TYMED, which is how
  // the stream-only PNG is refused.
  STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override {
    for (const Offered& offered : m_offered) {
      if (FormatOf(offered) != format->cfFormat) continue;
      if (offered.tymed != TYMED_HGLOBAL) return DV_E_TYMED;
      HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, offered.bytes.size());
      // The copy is skipped for an empty entry, so an offered format can carry no bytes.
      if (!offered.bytes.empty()) std::memcpy(GlobalLock(block), offered.bytes.data(), offered.bytes.size());
      GlobalUnlock(block);
      medium->tymed = TYMED_HGLOBAL;
      medium->hGlobal = block;
      medium->pUnkForRelease = nullptr;
      return S_OK;
    }
    return DV_E_FORMATETC;
  }
  STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  STDMETHODIMP QueryGetData(FORMATETC*) override { return E_NOTIMPL; }
  STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
  STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  // The object is its own enumerator. Each call rewinds the shared cursor and hands out this
  // object with one more reference, so only one enumeration can be in progress at a time.
  STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC** formats) override {
    m_next = 0;
    AddRef();
    *formats = this;
    return S_OK;
  }
  STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
  STDMETHODIMP DUnadvise(DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

  // Gives at most one format per call, whatever count is asked for, and returns S_FALSE once every
  // entry has been handed out.
  STDMETHODIMP Next(ULONG, FORMATETC* format, ULONG* fetched) override {
    if (fetched != nullptr) *fetched = 0;
    if (m_next == m_offered.size()) return S_FALSE;
    const Offered& offered = m_offered[m_next++];
    *format = {FormatOf(offered), nullptr, DVASPECT_CONTENT, -1, offered.tymed};
    if (fetched != nullptr) *fetched = 1;
    return S_OK;
  }
  STDMETHODIMP Skip(ULONG) override { return E_NOTIMPL; }
  STDMETHODIMP Reset() override { return E_NOTIMPL; }
  STDMETHODIMP Clone(IEnumFORMATETC**) override { return E_NOTIMPL; }

 private:
  // Private, so the object goes away only through Release.
  ~OfferedFormats() = default;
  std::vector<Offered> m_offered;
  size_t m_next = 0;
};

// The clipboard owns the formats from here on.
HRESULT PutOnClipboard(std::vector<Offered> offered) {
  auto* formats = new OfferedFormats(std::move(offered));
  const HRESULT hr = OleSetClipboard(formats);
  // Drops the reference taken by new; the clipboard keeps its own until TearDown empties it.
  formats->Release();
  return hr;
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool TranscriptMentions(const std::wstring& text) {
  for (const std::wstring& line : standin::TranscriptLines())
    if (line.find(text) != std::wstring::npos) return true;
  return false;
}

class ClipboardPictureTest : public testing::Test {
 protected:
  void SetUp() override {
    // OLE must be initialised both for OleSetClipboard and for the code under test to read the
    // clipboard.
    OleInitialize(nullptr);
    standin::TranscriptClear();
    // Each test works in a folder named after itself, so one test's files never meet another
    // test's checks.
    m_folder = SimHome() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(m_folder);
  }
  void TearDown() override {
    // Empties the clipboard, releasing the fake object, before OLE shuts down.
    OleSetClipboard(nullptr);
    OleUninitialize();
  }
  // The picture's path without an extension; the save adds the extension of the format it picks.
  std::wstring Base() const { return (m_folder / "Budget_pic 3").wstring(); }
  std::filesystem::path m_folder;
};

TEST_F(ClipboardPictureTest, TheFirstKnownFormatWithBytesIsSavedWhole) {
  // The explicit length keeps the embedded zero byte, so the check also proves the whole buffer is
  // written and not just the bytes before the first zero.
  const std::string png("\x89PNG\r\n\x1a\n\0\x01", 10);
  const struct {
    const char* label;
    std::vector<Offered> offered;
    const char* extension;
    std::string bytes;
  } cases[] = {
      {"png first", {{L"PNG", png}, {L"JFIF", "\xFF\xD8jpeg"}}, ".png", png},
      {"bitmap skipped", {{L"", "BM..", TYMED_HGLOBAL}, {L"JFIF", "\xFF\xD8jpeg"}}, ".jpg", "\xFF\xD8jpeg"},
      {"name without case", {{L"gif", "GIF89a"}}, ".gif", "GIF89a"},
      {"empty data skipped", {{L"PNG", ""}, {L"GIF", "GIF89a"}}, ".gif", "GIF89a"},
      {"not global memory",
       {{L"PNG", png, TYMED_ISTREAM}, {L"JFIF", "\xFF\xD8jpeg"}},
       ".jpg",
       "\xFF\xD8jpeg"},
  };
  // The chosen format is the first one in clipboard order whose name is known (matched without
  // case), whose data is non-empty and which arrives in global memory. The DIB, the empty PNG and
  // the stream-only PNG are each passed over for the next entry. All cases share one base name, so
  // later cases overwrite earlier files.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_EQ(S_OK, PutOnClipboard(c.offered));
    const std::wstring saved = SaveClipboardPicture(Base());
    EXPECT_EQ(Base() + std::filesystem::path(c.extension).wstring(), saved);
    EXPECT_EQ(c.bytes, FileBytes(saved));
  }
}

TEST_F(ClipboardPictureTest, AnEarlierFileOfTheSameNameIsOverwritten) {
  // The older content is longer than the new, so an exact "new" shows the file is replaced rather
  // than written over in place.
  std::ofstream(m_folder / "Budget_pic 3.png") << "an older and longer picture";
  ASSERT_EQ(S_OK, PutOnClipboard({{L"PNG", "new"}}));
  EXPECT_EQ("new", FileBytes(SaveClipboardPicture(Base())));
}

TEST_F(ClipboardPictureTest, NoKnownFormatGivesNoFile) {
  // Neither a DIB nor an enhanced metafile is taken, so nothing is written and nothing is logged.
  ASSERT_EQ(S_OK, PutOnClipboard({{L"", "BM.."}, {L"EnhancedMetafile", "emf"}}));
  EXPECT_EQ(L"", SaveClipboardPicture(Base()));
  EXPECT_TRUE(std::filesystem::is_empty(m_folder));
  EXPECT_TRUE(standin::TranscriptLines().empty());
}

TEST_F(ClipboardPictureTest, AFileThatCannotBeWrittenIsReportedAndNotTakenForThePicture) {
  // A folder of the picture's name stands for a file that exists but cannot be rewritten.
  std::filesystem::create_directories(m_folder / "Budget_pic 3.png");
  ASSERT_EQ(S_OK, PutOnClipboard({{L"PNG", "png"}}));
  // A failed write gives an empty result rather than the path, and the log line carries the full
  // path.
  EXPECT_EQ(L"", SaveClipboardPicture(Base()));
  EXPECT_TRUE(TranscriptMentions(L"Failed to save the picture file: " + Base() + L".png. Error Code: "));

  standin::TranscriptClear();
  // With a GIF offered after the failing PNG, the save goes on to the GIF, returns its path, and
  // still logs the PNG failure.
  ASSERT_EQ(S_OK, PutOnClipboard({{L"PNG", "png"}, {L"GIF", "GIF89a"}}));
  EXPECT_EQ(Base() + L".gif", SaveClipboardPicture(Base()));
  EXPECT_TRUE(TranscriptMentions(L"Failed to save the picture file: "));
}

// A link standing at the picture's name, planted by anyone, is replaced by the picture: what it
// leads to is never written, created or cut off.
TEST_F(ClipboardPictureTest, ALinkAtThePictureNameIsReplacedNotWrittenThrough) {
  const std::filesystem::path outside = SimHome() / "outside";
  std::filesystem::create_directories(outside);
  std::ofstream(outside / "kept.txt") << "a file of the user's";
  const struct {
    const char* label;
    std::filesystem::path target;
    const char* targetBytes;  // what the target holds after the save; null when it is not there
  } cases[] = {
      {"to a file of the user's", outside / "kept.txt", "a file of the user's"},
      {"to a name not yet taken", outside / "made.txt", nullptr},
      {"to a device that is always full", "/dev/full", nullptr},
  };
  // Each case removes the last picture and plants a fresh link. It then checks that the picture
  // became a regular file holding the new bytes, that the target was left as it was or never
  // created, and that the folder holds only the picture with nothing beside it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::filesystem::path picture = m_folder / "Budget_pic 3.png";
    std::filesystem::remove(picture);
    std::filesystem::create_symlink(c.target, picture);
    ASSERT_EQ(S_OK, PutOnClipboard({{L"PNG", "png"}}));
    EXPECT_EQ(Base() + L".png", SaveClipboardPicture(Base()));
    EXPECT_FALSE(std::filesystem::is_symlink(picture));
    EXPECT_EQ("png", FileBytes(picture));
    if (c.targetBytes != nullptr) {
      EXPECT_EQ(c.targetBytes, FileBytes(c.target));
    } else if (c.target.parent_path() == outside) {
      EXPECT_FALSE(std::filesystem::exists(c.target));
    }
    EXPECT_EQ(std::vector<std::filesystem::path>{picture},
              std::vector<std::filesystem::path>(std::filesystem::directory_iterator(m_folder), {}));
  }
  // No case may log anything, since replacing a link is a normal save.
  EXPECT_TRUE(standin::TranscriptLines().empty());
}

// A save cut off part way, as on a full disk, is reported and keeps the earlier picture of that
// name whole, with nothing left beside it.
TEST_F(ClipboardPictureTest, AFailedSaveKeepsTheEarlierPicture) {
  const std::filesystem::path picture = m_folder / "Budget_pic 3.png";
  std::ofstream(picture) << "the earlier picture";
  // The 4096-byte picture is far past the 64 handed to FailsUnderFileSizeLimit, so the save is cut
  // off part way. The lambda is true only if the save returned empty and logged the failure with
  // the full path.
  ASSERT_EQ(S_OK, PutOnClipboard({{L"PNG", std::string(4096, 'p')}}));
  EXPECT_TRUE(FailsUnderFileSizeLimit(64, [&] {
    return SaveClipboardPicture(Base()).empty() &&
           TranscriptMentions(L"Failed to save the picture file: " + Base() + L".png. Error Code: ");
  }));
  // The earlier content survives and the folder holds nothing else, so the failed save neither
  // damaged the old file nor left a partial one behind.
  EXPECT_EQ("the earlier picture", FileBytes(picture));
  EXPECT_EQ(std::vector<std::filesystem::path>{picture},
            std::vector<std::filesystem::path>(std::filesystem::directory_iterator(m_folder), {}));
}

}  // namespace
}  // namespace tessarine::test

/*
 * Checks picture loading from a byte stream: small in-memory image headers are written into a
 * memory stream and handed to OleLoadPicture. The resulting picture's type and HIMETRIC size, its
 * failure codes, how many bytes it consumes and its dispatch properties are compared with fixed
 * expectations. Each test creates and releases its own streams and pictures.
 */
#include <gtest/gtest.h>
#include <olectl.h>

#include <string>
#include <vector>

namespace {

// Builds a bitmap header from a fixed 18-byte prefix followed by width and height as four bytes
// each, least significant first. Bitmap(48, 32) therefore ends with 48, 0, 0, 0, 32, 0, 0, 0, and
// a height of -96 is stored as its two's complement bytes A0 FF FF FF.
std::vector<BYTE> Bitmap(LONG width, LONG height) {
  std::vector<BYTE> bytes = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0};
  for (LONG value : {width, height})
    for (int shift = 0; shift < 32; shift += 8)
      bytes.push_back(static_cast<BYTE>(static_cast<DWORD>(value) >> shift));
  return bytes;
}

const std::vector<BYTE> kGif = {'G', 'I', 'F', '8', '9', 'a', 16, 0, 8, 0, 0x80, 0, 0};
const std::vector<BYTE> kJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J',  'F',  'I',  'F',  0,
                                 1,    1,    0,    0,    1,    0,    1,    0,    0,    0xFF, 0xC0,
                                 0x00, 0x11, 0x08, 0x00, 0x20, 0x00, 0x40, 0x03, 0x01, 0x22, 0x00};
const std::vector<BYTE> kIcon = {0, 0, 1, 0, 1, 0, 0, 48, 0, 0};
const std::vector<BYTE> kPng = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};

// Returns a memory stream holding bytes, rewound to the start because Write leaves the position at
// the end, where the loader would find nothing to read. The caller owns the returned reference and
// must Release it. EXPECT_EQ is used because gtest's fatal assertions need a void function.
IStream* StreamOf(const std::vector<BYTE>& bytes) {
  IStream* stream = nullptr;
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
  LARGE_INTEGER start;
  start.QuadPart = 0;
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  return stream;
}

// One load case: the bytes to load and the type and size the picture must report.
struct PictureCase {
  const char* name;
  std::vector<BYTE> bytes;
  SHORT type;
  LONG width;  // HIMETRIC at 96 pixels per inch
  LONG height;
};

TEST(ComPictureTest, ImageSizeAndTypeComeFromItsHeader) {
  // Sizes are pixels times 2540 divided by 96, rounded: 48 px gives 1270, 32 px gives 846.67 and
  // so 847, and 256 px gives 6773. The top-down case shows that a negative bitmap height is
  // reported by its magnitude.
  const PictureCase cases[] = {
      {"bitmap", Bitmap(48, 32), PICTYPE_BITMAP, 1270, 847},
      {"top-down bitmap", Bitmap(96, -96), PICTYPE_BITMAP, 2540, 2540},
      {"gif", kGif, PICTYPE_BITMAP, 423, 212},
      {"jpeg", kJpeg, PICTYPE_BITMAP, 1693, 847},
      {"icon of 256 by 48", kIcon, PICTYPE_ICON, 6773, 1270},
  };
  for (const PictureCase& c : cases) {
    IStream* stream = StreamOf(c.bytes);
    IPicture* picture = nullptr;
    // A size of 0 leaves the amount to read up to the loader. ASSERT stops this test because every
    // later call needs a picture.
    ASSERT_EQ(OleLoadPicture(stream, 0, FALSE, IID_IPicture, reinterpret_cast<void**>(&picture)), S_OK)
        << c.name;
    SHORT type = 0;
    LONG width = 0, height = 0;
    picture->get_Type(&type);
    picture->get_Width(&width);
    picture->get_Height(&height);
    EXPECT_EQ(type, c.type) << c.name;
    EXPECT_EQ(width, c.width) << c.name;
    EXPECT_EQ(height, c.height) << c.name;
    picture->Release();
    stream->Release();
  }
}

TEST(ComPictureTest, UnreadableImagesAreInvalidPictures) {
  // The cases are a PNG header, a zero-width bitmap, the first 22 JPEG bytes, a 3-byte bitmap
  // start and an empty stream; each must be refused with the same code.
  const std::vector<std::vector<BYTE>> unreadable = {
      kPng, Bitmap(0, 10), std::vector<BYTE>(kJpeg.begin(), kJpeg.begin() + 22), {'B', 'M', 0}, {}};
  for (const std::vector<BYTE>& bytes : unreadable) {
    IStream* stream = StreamOf(bytes);
    // Seeded with its own address, so the check below proves that the loader writes null on
    // failure rather than leaving the pointer alone.
    void* picture = &picture;
    EXPECT_EQ(OleLoadPicture(stream, 0, FALSE, IID_IPictureDisp, &picture), CTL_E_INVALIDPICTURE)
        << bytes.size();
    EXPECT_EQ(picture, nullptr);
    stream->Release();
  }
}

TEST(ComPictureTest, SizeLimitsWhatIsRead) {
  std::vector<BYTE> bytes = kGif;
  bytes.insert(bytes.end(), {'t', 'a', 'i', 'l'});
  IStream* stream = StreamOf(bytes);
  IPicture* picture = nullptr;
  // Passing the GIF's length as the size limits the load to those bytes, so the four appended
  // bytes are still ahead of the stream's position for the Read below.
  ASSERT_EQ(OleLoadPicture(stream, static_cast<LONG>(kGif.size()), FALSE, IID_IPicture,
                           reinterpret_cast<void**>(&picture)),
            S_OK);
  char rest[8];
  ULONG read = 0;
  stream->Read(rest, sizeof rest, &read);
  EXPECT_EQ(std::string(rest, read), "tail");

  IStream* saved = nullptr;
  CreateStreamOnHGlobal(nullptr, TRUE, &saved);
  LONG size = 0;
  // The saved size equals the GIF length, which shows that the tail never became part of the
  // picture.
  ASSERT_EQ(picture->SaveAsFile(saved, TRUE, &size), S_OK);
  EXPECT_EQ(size, static_cast<LONG>(kGif.size()));
  saved->Release();
  picture->Release();
  stream->Release();
}

TEST(ComPictureTest, DispatchFormGivesTheSameProperties) {
  IStream* stream = StreamOf(kGif);
  IPictureDisp* picture = nullptr;
  // The dispatch form must expose the same width as IPicture: 423 matches the GIF case in the
  // first test.
  ASSERT_EQ(OleLoadPicture(stream, 0, TRUE, IID_IPictureDisp, reinterpret_cast<void**>(&picture)), S_OK);
  LPOLESTR name = const_cast<LPOLESTR>(L"width");
  DISPID id = 0;
  ASSERT_EQ(picture->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK);
  EXPECT_EQ(id, DISPID_PICT_WIDTH);
  // No arguments, since a property get takes none.
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  VARIANT width;
  VariantInit(&width);
  ASSERT_EQ(picture->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &width, nullptr, nullptr), S_OK);
  EXPECT_EQ(width.vt, VT_I4);
  EXPECT_EQ(width.lVal, 423);
  // A put with no value is refused as member-not-found, so width cannot be set through this route.
  EXPECT_EQ(picture->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &none, nullptr, nullptr, nullptr),
            DISP_E_MEMBERNOTFOUND);
  IPicture* same = nullptr;
  // Both interfaces belong to one object, so querying back to IPicture succeeds.
  ASSERT_EQ(picture->QueryInterface(IID_IPicture, reinterpret_cast<void**>(&same)), S_OK);
  same->Release();
  picture->Release();
  stream->Release();
}

}  // namespace

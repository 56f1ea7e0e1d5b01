// Picture objects made by OleLoadPicture: the image's format and pixel size read from its header.
#include <olectl.h>
#include <standin/ComObject.h>
#include "standin/NoCase.h"

#include <algorithm>
#include <cwctype>
#include <optional>
#include <vector>

namespace {

// HIMETRIC units are hundredths of a millimetre, 2540 to the inch. Pixels are taken at a fixed 96
// per inch, so the sizes reported never depend on the display.
constexpr LONG kHimetricPerInch = 2540;
constexpr LONG kPixelsPerInch = 96;

// Holds the facts read from a header: type is a PICTYPE_ value, and width and height are in
// pixels. OleLoadPicture keeps only results where both sizes are positive.
struct ImageInfo {
  SHORT type;
  LONG width;  // pixels
  LONG height;
};

// These read little- and big-endian words. Callers must already have checked that bytes at..at+1
// (at..at+3 for Le32) exist, because vector indexing here does not check.
unsigned Le16(const std::vector<BYTE>& b, size_t at) {
  return b[at] | (b[at + 1] << 8);
}
unsigned Be16(const std::vector<BYTE>& b, size_t at) {
  return (b[at] << 8) | b[at + 1];
}
LONG Le32(const std::vector<BYTE>& b, size_t at) {
  return static_cast<LONG>(static_cast<DWORD>(b[at]) | (static_cast<DWORD>(b[at + 1]) << 8) |
                           (static_cast<DWORD>(b[at + 2]) << 16) | (static_cast<DWORD>(b[at + 3]) << 24));
}

// Width and height follow the 14-byte file header and the 4-byte info-header size, at offsets 18
// and 22. A negative height marks a top-down bitmap and is made positive. The smallest LONG is
// refused because its negation does not fit.
std::optional<ImageInfo> ReadBitmap(const std::vector<BYTE>& b) {
  if (b.size() < 26) return std::nullopt;
  const LONG width = Le32(b, 18);
  const LONG height = Le32(b, 22);
  if (width <= 0 || height == 0 || height == LONG(0x80000000)) return std::nullopt;
  return ImageInfo{PICTYPE_BITMAP, width, height < 0 ? -height : height};
}

std::optional<ImageInfo> ReadGif(const std::vector<BYTE>& b) {
  if (b.size() < 10) return std::nullopt;
  // The logical screen size sits little-endian at offsets 6 and 8, right after the six-byte
  // signature. A zero size passes here and is refused later by OleLoadPicture.
  return ImageInfo{PICTYPE_BITMAP, static_cast<LONG>(Le16(b, 6)), static_cast<LONG>(Le16(b, 8))};
}

// Walks the JPEG markers to the first start-of-frame.
std::optional<ImageInfo> ReadJpeg(const std::vector<BYTE>& b) {
  // Starts past the two-byte start-of-image marker. Each segment is 0xFF, a marker byte, then a
  // big-endian length that counts itself, so the next segment begins 2 + length bytes further on.
  size_t at = 2;
  while (at + 4 <= b.size()) {
    if (b[at] != 0xFF) return std::nullopt;
    const BYTE marker = b[at + 1];
    // Extra 0xFF bytes are fill before a marker and are skipped one at a time.
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    const size_t length = Be16(b, at + 2);
    // C4, C8 and CC fall inside C0–CF but are Huffman tables, a reserved marker and arithmetic
    // conditioning, not frames, so they are stepped over like any other segment.
    const bool startOfFrame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      if (at + 9 > b.size()) return std::nullopt;
      // A frame header holds precision at at+4, height at at+5 and width at at+7, which is why the
      // bound above is at + 9.
      return ImageInfo{PICTYPE_BITMAP, static_cast<LONG>(Be16(b, at + 7)),
                       static_cast<LONG>(Be16(b, at + 5))};
    }
    // A length below 2 would not move past the marker, so it ends the walk instead of looping
    // forever.
    if (length < 2) return std::nullopt;
    at += 2 + length;
  }
  return std::nullopt;
}

std::optional<ImageInfo> ReadIcon(const std::vector<BYTE>& b) {
  if (b.size() < 8 || Le16(b, 4) == 0) return std::nullopt;
  // Reads the first directory entry after the six-byte header; a width or height byte of 0 means
  // 256. The count at offset 4 must be nonzero for that entry to exist.
  return ImageInfo{PICTYPE_ICON, b[6] == 0 ? 256 : b[6], b[7] == 0 ? 256 : b[7]};
}

// The format is chosen by signature alone. Anything else gives nullopt, including cursor files,
// whose type word is 2 rather than 1.
std::optional<ImageInfo> ReadImage(const std::vector<BYTE>& b) {
  if (b.size() >= 2 && b[0] == 'B' && b[1] == 'M') return ReadBitmap(b);
  if (b.size() >= 6 && b[0] == 'G' && b[1] == 'I' && b[2] == 'F' && b[3] == '8' &&
      (b[4] == '7' || b[4] == '9') && b[5] == 'a')
    return ReadGif(b);
  if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return ReadJpeg(b);
  if (b.size() >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 1 && b[3] == 0) return ReadIcon(b);
  return std::nullopt;
}

LONG ToHimetric(LONG pixels) {
  // Rounds to nearest by adding half the divisor: 100 pixels gives (254000 + 48) / 96 = 2646.
  return (pixels * kHimetricPerInch + kPixelsPerInch / 2) / kPixelsPerInch;
}

struct Property {
  const wchar_t* name;
  DISPID id;
};
// Lists the names GetIDsOfNames accepts, compared without regard to case, and the DISPIDs that
// Invoke answers.
constexpr Property kProperties[] = {
    {L"Type", DISPID_PICT_TYPE},
    {L"Width", DISPID_PICT_WIDTH},
    {L"Height", DISPID_PICT_HEIGHT},
};

bool SameNameNoCase(const wchar_t* a, const wchar_t* b) {
  return standin::EqualNoCase(a, b);
}

class Picture final : public standin::ComObject<IPicture, IPictureDisp> {
 public:
  // Keeps the loaded bytes unchanged so that SaveAsFile can write back exactly what was read.
  Picture(const ImageInfo& info, std::vector<BYTE> bytes) : m_info(info), m_bytes(std::move(bytes)) {}

  STDMETHODIMP get_Type(SHORT* pType) override {
    if (pType == nullptr) return E_POINTER;
    *pType = m_info.type;
    return S_OK;
  }
  STDMETHODIMP get_Width(OLE_XSIZE_HIMETRIC* pWidth) override {
    if (pWidth == nullptr) return E_POINTER;
    *pWidth = ToHimetric(m_info.width);
    return S_OK;
  }
  STDMETHODIMP get_Height(OLE_YSIZE_HIMETRIC* pHeight) override {
    if (pHeight == nullptr) return E_POINTER;
    *pHeight = ToHimetric(m_info.height);
    return S_OK;
  }
  STDMETHODIMP SaveAsFile(LPSTREAM pStream, BOOL, LONG* pCbSize) override {
    if (pStream == nullptr) return E_POINTER;
    ULONG written = 0;
    // The fAsIs flag is ignored and the stored bytes are always written whole. The size reported
    // is what the stream says it wrote, even when the write fails.
    const HRESULT hr = pStream->Write(m_bytes.data(), static_cast<ULONG>(m_bytes.size()), &written);
    if (pCbSize != nullptr) *pCbSize = static_cast<LONG>(written);
    return hr;
  }

  // No type information is offered, so late-bound callers must go through GetIDsOfNames and
  // Invoke.
  STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override {
    if (pctinfo == nullptr) return E_INVALIDARG;
    *pctinfo = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override {
    if (ppTInfo != nullptr) *ppTInfo = nullptr;
    return DISP_E_BADINDEX;
  }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgDispId) override {
    if (rgszNames == nullptr || rgDispId == nullptr || cNames == 0) return E_INVALIDARG;
    for (UINT i = 0; i < cNames; ++i) rgDispId[i] = DISPID_UNKNOWN;
    // Only the first name is looked up. Any further names, which are argument names, stay
    // DISPID_UNKNOWN and make the call return DISP_E_UNKNOWNNAME even though rgDispId[0] was
    // filled.
    for (const Property& property : kProperties)
      if (SameNameNoCase(property.name, rgszNames[0])) rgDispId[0] = property.id;
    return rgDispId[0] == DISPID_UNKNOWN || cNames > 1 ? DISP_E_UNKNOWNNAME : S_OK;
  }
  STDMETHODIMP Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags, DISPPARAMS* pDispParams,
                      VARIANT* pVarResult, EXCEPINFO*, UINT*) override {
    if (pDispParams == nullptr) return E_INVALIDARG;
    // Only argument-free property reads are served; method calls and property puts are refused.
    if ((wFlags & DISPATCH_PROPERTYGET) == 0) return DISP_E_MEMBERNOTFOUND;
    if (pDispParams->cArgs != 0) return DISP_E_BADPARAMCOUNT;
    VARIANT value;
    VariantInit(&value);
    switch (dispIdMember) {
      case DISPID_PICT_TYPE:
        value.vt = VT_I2;
        value.iVal = m_info.type;
        break;
      case DISPID_PICT_WIDTH:
        value.vt = VT_I4;
        value.lVal = ToHimetric(m_info.width);
        break;
      case DISPID_PICT_HEIGHT:
        value.vt = VT_I4;
        value.lVal = ToHimetric(m_info.height);
        break;
      default:
        return DISP_E_MEMBERNOTFOUND;
    }
    // These integer variants own nothing, so plain assignment stands in for VariantCopy.
    if (pVarResult != nullptr) *pVarResult = value;
    return S_OK;
  }

 private:
  // Answers IID_IDispatch with the IPictureDisp base.
  void* OtherInterface(REFIID riid) override {
    return riid == IID_IDispatch ? static_cast<IPictureDisp*>(this) : nullptr;
  }
  // The destructor is private so the object can only be destroyed through Release.
  ~Picture() = default;

  ImageInfo m_info;
  std::vector<BYTE> m_bytes;
};

}  // namespace

extern "C" HRESULT OleLoadPicture(LPSTREAM lpstream, LONG lSize, BOOL, REFIID riid, LPVOID* lplpvObj) {
  if (lplpvObj == nullptr) return E_POINTER;
  *lplpvObj = nullptr;
  if (lpstream == nullptr || lSize < 0) return E_INVALIDARG;
  std::vector<BYTE> bytes;
  BYTE chunk[4096];
  for (;;) {
    // With lSize 0 the stream is read to its end. Otherwise at most lSize bytes are read: 5000 is
    // read as 4096, then 904, after which wanted is 0 and the loop stops.
    const ULONG wanted =
        lSize == 0 ? sizeof chunk : static_cast<ULONG>(std::min<size_t>(sizeof chunk, lSize - bytes.size()));
    if (wanted == 0) break;
    ULONG read = 0;
    const HRESULT hr = lpstream->Read(chunk, wanted, &read);
    if (FAILED(hr)) return hr;
    // A short stream just ends the read; the header parsers decide whether enough bytes arrived.
    if (read == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + read);
  }
  const std::optional<ImageInfo> info = ReadImage(bytes);
  if (!info || info->width <= 0 || info->height <= 0) return CTL_E_INVALIDPICTURE;
  auto* picture = new Picture(*info, std::move(bytes));
  const HRESULT hr = static_cast<IPicture*>(picture)->QueryInterface(riid, lplpvObj);
  // This drops the reference held since creation, leaving the reference that QueryInterface handed
  // to the caller.
  static_cast<IPicture*>(picture)->Release();
  return hr;
}

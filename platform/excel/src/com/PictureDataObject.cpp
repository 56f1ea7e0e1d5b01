/*
 * Builds the clipboard formats for a shape's picture and serves them through a read-only data
 * object. PictureFormats turns a shape into pairs of a registered format and its bytes: a chart or
 * metafile is drawn as PNG at the shape's pixel size, and a PNG, JPEG or GIF keeps its own bytes.
 * The data object hands a fresh copy of those bytes to each GetData request, and lists the formats
 * through a separate enumerator that holds its own copy of the format ids.
 */
#include "com/PictureDataObject.h"

#include <excelsim/ChartImage.h>
#include <excelsim/MetafileImage.h>
#include <ole2.h>
#include <standin/ComObject.h>
#include <windows.h>

#include <cstring>

namespace excelcom {
namespace {

using Formats = std::vector<std::pair<CLIPFORMAT, std::vector<std::uint8_t>>>;

// Every offered format uses global memory, content aspect, no target device and the whole content
// (lindex -1).
FORMATETC FormatOf(CLIPFORMAT format) {
  return {format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

class FormatEnumerator : public standin::ComObject<IEnumFORMATETC> {
 public:
  FormatEnumerator(std::vector<CLIPFORMAT> formats, size_t next)
      : m_formats(std::move(formats)), m_next(next) {}

  // A null fetched pointer is accepted only when a single item is asked for. S_FALSE means fewer
  // items than requested were left.
  STDMETHODIMP Next(ULONG count, FORMATETC* formats, ULONG* fetched) override {
    if (!formats || (count > 1 && !fetched)) return E_INVALIDARG;
    ULONG n = 0;
    while (n < count && m_next < m_formats.size()) formats[n++] = FormatOf(m_formats[m_next++]);
    if (fetched) *fetched = n;
    return n == count ? S_OK : S_FALSE;
  }
  STDMETHODIMP Skip(ULONG count) override {
    // Skipping past the end leaves the enumerator at the end and returns S_FALSE.
    m_next = std::min(m_formats.size(), m_next + count);
    return m_next < m_formats.size() ? S_OK : S_FALSE;
  }
  STDMETHODIMP Reset() override {
    m_next = 0;
    return S_OK;
  }
  // The copy starts at this enumerator's current position.
  STDMETHODIMP Clone(IEnumFORMATETC** copy) override {
    if (!copy) return E_POINTER;
    *copy = new FormatEnumerator(m_formats, m_next);
    return S_OK;
  }

 private:
  virtual ~FormatEnumerator() = default;
  std::vector<CLIPFORMAT> m_formats;
  size_t m_next;
};

class PictureDataObject : public standin::ComObject<IDataObject> {
 public:
  explicit PictureDataObject(Formats formats) : m_formats(std::move(formats)) {}

  // Each call allocates new moveable global memory and copies the bytes into it. Because
  // pUnkForRelease is null, the receiver frees the memory when it releases the medium.
  STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (!format || !medium) return E_INVALIDARG;
    const auto* bytes = Find(*format);
    if (!bytes) return DV_E_FORMATETC;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes->size());
    if (!memory) return E_OUTOFMEMORY;
    std::memcpy(GlobalLock(memory), bytes->data(), bytes->size());
    GlobalUnlock(memory);
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = memory;
    medium->pUnkForRelease = nullptr;
    return S_OK;
  }
  STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  STDMETHODIMP QueryGetData(FORMATETC* format) override {
    if (!format) return E_INVALIDARG;
    return Find(*format) ? S_OK : DV_E_FORMATETC;
  }
  STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    if (out) out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
  }
  STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  // Only the formats offered for reading are listed. Setting data is not supported.
  STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator) override {
    if (!enumerator) return E_POINTER;
    *enumerator = nullptr;
    if (direction != DATADIR_GET) return E_NOTIMPL;
    std::vector<CLIPFORMAT> formats;
    for (const auto& [format, bytes] : m_formats) formats.push_back(format);
    *enumerator = new FormatEnumerator(std::move(formats), 0);
    return S_OK;
  }
  STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
  STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

 private:
  virtual ~PictureDataObject() = default;
  // Matches on the format id alone, and only when the request accepts global memory.
  const std::vector<std::uint8_t>* Find(const FORMATETC& format) const {
    if (!(format.tymed & TYMED_HGLOBAL)) return nullptr;
    for (const auto& [id, bytes] : m_formats)
      if (id == format.cfFormat) return &bytes;
    return nullptr;
  }
  Formats m_formats;
};

// A size in points on the screen, at 96 pixels an inch; at least one pixel.
long Pixels(double points) {
  // Converts points to pixels at 96 per inch and rounds: 72 points gives 96.5, which becomes 96.
  // Results are capped at 1e6 and never fall below 1.
  const double pixels = points * 96 / 72 + 0.5;
  return pixels >= 1 ? static_cast<long>(std::min(pixels, 1e6)) : 1;
}

// Registering the same name again returns the same id, so the format can be looked up on every
// call.
CLIPFORMAT Png() {
  return static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"PNG"));
}

}  // namespace

// Chart shapes are always drawn, whatever their image bytes.
Formats PictureFormats(const excelsim::Shape& shape, excelsim::MetafileTime& time) {
  if (shape.type == excelsim::msoChart)
    return {{Png(), excelsim::RenderChartPng(shape.chart, Pixels(shape.width), Pixels(shape.height))}};
  if (shape.imageBytes.empty()) return {};
  // The shared time budget is passed to the metafile drawing. An empty drawing, from a damaged
  // metafile or a spent budget, means no formats at all.
  if (shape.imageType == L"emf" || shape.imageType == L"wmf") {
    // Excel hands out a metafile as it draws it, never as the metafile's own bytes.
    std::vector<std::uint8_t> png = excelsim::RenderMetafilePng(
        shape.imageBytes,
        shape.imageType == L"emf" ? excelsim::MetafileKind::kEmf : excelsim::MetafileKind::kWmf,
        Pixels(shape.width), Pixels(shape.height), time);
    if (png.empty()) return {};
    return {{Png(), std::move(png)}};
  }
  // Any other image type, such as a PICT, gives no formats.
  const wchar_t* name = shape.imageType == L"png"                                 ? L"PNG"
                        : shape.imageType == L"jpeg" || shape.imageType == L"jpg" ? L"JFIF"
                        : shape.imageType == L"gif"                               ? L"GIF"
                                                                                  : nullptr;
  if (!name) return {};
  return {{static_cast<CLIPFORMAT>(RegisterClipboardFormatW(name)), shape.imageBytes}};
}

IDataObject* NewPictureDataObject(Formats formats) {
  return new PictureDataObject(std::move(formats));
}

}  // namespace excelcom

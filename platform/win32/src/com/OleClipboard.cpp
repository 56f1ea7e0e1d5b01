// The OLE clipboard of the process: the data object put there, or the global-memory formats of
// one that was flushed, read back through data objects.
#include <ole2.h>
#include <standin/ComObject.h>

#include <cstring>
#include <mutex>
#include <vector>

#include "com/Apartment.h"

using standin::com::IsThreadInitialized;

namespace {

// Walks its own copy of the formats; m_next is the index of the next format to hand out.
class FormatEnumerator final : public standin::ComObject<IEnumFORMATETC> {
 public:
  FormatEnumerator(std::vector<FORMATETC> formats, size_t next)
      : m_formats(std::move(formats)), m_next(next) {}

  STDMETHODIMP Next(ULONG celt, FORMATETC* rgelt, ULONG* pceltFetched) override {
    // pceltFetched may be null only when asking for at most one element.
    if (rgelt == nullptr || (celt > 1 && pceltFetched == nullptr)) return E_INVALIDARG;
    ULONG fetched = 0;
    while (fetched < celt && m_next < m_formats.size()) rgelt[fetched++] = m_formats[m_next++];
    if (pceltFetched != nullptr) *pceltFetched = fetched;
    // Returns S_FALSE when fewer than celt formats remain: asking for 3 with 2 left fetches 2 and
    // returns S_FALSE.
    return fetched == celt ? S_OK : S_FALSE;
  }
  STDMETHODIMP Skip(ULONG celt) override {
    const size_t left = m_formats.size() - m_next;
    // Skipping past the end stops at the end and returns S_FALSE.
    m_next += celt < left ? celt : left;
    return celt <= left ? S_OK : S_FALSE;
  }
  STDMETHODIMP Reset() override {
    m_next = 0;
    return S_OK;
  }
  STDMETHODIMP Clone(IEnumFORMATETC** ppenum) override {
    if (ppenum == nullptr) return E_INVALIDARG;
    *ppenum = new FormatEnumerator(m_formats, m_next);
    return S_OK;
  }

 private:
  ~FormatEnumerator() = default;

  std::vector<FORMATETC> m_formats;
  size_t m_next;
};

// Formats held as bytes, handed out as global memory.
class RenderedData final : public standin::ComObject<IDataObject> {
 public:
  // One clipboard format together with its own copy of the data bytes.
  struct Format {
    CLIPFORMAT cf;
    std::vector<BYTE> bytes;
  };
  explicit RenderedData(std::vector<Format> formats) : m_formats(std::move(formats)) {}

  STDMETHODIMP GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) override {
    if (pformatetcIn == nullptr || pmedium == nullptr) return E_INVALIDARG;
    const Format* format = nullptr;
    const HRESULT hr = Find(*pformatetcIn, format);
    if (FAILED(hr)) return hr;
    // Each GetData call returns a fresh block holding a copy with pUnkForRelease null, so the
    // receiver owns the block and frees it, for example through ReleaseStgMedium.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, format->bytes.size());
    if (block == nullptr) return E_OUTOFMEMORY;
    // A zero-length format skips the copy but still returns an allocated, empty block.
    if (!format->bytes.empty()) std::memcpy(GlobalLock(block), format->bytes.data(), format->bytes.size());
    GlobalUnlock(block);
    *pmedium = STGMEDIUM{};
    pmedium->tymed = TYMED_HGLOBAL;
    pmedium->hGlobal = block;
    return S_OK;
  }
  STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  STDMETHODIMP QueryGetData(FORMATETC* pformatetc) override {
    if (pformatetc == nullptr) return E_INVALIDARG;
    const Format* format = nullptr;
    return Find(*pformatetc, format);
  }
  STDMETHODIMP GetCanonicalFormatEtc(FORMATETC* pformatectIn, FORMATETC* pformatetcOut) override {
    if (pformatectIn == nullptr || pformatetcOut == nullptr) return E_INVALIDARG;
    *pformatetcOut = *pformatectIn;
    // ptd is cleared so the output never refers to a target device.
    pformatetcOut->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
  }
  STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc) override {
    if (ppenumFormatEtc == nullptr) return E_INVALIDARG;
    *ppenumFormatEtc = nullptr;
    if (dwDirection != DATADIR_GET) return E_NOTIMPL;
    std::vector<FORMATETC> formats;
    // Every held format is advertised as content in global memory, with lindex -1.
    for (const Format& format : m_formats)
      formats.push_back({format.cf, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL});
    *ppenumFormatEtc = new FormatEnumerator(std::move(formats), 0);
    return S_OK;
  }
  STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
  STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

 private:
  ~RenderedData() = default;

  // The first entry with the wanted format decides the answer. A request that does not allow
  // TYMED_HGLOBAL gets DV_E_TYMED, and an aspect other than content gets DV_E_FORMATETC. An
  // unknown format also gives DV_E_FORMATETC.
  HRESULT Find(const FORMATETC& wanted, const Format*& found) const {
    for (const Format& format : m_formats) {
      if (format.cf != wanted.cfFormat) continue;
      if ((wanted.tymed & TYMED_HGLOBAL) == 0) return DV_E_TYMED;
      if (wanted.dwAspect != DVASPECT_CONTENT) return DV_E_FORMATETC;
      found = &format;
      return S_OK;
    }
    return DV_E_FORMATETC;
  }

  std::vector<Format> m_formats;
};

// The global-memory formats of a data object, copied.
std::vector<RenderedData::Format> Render(IDataObject* source) {
  std::vector<RenderedData::Format> formats;
  IEnumFORMATETC* enumerator = nullptr;
  if (FAILED(source->EnumFormatEtc(DATADIR_GET, &enumerator)) || enumerator == nullptr) return formats;
  FORMATETC format;
  while (enumerator->Next(1, &format, nullptr) == S_OK) {
    if ((format.tymed & TYMED_HGLOBAL) == 0) continue;
    // The request is narrowed to TYMED_HGLOBAL, so the source cannot answer with another medium.
    format.tymed = TYMED_HGLOBAL;
    STGMEDIUM medium{};
    if (FAILED(source->GetData(&format, &medium))) continue;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal != nullptr) {
      const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(medium.hGlobal));
      formats.push_back({format.cfFormat, std::vector<BYTE>(bytes, bytes + GlobalSize(medium.hGlobal))});
      GlobalUnlock(medium.hGlobal);
    }
    ReleaseStgMedium(&medium);
  }
  enumerator->Release();
  return formats;
}

struct Clipboard {
  std::mutex lock;
  IDataObject* content = nullptr;  // the data object put there, or the rendered one
  // True once OleFlushClipboard has replaced the object with a RenderedData copy. From then on
  // OleIsCurrentClipboard answers S_FALSE for every object.
  bool rendered = false;
};

Clipboard& TheClipboard() {
  static Clipboard* clipboard = new Clipboard();  // outlives every static object that may release into it
  return *clipboard;
}

// Puts `content` on the clipboard and releases what was there.
void Replace(IDataObject* content, bool rendered) {
  IDataObject* previous = nullptr;
  {
    Clipboard& clipboard = TheClipboard();
    std::lock_guard<std::mutex> guard(clipboard.lock);
    previous = clipboard.content;
    clipboard.content = content;
    clipboard.rendered = rendered;
  }
  // The old object is released after the lock is dropped, so a Release that calls back into the
  // clipboard does not block on the non-recursive mutex.
  if (previous != nullptr) previous->Release();
}

}  // namespace

extern "C" HRESULT OleInitialize(LPVOID pvReserved) {
  // OLE initialisation here is COM initialisation with a single-threaded apartment, and
  // OleUninitialize undoes it with CoUninitialize.
  return CoInitializeEx(pvReserved, COINIT_APARTMENTTHREADED);
}

extern "C" void OleUninitialize() {
  CoUninitialize();
}

extern "C" HRESULT OleSetClipboard(LPDATAOBJECT pDataObj) {
  if (!IsThreadInitialized()) return CO_E_NOTINITIALIZED;
  // The clipboard keeps its own reference, which Replace later releases. A null object empties the
  // clipboard.
  if (pDataObj != nullptr) pDataObj->AddRef();
  Replace(pDataObj, false);
  return S_OK;
}

extern "C" HRESULT OleGetClipboard(LPDATAOBJECT* ppDataObj) {
  if (ppDataObj == nullptr) return E_INVALIDARG;
  *ppDataObj = nullptr;
  if (!IsThreadInitialized()) return CO_E_NOTINITIALIZED;
  Clipboard& clipboard = TheClipboard();
  std::lock_guard<std::mutex> guard(clipboard.lock);
  // The AddRef happens under the lock, so another thread cannot release the object between the
  // read and the AddRef.
  if (clipboard.content != nullptr) {
    clipboard.content->AddRef();
    *ppDataObj = clipboard.content;
  } else {
    *ppDataObj = new RenderedData({});
  }
  return S_OK;
}

extern "C" HRESULT OleFlushClipboard() {
  if (!IsThreadInitialized()) return CO_E_NOTINITIALIZED;
  IDataObject* source = nullptr;
  {
    Clipboard& clipboard = TheClipboard();
    std::lock_guard<std::mutex> guard(clipboard.lock);
    // An empty clipboard or one already flushed is left as it is, so a second flush never renders
    // a copy of a copy.
    if (clipboard.content == nullptr || clipboard.rendered) return S_OK;
    source = clipboard.content;
    // The extra reference keeps the source alive while Render calls into it outside the lock.
    source->AddRef();
  }
  auto* rendered = new RenderedData(Render(source));
  source->Release();
  // Replace drops the clipboard's own reference to the source, and the rendered copy takes its
  // place.
  Replace(rendered, true);
  return S_OK;
}

extern "C" HRESULT OleIsCurrentClipboard(LPDATAOBJECT pDataObj) {
  if (pDataObj == nullptr) return S_FALSE;
  Clipboard& clipboard = TheClipboard();
  std::lock_guard<std::mutex> guard(clipboard.lock);
  // Only the exact pointer placed by OleSetClipboard counts as current, and only until a flush.
  return !clipboard.rendered && clipboard.content == pDataObj ? S_OK : S_FALSE;
}

extern "C" void ReleaseStgMedium(LPSTGMEDIUM pmedium) {
  if (pmedium == nullptr) return;
  // Global memory and file names are freed only when pUnkForRelease is null, and a stream is
  // always released. When pUnkForRelease is set, that object is released as well.
  const bool owned = pmedium->pUnkForRelease == nullptr;
  switch (pmedium->tymed) {
    case TYMED_HGLOBAL:
      if (owned) GlobalFree(pmedium->hGlobal);
      break;
    case TYMED_ISTREAM:
      if (pmedium->pstm != nullptr) pmedium->pstm->Release();
      break;
    case TYMED_FILE:
      if (owned) CoTaskMemFree(pmedium->lpszFileName);
      break;
    default:
      break;
  }
  // The medium is zeroed afterwards, so a second call finds TYMED_NULL and does nothing.
  if (!owned) pmedium->pUnkForRelease->Release();
  *pmedium = STGMEDIUM{};
}

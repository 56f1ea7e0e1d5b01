// IStream over a global memory block. Clones share the block and have their own position.
#include <objbase.h>
#include <standin/ComObject.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The block under one or more streams.
struct Storage {
  HGLOBAL block;
  // The logical stream length, which can be smaller than GlobalSize(block). Shrinking lowers only
  // this value, and the bytes past it stay allocated.
  ULONGLONG size;
  // Set from fDeleteOnRelease. When it is set, the block is freed as the Storage is destroyed,
  // which happens with the last stream that shares it.
  bool freeBlock;
  Storage(HGLOBAL hGlobal, ULONGLONG initialSize, bool deleteOnRelease)
      : block(hGlobal), size(initialSize), freeBlock(deleteOnRelease) {}
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;
  ~Storage() {
    if (freeBlock) GlobalFree(block);
  }

  HRESULT Resize(ULONGLONG newSize) {
    // Sizes above 0x7FFFFFFF fail with STG_E_MEDIUMFULL before any allocation is tried.
    if (newSize > 0x7FFFFFFF) return STG_E_MEDIUMFULL;
    // The block grows only when the new size exceeds its capacity. GMEM_ZEROINIT zeros the bytes
    // past the old capacity.
    if (newSize > GlobalSize(block)) {
      HGLOBAL grown = GlobalReAlloc(block, static_cast<SIZE_T>(newSize), GMEM_MOVEABLE | GMEM_ZEROINIT);
      if (grown == nullptr) return STG_E_MEDIUMFULL;
      // GlobalReAlloc may move the block, so streams fetch the address through Bytes() on each
      // access instead of keeping it.
      block = grown;
    }
    size = newSize;
    return S_OK;
  }
  BYTE* Bytes() const { return static_cast<BYTE*>(block); }
};

class MemoryStream final : public standin::ComObject<IStream> {
 public:
  MemoryStream(std::shared_ptr<Storage> storage, ULONGLONG position)
      : m_storage(std::move(storage)), m_position(position) {}

  STDMETHODIMP Read(void* pv, ULONG cb, ULONG* pcbRead) override {
    if (pv == nullptr) return STG_E_INVALIDPOINTER;
    // Reading at or past the end yields zero bytes with S_OK. Otherwise the count is capped at
    // what remains: asking for 10 bytes at position 8 of a 12-byte stream reads 2.
    const ULONGLONG available = m_position < m_storage->size ? m_storage->size - m_position : 0;
    const ULONG count = static_cast<ULONG>(std::min<ULONGLONG>(cb, available));
    if (count != 0) std::memcpy(pv, m_storage->Bytes() + m_position, count);
    m_position += count;
    if (pcbRead != nullptr) *pcbRead = count;
    return S_OK;
  }

  STDMETHODIMP Write(const void* pv, ULONG cb, ULONG* pcbWritten) override {
    if (pcbWritten != nullptr) *pcbWritten = 0;
    if (pv == nullptr) return STG_E_INVALIDPOINTER;
    // Writing past the end first grows the stream to end. A failed resize leaves the position and
    // contents unchanged and reports 0 bytes written.
    const ULONGLONG end = m_position + cb;
    if (end > m_storage->size) {
      const HRESULT hr = m_storage->Resize(end);
      if (FAILED(hr)) return hr;
    }
    if (cb != 0) std::memcpy(m_storage->Bytes() + m_position, pv, cb);
    m_position = end;
    if (pcbWritten != nullptr) *pcbWritten = cb;
    return S_OK;
  }

  STDMETHODIMP Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) override {
    LONGLONG base;
    switch (dwOrigin) {
      case STREAM_SEEK_SET:
        base = 0;
        break;
      case STREAM_SEEK_CUR:
        base = static_cast<LONGLONG>(m_position);
        break;
      case STREAM_SEEK_END:
        base = static_cast<LONGLONG>(m_storage->size);
        break;
      default:
        return STG_E_INVALIDFUNCTION;
    }
    const LONGLONG target = base + dlibMove.QuadPart;
    // Seeking before the start fails and leaves the position unchanged. Seeking past the end is
    // allowed, and a later Write there grows the stream.
    if (target < 0) return STG_E_INVALIDFUNCTION;
    m_position = static_cast<ULONGLONG>(target);
    if (plibNewPosition != nullptr) plibNewPosition->QuadPart = m_position;
    return S_OK;
  }

  // Changes the size shared by every clone; the positions of the clones are not adjusted.
  STDMETHODIMP SetSize(ULARGE_INTEGER libNewSize) override { return m_storage->Resize(libNewSize.QuadPart); }

  STDMETHODIMP CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                      ULARGE_INTEGER* pcbWritten) override {
    if (pstm == nullptr) return STG_E_INVALIDPOINTER;
    const ULONGLONG available = m_position < m_storage->size ? m_storage->size - m_position : 0;
    // A single Write moves no more than the bytes left, the requested count or 0x7FFFFFFF,
    // whichever is least. pcbRead reports the bytes taken from this stream, and pcbWritten reports
    // what the target accepted.
    const ULONG count = static_cast<ULONG>(std::min<ULONGLONG>({cb.QuadPart, available, 0x7FFFFFFF}));
    ULONG written = 0;
    const HRESULT hr = pstm->Write(m_storage->Bytes() + m_position, count, &written);
    m_position += count;
    if (pcbRead != nullptr) pcbRead->QuadPart = count;
    if (pcbWritten != nullptr) pcbWritten->QuadPart = written;
    return hr;
  }

  // Writes go straight into the block, so there is nothing to commit or revert.
  STDMETHODIMP Commit(DWORD) override { return S_OK; }
  STDMETHODIMP Revert() override { return S_OK; }
  STDMETHODIMP LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  STDMETHODIMP UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }

  STDMETHODIMP Stat(STATSTG* pstatstg, DWORD) override {
    if (pstatstg == nullptr) return STG_E_INVALIDPOINTER;
    *pstatstg = STATSTG{};
    pstatstg->type = STGTY_STREAM;
    pstatstg->cbSize.QuadPart = m_storage->size;
    return S_OK;
  }

  STDMETHODIMP Clone(IStream** ppstm) override {
    if (ppstm == nullptr) return STG_E_INVALIDPOINTER;
    *ppstm = new MemoryStream(m_storage, m_position);
    return S_OK;
  }

  HGLOBAL Block() const { return m_storage->block; }

 private:
  // Answers IID_ISequentialStream with this object, since IStream derives from ISequentialStream.
  void* OtherInterface(REFIID riid) override {
    return riid == IID_ISequentialStream ? static_cast<IStream*>(this) : nullptr;
  }
  ~MemoryStream() = default;

  std::shared_ptr<Storage> m_storage;
  ULONGLONG m_position;
};

}  // namespace

extern "C" HRESULT CreateStreamOnHGlobal(HGLOBAL hGlobal, BOOL fDeleteOnRelease, LPSTREAM* ppstm) {
  if (ppstm == nullptr) return E_INVALIDARG;
  *ppstm = nullptr;
  ULONGLONG size = 0;
  if (hGlobal == nullptr) {
    // A null handle gets a new empty block. That block is freed with the stream only when
    // fDeleteOnRelease is TRUE.
    hGlobal = GlobalAlloc(GMEM_MOVEABLE, 0);
    if (hGlobal == nullptr) return E_OUTOFMEMORY;
  } else {
    size = GlobalSize(hGlobal);
  }
  *ppstm = new MemoryStream(std::make_shared<Storage>(hGlobal, size, fDeleteOnRelease != FALSE), 0);
  return S_OK;
}

extern "C" HRESULT GetHGlobalFromStream(LPSTREAM pstm, HGLOBAL* phglobal) {
  if (pstm == nullptr || phglobal == nullptr) return E_INVALIDARG;
  // Only streams made here are memory streams; any other stream is refused.
  auto* stream = dynamic_cast<MemoryStream*>(pstm);
  if (stream == nullptr) return E_INVALIDARG;
  *phglobal = stream->Block();
  return S_OK;
}

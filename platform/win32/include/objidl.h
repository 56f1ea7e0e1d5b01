/*
 * Stream and data-exchange interfaces. An IStream reads and writes at a current position, which
 * Seek moves by a signed LARGE_INTEGER offset from one of the STREAM_SEEK origins. Stat reports
 * the stream's size and times in a STATSTG. A consumer of IDataObject describes what it wants with
 * a FORMATETC, can first ask with QueryGetData or list the offers through an IEnumFORMATETC, and
 * then receives a STGMEDIUM whose tymed says which handle is filled in. As in the automation
 * header, the destructors are protected, so lifetime runs only through Release.
 */
#pragma once
// Streams (ISequentialStream and IStream with their 64-bit positions and STATSTG) and data objects
// (IDataObject with FORMATETC, STGMEDIUM and IEnumFORMATETC).

#include <unknwn.h>
#include <windows.h>

// LowPart and HighPart overlay QuadPart as its two 32-bit halves; HighPart is signed, so a
// negative QuadPart has a negative HighPart.
union LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  };
  LONGLONG QuadPart;
};

union ULARGE_INTEGER {
  struct {
    DWORD LowPart;
    DWORD HighPart;
  };
  ULONGLONG QuadPart;
};

enum STREAM_SEEK : DWORD {
  STREAM_SEEK_SET = 0,
  STREAM_SEEK_CUR = 1,
  STREAM_SEEK_END = 2,
};

#define STGTY_STREAM 2
#define STATFLAG_DEFAULT 0
#define STATFLAG_NONAME 1

struct STATSTG {
  // Unless Stat is called with STATFLAG_NONAME, pwcsName is allocated with CoTaskMemAlloc, and the
  // caller must free it with CoTaskMemFree.
  LPWSTR pwcsName;
  DWORD type;
  ULARGE_INTEGER cbSize;
  FILETIME mtime;
  FILETIME ctime;
  FILETIME atime;
  DWORD grfMode;
  DWORD grfLocksSupported;
  CLSID clsid;
  DWORD grfStateBits;
  DWORD reserved;
};

inline constexpr IID IID_ISequentialStream = {
    0x0C733A30, 0x2A1C, 0x11CE, {0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D}};
inline constexpr IID IID_IStream = {0x0000000C, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

struct ISequentialStream : IUnknown {
  STDMETHOD(Read)(void* pv, ULONG cb, ULONG* pcbRead) PURE;
  STDMETHOD(Write)(const void* pv, ULONG cb, ULONG* pcbWritten) PURE;

 protected:
  ~ISequentialStream() = default;
};
STANDIN_INTERFACE_ID(ISequentialStream, IID_ISequentialStream);

struct IStream : ISequentialStream {
  // Seek moves the position by the signed dlibMove from the origin named by dwOrigin; on a 10-byte
  // stream, -4 from STREAM_SEEK_END gives position 6.
  STDMETHOD(Seek)(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) PURE;
  STDMETHOD(SetSize)(ULARGE_INTEGER libNewSize) PURE;
  STDMETHOD(CopyTo)
  (IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead, ULARGE_INTEGER* pcbWritten) PURE;
  STDMETHOD(Commit)(DWORD grfCommitFlags) PURE;
  STDMETHOD(Revert)() PURE;
  STDMETHOD(LockRegion)(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) PURE;
  STDMETHOD(UnlockRegion)(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) PURE;
  STDMETHOD(Stat)(STATSTG* pstatstg, DWORD grfStatFlag) PURE;
  STDMETHOD(Clone)(IStream** ppstm) PURE;

 protected:
  ~IStream() = default;
};
typedef IStream* LPSTREAM;
STANDIN_INTERFACE_ID(IStream, IID_IStream);

// Data objects: what the clipboard holds, offered as formats (FORMATETC) and handed out in storage
// mediums (STGMEDIUM) that the receiver releases with ReleaseStgMedium.
typedef WORD CLIPFORMAT;
struct DVTARGETDEVICE;
struct IAdviseSink;
struct IEnumSTATDATA;

enum TYMED : DWORD {
  TYMED_NULL = 0,
  TYMED_HGLOBAL = 1,
  TYMED_FILE = 2,
  TYMED_ISTREAM = 4,
  TYMED_ISTORAGE = 8,
  TYMED_GDI = 16,
  TYMED_MFPICT = 32,
  TYMED_ENHMF = 64,
};

enum DVASPECT : DWORD {
  DVASPECT_CONTENT = 1,
  DVASPECT_THUMBNAIL = 2,
  DVASPECT_ICON = 4,
  DVASPECT_DOCPRINT = 8,
};

enum DATADIR : DWORD {
  DATADIR_GET = 1,
  DATADIR_SET = 2,
};

struct FORMATETC {
  CLIPFORMAT cfFormat;
  DVTARGETDEVICE* ptd;
  DWORD dwAspect;
  LONG lindex;
  // Here tymed is a mask of the mediums the caller accepts, such as TYMED_HGLOBAL | TYMED_ISTREAM,
  // which is 5, while STGMEDIUM's tymed names the single medium actually given.
  DWORD tymed;
};
typedef FORMATETC* LPFORMATETC;

struct STGMEDIUM {
  // tymed selects the live union member; when pUnkForRelease is set, ReleaseStgMedium releases it
  // instead of freeing the handle.
  DWORD tymed;
  union {
    HBITMAP hBitmap;
    HANDLE hMetaFilePict;
    HANDLE hEnhMetaFile;
    HGLOBAL hGlobal;
    LPOLESTR lpszFileName;
    IStream* pstm;
    IUnknown* pstg;
  };
  IUnknown* pUnkForRelease;
};
typedef STGMEDIUM* LPSTGMEDIUM;

inline constexpr IID IID_IEnumFORMATETC = {0x00000103, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IDataObject = {0x0000010E, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

struct IEnumFORMATETC : IUnknown {
  STDMETHOD(Next)(ULONG celt, FORMATETC* rgelt, ULONG* pceltFetched) PURE;
  STDMETHOD(Skip)(ULONG celt) PURE;
  STDMETHOD(Reset)() PURE;
  STDMETHOD(Clone)(IEnumFORMATETC** ppenum) PURE;

 protected:
  ~IEnumFORMATETC() = default;
};
typedef IEnumFORMATETC* LPENUMFORMATETC;
STANDIN_INTERFACE_ID(IEnumFORMATETC, IID_IEnumFORMATETC);

struct IDataObject : IUnknown {
  STDMETHOD(GetData)(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) PURE;
  STDMETHOD(GetDataHere)(FORMATETC* pformatetc, STGMEDIUM* pmedium) PURE;
  STDMETHOD(QueryGetData)(FORMATETC* pformatetc) PURE;
  STDMETHOD(GetCanonicalFormatEtc)(FORMATETC* pformatectIn, FORMATETC* pformatetcOut) PURE;
  STDMETHOD(SetData)(FORMATETC* pformatetc, STGMEDIUM* pmedium, BOOL fRelease) PURE;
  STDMETHOD(EnumFormatEtc)(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc) PURE;
  STDMETHOD(DAdvise)(FORMATETC* pformatetc, DWORD advf, IAdviseSink* pAdvSink, DWORD* pdwConnection) PURE;
  STDMETHOD(DUnadvise)(DWORD dwConnection) PURE;
  STDMETHOD(EnumDAdvise)(IEnumSTATDATA** ppenumAdvise) PURE;

 protected:
  ~IDataObject() = default;
};
typedef IDataObject* LPDATAOBJECT;
STANDIN_INTERFACE_ID(IDataObject, IID_IDataObject);

#pragma once
// Pictures: OleLoadPicture reads a BMP, GIF, JPEG or ICO image from a stream into a picture object
// that offers IPicture and IPictureDisp (PNG and other formats give CTL_E_INVALIDPICTURE, as on
// Windows). There is no GDI here, so a picture has no handle and is not drawn: it knows its type,
// its size in HIMETRIC units (at 96 pixels per inch) and the bytes it was loaded from.

#include <objbase.h>
#include <oleauto.h>

typedef LONG OLE_XSIZE_HIMETRIC;
typedef LONG OLE_YSIZE_HIMETRIC;

#define PICTYPE_UNINITIALIZED (-1)
#define PICTYPE_NONE 0
#define PICTYPE_BITMAP 1
#define PICTYPE_METAFILE 2
#define PICTYPE_ICON 3
#define PICTYPE_ENHMETAFILE 4

#define DISPID_PICT_HANDLE 0
#define DISPID_PICT_HPAL 2
#define DISPID_PICT_TYPE 3
#define DISPID_PICT_WIDTH 4
#define DISPID_PICT_HEIGHT 5

inline constexpr IID IID_IPicture = {
    0x7BF80980, 0xBF32, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};
inline constexpr IID IID_IPictureDisp = {
    0x7BF80981, 0xBF32, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};

// The members of IPicture that need no GDI, in the platform's order.
struct IPicture : IUnknown {
  STDMETHOD(get_Type)(SHORT* pType) PURE;
  STDMETHOD(get_Width)(OLE_XSIZE_HIMETRIC* pWidth) PURE;
  STDMETHOD(get_Height)(OLE_YSIZE_HIMETRIC* pHeight) PURE;
  // Writes the bytes the picture was loaded from; pCbSize receives their count.
  STDMETHOD(SaveAsFile)(LPSTREAM pStream, BOOL fSaveMemCopy, LONG* pCbSize) PURE;

 protected:
  ~IPicture() = default;
};
typedef IPicture* LPPICTURE;
STANDIN_INTERFACE_ID(IPicture, IID_IPicture);

// The dispatch form: the properties "Type", "Width" and "Height" (DISPID_PICT_*), read only.
struct IPictureDisp : IDispatch {
 protected:
  ~IPictureDisp() = default;
};
typedef IPictureDisp* LPPICTUREDISP;
STANDIN_INTERFACE_ID(IPictureDisp, IID_IPictureDisp);

// Reads lSize bytes of the stream (all that remain when 0) as an image and gives the picture's
// interface riid.
extern "C" HRESULT OleLoadPicture(LPSTREAM lpstream, LONG lSize, BOOL fRunmode, REFIID riid,
                                  LPVOID* lplpvObj);

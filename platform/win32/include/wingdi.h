#pragma once
// The graphics device interface as far as owner-drawn controls use it: colours, brushes (solid
// colours, the stock ones among them) and what a brush is made of. Drawing itself goes through the
// class library's device context (CDC), which records what is drawn.

#include <windef.h>

typedef DWORD COLORREF;
typedef HANDLE HGDIOBJ;
typedef HANDLE HBRUSH;

#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) ((BYTE)(rgb))
#define GetGValue(rgb) ((BYTE)(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) ((BYTE)((rgb) >> 16))

// Stock objects.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5

// Background modes of text output.
#define TRANSPARENT 1
#define OPAQUE 2

#define CLR_INVALID 0xFFFFFFFF

#define BS_SOLID 0
#define BS_NULL 1

struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  ULONG_PTR lbHatch;
};

struct TEXTMETRICW {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
};
typedef TEXTMETRICW* LPTEXTMETRICW;

// Fonts as font enumeration describes them.
#define LF_FACESIZE 32
#define LF_FULLFACESIZE 64
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define GREEK_CHARSET 161
#define RUSSIAN_CHARSET 204
#define EASTEUROPE_CHARSET 238
#define FW_NORMAL 400
#define FW_BOLD 700
#define TRUETYPE_FONTTYPE 0x004

struct LOGFONTW {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
};
typedef LOGFONTW* LPLOGFONTW;

// What EnumFontFamiliesExW hands its callback as the LOGFONTW: the font followed by its full
// name, style and script.
struct ENUMLOGFONTEXW {
  LOGFONTW elfLogFont;
  WCHAR elfFullName[LF_FULLFACESIZE];
  WCHAR elfStyle[LF_FACESIZE];
  WCHAR elfScript[LF_FACESIZE];
};

typedef int(CALLBACK* FONTENUMPROCW)(const LOGFONTW* lpelfe, const TEXTMETRICW* lpntme, DWORD FontType,
                                     LPARAM lParam);

extern "C" {

// A stock brush; null for an index that names none.
HGDIOBJ WINAPI GetStockObject(int i);
HBRUSH WINAPI CreateSolidBrush(COLORREF color);
// Deletes a brush made by CreateSolidBrush; stock objects are never deleted (TRUE, as Windows).
BOOL WINAPI DeleteObject(HGDIOBJ ho);
// Copies the brush's LOGBRUSH into pv when c is large enough; the bytes copied, 0 for no brush.
int WINAPI GetObjectW(HANDLE h, int c, LPVOID pv);
// Calls the callback for the installed fonts (standin/Fonts.h) that the LOGFONTW selects: with an
// empty face name one call per family and character set, with a face name one call per style of
// that family; DEFAULT_CHARSET takes every character set. Stops when the callback returns 0 and
// returns the last callback's result (1 when nothing matched); 0 without a device context.
int WINAPI EnumFontFamiliesExW(HDC hdc, LPLOGFONTW lpLogfont, FONTENUMPROCW lpProc, LPARAM lParam,
                               DWORD dwFlags);

}  // extern "C"

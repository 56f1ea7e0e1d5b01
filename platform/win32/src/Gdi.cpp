// Brushes and system colours. A brush is a handle to its LOGBRUSH; the stock and system-colour
// brushes live as long as the process, as on Windows.

#include <windows.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace {

// One past the last colour index, so kSystemColours must list its entries in COLOR_ index order
// starting from 0.
constexpr int kSystemColourCount = COLOR_BTNHIGHLIGHT + 1;

const COLORREF kSystemColours[kSystemColourCount] = {
    RGB(200, 200, 200),  // COLOR_SCROLLBAR
    RGB(0, 0, 0),        // COLOR_BACKGROUND
    RGB(153, 180, 209),  // COLOR_ACTIVECAPTION
    RGB(191, 205, 219),  // COLOR_INACTIVECAPTION
    RGB(240, 240, 240),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(100, 100, 100),  // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(0, 0, 0),        // COLOR_CAPTIONTEXT
    RGB(180, 180, 180),  // COLOR_ACTIVEBORDER
    RGB(244, 247, 252),  // COLOR_INACTIVEBORDER
    RGB(171, 171, 171),  // COLOR_APPWORKSPACE
    RGB(0, 120, 215),    // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(240, 240, 240),  // COLOR_BTNFACE
    RGB(160, 160, 160),  // COLOR_BTNSHADOW
    RGB(109, 109, 109),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(0, 0, 0),        // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
};

// Brush records keyed by handle: all owns each LOGBRUSH, and permanent marks the ones DeleteObject
// must keep. Both maps hold the same keys and change only under mutex.
struct Brushes {
  std::mutex mutex;
  std::map<HANDLE, std::unique_ptr<LOGBRUSH>> all;
  std::map<HANDLE, bool> permanent;
};

// Never destroyed: brushes of static storage in the programs delete theirs at exit, after it would
// be gone.
Brushes& TheBrushes() {
  static auto& brushes = *new Brushes;
  return brushes;
}

// The handle is the address of the owned LOGBRUSH, so it stays unique for as long as the record is
// in the table.
HANDLE NewBrush(UINT style, COLORREF colour, bool permanent) {
  Brushes& brushes = TheBrushes();
  std::lock_guard lock(brushes.mutex);
  auto brush = std::make_unique<LOGBRUSH>(LOGBRUSH{style, colour, 0});
  HANDLE handle = brush.get();
  brushes.all[handle] = std::move(brush);
  brushes.permanent[handle] = permanent;
  return handle;
}

// The six stock brushes are made on the first call and then kept; index follows the GDI stock ids
// from WHITE_BRUSH at 0 to NULL_BRUSH at 5, and any other index gives null.
HANDLE StockBrush(int index) {
  static const HANDLE stock[] = {
      NewBrush(BS_SOLID, RGB(255, 255, 255), true), NewBrush(BS_SOLID, RGB(192, 192, 192), true),
      NewBrush(BS_SOLID, RGB(128, 128, 128), true), NewBrush(BS_SOLID, RGB(64, 64, 64), true),
      NewBrush(BS_SOLID, RGB(0, 0, 0), true),       NewBrush(BS_NULL, 0, true),
  };
  return index >= 0 && index <= NULL_BRUSH ? stock[index] : nullptr;
}

}  // namespace

extern "C" {

DWORD WINAPI GetSysColor(int nIndex) {
  // An index outside the table gives 0, which is black.
  return nIndex >= 0 && nIndex < kSystemColourCount ? kSystemColours[nIndex] : 0;
}

// Makes one permanent brush per colour index on the first request and returns that same handle
// afterwards.
HANDLE WINAPI GetSysColorBrush(int nIndex) {
  static std::map<int, HANDLE> brushes;
  static std::mutex mutex;
  if (nIndex < 0 || nIndex >= kSystemColourCount) return nullptr;
  std::lock_guard lock(mutex);
  HANDLE& brush = brushes[nIndex];
  if (brush == nullptr) brush = NewBrush(BS_SOLID, GetSysColor(nIndex), true);
  return brush;
}

int WINAPI GetSystemMetrics(int nIndex) {
  // Fixed values for a 1920 by 1080 screen; any metric not listed reads as 0.
  switch (nIndex) {
    case SM_CXSCREEN:
      return 1920;
    case SM_CYSCREEN:
      return 1080;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
      return 17;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 2;
    case SM_CXICON:
    case SM_CYICON:
      return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    default:
      return 0;
  }
}

HGDIOBJ WINAPI GetStockObject(int i) {
  return StockBrush(i);
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
  // The top byte of the COLORREF is cleared, so only the red, green and blue bytes are kept.
  return NewBrush(BS_SOLID, color & 0x00FFFFFF, false);
}

// An unknown handle gives FALSE; a permanent brush reports TRUE but stays in the table, so stock
// and system-colour handles remain usable after deletion.
BOOL WINAPI DeleteObject(HGDIOBJ ho) {
  Brushes& brushes = TheBrushes();
  std::lock_guard lock(brushes.mutex);
  const auto found = brushes.all.find(ho);
  if (found == brushes.all.end()) return FALSE;
  if (!brushes.permanent[ho]) {
    brushes.all.erase(found);
    brushes.permanent.erase(ho);
  }
  return TRUE;
}

// With pv null it reports the size a caller must supply; a buffer smaller than a LOGBRUSH, or a
// handle that is no brush, gives 0.
int WINAPI GetObjectW(HANDLE h, int c, LPVOID pv) {
  Brushes& brushes = TheBrushes();
  std::lock_guard lock(brushes.mutex);
  const auto found = brushes.all.find(h);
  if (found == brushes.all.end()) return 0;
  if (pv == nullptr) return static_cast<int>(sizeof(LOGBRUSH));
  if (c < static_cast<int>(sizeof(LOGBRUSH))) return 0;
  std::memcpy(pv, found->second.get(), sizeof(LOGBRUSH));
  return static_cast<int>(sizeof(LOGBRUSH));
}

}  // extern "C"

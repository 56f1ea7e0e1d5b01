/*
 * Records GDI-style drawing instead of painting it. Each HDC is a number from a counter that keys
 * a process-wide map to a DeviceContext holding text colour, background colour and mode, the
 * selected font and the CDC object CDC::FromHandle returns. CDC methods look their state up by
 * m_hDC, and drawing calls append DrawnShape entries to the context's Drawing, or record nothing
 * when the context only measures. RecordingDC makes a drawing context for its lifetime and erases
 * it on destruction; CWnd::GetDC makes a measuring one that ReleaseDC erases. Text sizes come from
 * the font's point height alone.
 */
#include <afxwin.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <tuple>

#include "standin/Drawing.h"
#include "windows/ControlState.h"

using standin::DrawnShape;

namespace {

// The CDC is owned here, so the pointer CDC::FromHandle hands out stays valid until the context is
// erased.
struct DeviceContext {
  standin::Drawing* drawing = nullptr;  // null: the context only measures
  COLORREF textColour = RGB(0, 0, 0);
  COLORREF background = RGB(255, 255, 255);
  int backgroundMode = OPAQUE;
  HANDLE font = nullptr;
  std::unique_ptr<CDC> object;
};

// std::map nodes do not move when others are added, so pointers from ContextOf stay valid until
// that very handle is erased.
std::map<HDC, DeviceContext>& Contexts() {
  static std::map<HDC, DeviceContext> contexts;
  return contexts;
}

HDC NewContext(standin::Drawing* drawing, HANDLE font) {
  static std::uintptr_t next = 0xDC000;
  // Handles come from an increasing counter and are never reused; they only key this map.
  const HDC handle = reinterpret_cast<HDC>(next++);
  DeviceContext& context = Contexts()[handle];
  context.drawing = drawing;
  context.font = font;
  context.object = std::make_unique<CDC>();
  context.object->m_hDC = handle;
  return handle;
}

// Null for a handle never made or already erased; every caller checks before using it.
DeviceContext* ContextOf(HDC hDC) {
  const auto found = Contexts().find(hDC);
  return found != Contexts().end() ? &found->second : nullptr;
}

// The font's face and size in tenths of a point; the system font when none is selected.
std::pair<std::wstring, int> FontOf(const DeviceContext& context) {
  const CFont* font = CFont::FromHandle(context.font);
  if (font == nullptr) return {L"System", 100};
  return {font->GetFaceName(), font->GetPointHeight()};
}

TEXTMETRICW MetricsOf(const DeviceContext& context) {
  // Derives every metric from the em size in pixels at 96 dots per inch. For 10 points (100
  // tenths): em 13.33, height lround(16.0) = 16, descent lround(2.67) = 3, ascent 13, internal
  // leading 16 - 13 = 3, average width lround(6.67) = 7, maximum width 14.
  const double em = FontOf(context).second / 10.0 * 96.0 / 72.0;
  TEXTMETRICW metrics{};
  metrics.tmHeight = std::lround(em * 1.2);
  metrics.tmDescent = std::lround(em * 0.2);
  metrics.tmAscent = metrics.tmHeight - metrics.tmDescent;
  metrics.tmInternalLeading = metrics.tmHeight - std::lround(em);
  // At least 1, so widths stay positive for very small fonts.
  metrics.tmAveCharWidth = std::max(1L, std::lround(em / 2));
  metrics.tmMaxCharWidth = metrics.tmAveCharWidth * 2;
  return metrics;
}

COLORREF BrushColour(HBRUSH brush, bool& visible) {
  LOGBRUSH logBrush{};
  // A failed lookup or a null-style brush makes the brush invisible, and callers then draw
  // nothing.
  visible = GetObjectW(brush, sizeof logBrush, &logBrush) != 0 && logBrush.lbStyle != BS_NULL;
  return logBrush.lbColor;
}

DrawnShape Shape(DrawnShape::Kind kind, const RECT& rect, COLORREF colour) {
  DrawnShape shape;
  shape.kind = kind;
  shape.rect = rect;
  shape.colour = colour;
  return shape;
}

void Record(DeviceContext* context, DrawnShape shape) {
  // Shapes for unknown or measuring contexts are dropped.
  if (context != nullptr && context->drawing != nullptr) context->drawing->shapes.push_back(std::move(shape));
}

}  // namespace

namespace standin {

RecordingDC::RecordingDC(Drawing& drawing, HANDLE font) : m_hDC(NewContext(&drawing, font)) {}

RecordingDC::~RecordingDC() {
  Contexts().erase(m_hDC);
}

}  // namespace standin

CBrush::~CBrush() {
  // m_owned is set only by CreateSolidBrush, so stock brushes and FromHandle wrappers never delete
  // their handle.
  if (m_owned) ::DeleteObject(m_hObject);
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor) {
  // A brush already holding a handle refuses a second creation and returns FALSE.
  if (m_hObject != nullptr) return FALSE;
  m_hObject = ::CreateSolidBrush(crColor);
  m_owned = true;
  return m_hObject != nullptr;
}

BOOL CBrush::CreateStockObject(int nIndex) {
  if (m_hObject != nullptr) return FALSE;
  m_hObject = ::GetStockObject(nIndex);
  return m_hObject != nullptr;
}

CBrush* CBrush::FromHandle(HBRUSH hBrush) {
  // One wrapper per handle lives in this static map for the rest of the process, so repeated calls
  // return the same pointer.
  static std::map<HBRUSH, std::unique_ptr<CBrush>> temporaries;
  if (hBrush == nullptr) return nullptr;
  std::unique_ptr<CBrush>& brush = temporaries[hBrush];
  if (!brush) {
    brush = std::make_unique<CBrush>();
    brush->m_hObject = hBrush;
  }
  return brush.get();
}

CDC* CDC::FromHandle(HDC hDC) {
  DeviceContext* context = ContextOf(hDC);
  return context != nullptr ? context->object.get() : nullptr;
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
  bool visible = false;
  const COLORREF colour = pBrush != nullptr ? BrushColour(pBrush->m_hObject, visible) : 0;
  if (lpRect != nullptr && visible) Record(ContextOf(m_hDC), Shape(DrawnShape::Kind::kFill, *lpRect, colour));
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
  // The mask keeps the red, green and blue bytes and drops COLORREF's high byte.
  if (lpRect != nullptr) Record(ContextOf(m_hDC), Shape(DrawnShape::Kind::kFill, *lpRect, clr & 0xFFFFFF));
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) {
  bool visible = false;
  const COLORREF colour = pBrush != nullptr ? BrushColour(pBrush->m_hObject, visible) : 0;
  if (lpRect != nullptr && visible)
    Record(ContextOf(m_hDC), Shape(DrawnShape::Kind::kFrame, *lpRect, colour));
}

void CDC::DrawFocusRect(LPCRECT lpRect) {
  // Recorded without a colour; the SVG output draws focus rectangles dotted black.
  if (lpRect != nullptr) Record(ContextOf(m_hDC), Shape(DrawnShape::Kind::kFocusRect, *lpRect, 0));
}

COLORREF CDC::SetTextColor(COLORREF crColor) {
  DeviceContext* context = ContextOf(m_hDC);
  if (context == nullptr) return CLR_INVALID;
  const COLORREF previous = context->textColour;
  context->textColour = crColor & 0xFFFFFF;
  return previous;
}

COLORREF CDC::GetTextColor() const {
  const DeviceContext* context = ContextOf(m_hDC);
  return context != nullptr ? context->textColour : CLR_INVALID;
}

COLORREF CDC::SetBkColor(COLORREF crColor) {
  DeviceContext* context = ContextOf(m_hDC);
  if (context == nullptr) return CLR_INVALID;
  const COLORREF previous = context->background;
  context->background = crColor & 0xFFFFFF;
  return previous;
}

COLORREF CDC::GetBkColor() const {
  const DeviceContext* context = ContextOf(m_hDC);
  return context != nullptr ? context->background : CLR_INVALID;
}

int CDC::SetBkMode(int nBkMode) {
  DeviceContext* context = ContextOf(m_hDC);
  // Only TRANSPARENT and OPAQUE are accepted; anything else, like an unknown context, returns 0
  // and keeps the mode.
  if (context == nullptr || (nBkMode != TRANSPARENT && nBkMode != OPAQUE)) return 0;
  const int previous = context->backgroundMode;
  context->backgroundMode = nBkMode;
  return previous;
}

int CDC::GetBkMode() const {
  const DeviceContext* context = ContextOf(m_hDC);
  return context != nullptr ? context->backgroundMode : 0;
}

BOOL CDC::TextOut(int x, int y, const std::wstring& text) {
  DeviceContext* context = ContextOf(m_hDC);
  if (context == nullptr) return FALSE;
  const SIZE extent = GetTextExtent(text);
  // The shape captures colour, background, mode and font as they are now, so later state changes
  // do not alter text already drawn.
  DrawnShape shape =
      Shape(DrawnShape::Kind::kText, RECT{x, y, x + extent.cx, y + extent.cy}, context->textColour);
  shape.text = text;
  shape.opaque = context->backgroundMode == OPAQUE;
  shape.background = context->background;
  std::tie(shape.fontFace, shape.fontPointHeight) = FontOf(*context);
  Record(context, std::move(shape));
  return TRUE;
}

SIZE CDC::GetTextExtent(const std::wstring& text) const {
  const DeviceContext* context = ContextOf(m_hDC);
  if (context == nullptr) return SIZE{0, 0};
  const TEXTMETRICW metrics = MetricsOf(*context);
  // Width is character count times average width: "OK" in a 10-point font measures 2 × 7 = 14 by
  // 16.
  return SIZE{static_cast<LONG>(text.size()) * metrics.tmAveCharWidth, metrics.tmHeight};
}

BOOL CDC::GetTextMetrics(LPTEXTMETRICW lpMetrics) const {
  const DeviceContext* context = ContextOf(m_hDC);
  if (context == nullptr || lpMetrics == nullptr) return FALSE;
  *lpMetrics = MetricsOf(*context);
  return TRUE;
}

CFont* CDC::SelectObject(CFont* pFont) {
  DeviceContext* context = ContextOf(m_hDC);
  if (context == nullptr) return nullptr;
  CFont* previous = CFont::FromHandle(context->font);
  // A null pFont clears the selection, after which text measures in the system font again.
  context->font = pFont != nullptr ? pFont->m_hObject : nullptr;
  return previous;
}

// As on Windows, a window's context starts with the system font, whatever font the window has;
// measuring in the window's font takes selecting it.
CDC* CWnd::GetDC() {
  // Each call makes a new measuring context, which stays in the map until ReleaseDC.
  if (!IsWindow(m_hWnd)) return nullptr;
  return CDC::FromHandle(NewContext(nullptr, nullptr));
}

int CWnd::ReleaseDC(CDC* pDC) {
  // Refuses null, unknown and recording contexts; a RecordingDC's context is erased only by its
  // destructor.
  if (pDC == nullptr || ContextOf(pDC->m_hDC) == nullptr || ContextOf(pDC->m_hDC)->drawing != nullptr)
    return 0;
  Contexts().erase(pDC->m_hDC);
  return 1;
}

#pragma once
// Brushes and device contexts. A device context draws into a drawing that records each fill,
// frame, focus rectangle and text (standin/Drawing.h), so what a control drew can be checked and
// looked at; one without a drawing (a window's, from GetDC) only measures.
//
// Text is measured with the selected font's size: a character cell is the font's average
// character width wide (half the em, in pixels at 96 dots per inch) and 1.2 em high.

#include <afx.h>
#include <windows.h>

#include <string>

class CFont;

class CBrush : public CObject {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
  // Deletes the brush it made; a brush taken from a handle is not its own.
  ~CBrush() override;
  CBrush(const CBrush&) = delete;
  CBrush& operator=(const CBrush&) = delete;

  HBRUSH m_hObject = nullptr;
  operator HBRUSH() const { return m_hObject; }

  BOOL CreateSolidBrush(COLORREF crColor);
  BOOL CreateStockObject(int nIndex);
  // A temporary object naming the brush, kept while the process lives.
  static CBrush* FromHandle(HBRUSH hBrush);

 private:
  bool m_owned = false;
};

class CDC : public CObject {
 public:
  HDC m_hDC = nullptr;
  operator HDC() const { return m_hDC; }

  // The device context the handle names, or null.
  static CDC* FromHandle(HDC hDC);

  void FillRect(LPCRECT lpRect, CBrush* pBrush);
  void FillSolidRect(LPCRECT lpRect, COLORREF clr);
  // A one-pixel border inside the rectangle.
  void FrameRect(LPCRECT lpRect, CBrush* pBrush);
  // The dotted rectangle that marks the focus.
  void DrawFocusRect(LPCRECT lpRect);
  COLORREF SetTextColor(COLORREF crColor);
  COLORREF GetTextColor() const;
  COLORREF SetBkColor(COLORREF crColor);
  COLORREF GetBkColor() const;
  int SetBkMode(int nBkMode);
  int GetBkMode() const;
  // Text with its top-left corner at the point, in the text colour; an opaque background mode
  // fills the text's extent with the background colour first.
  BOOL TextOut(int x, int y, const std::wstring& text);
  SIZE GetTextExtent(const std::wstring& text) const;
  BOOL GetTextMetrics(LPTEXTMETRICW lpMetrics) const;
  // Selects the font and returns the one it replaces.
  CFont* SelectObject(CFont* pFont);
};

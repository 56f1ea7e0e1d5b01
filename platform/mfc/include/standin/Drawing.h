#pragma once
// What a device context drew, in order, and a picture of it. Owner-drawn controls are drawn into
// a recording device context so tests can check each fill, frame and text, and a person can look
// at the SVG.

#include <windows.h>

#include <string>
#include <vector>

namespace standin {

struct DrawnShape {
  enum class Kind { kFill, kFrame, kFocusRect, kText };
  Kind kind = Kind::kFill;
  RECT rect{};          // the area filled or framed; for text, the text's extent
  COLORREF colour = 0;  // of the fill, frame or text
  std::wstring text;    // text only
  bool opaque = false;  // text only: its extent was first filled with background
  COLORREF background = 0;
  std::wstring fontFace;    // text only
  int fontPointHeight = 0;  // tenths of a point
};

struct Drawing {
  LONG width = 0;
  LONG height = 0;
  std::vector<DrawnShape> shapes;
};

// A device context that records into the drawing while it lives; its font is the given one
// (a CFont handle), else the system font.
class RecordingDC {
 public:
  explicit RecordingDC(Drawing& drawing, HANDLE font = nullptr);
  ~RecordingDC();
  RecordingDC(const RecordingDC&) = delete;
  RecordingDC& operator=(const RecordingDC&) = delete;
  HDC Handle() const { return m_hDC; }

 private:
  HDC m_hDC;
};

// The drawing as an SVG document (UTF-8), one pixel to a unit.
std::string DrawingToSvg(const Drawing& drawing);

}  // namespace standin

#pragma once
// The two records of the transfer: one worksheet cell and one drawing object. These are the
// values as the program holds them; their bytes are made and read only by TransferRecordCodec.
// Lengths are in points, colours RGB (r | g << 8 | b << 16), Excel constants as Excel gives them.

#include <cstdint>
#include <string>

// One cell border. An edge whose line style could not be read stays all zero.
struct BorderEdge {
  std::int32_t LineStyle = 0;
  std::int32_t Weight = 0;
  std::int32_t Color = 0;
  std::uint8_t FromCondition = 0;  // 1 when a matching conditional format set the edge
};

struct DiagonalEdge {
  std::int32_t LineStyle = 0;
  std::int32_t Weight = 0;
  std::int32_t Color = 0;
};

// Text limits in UTF-16 units, without the terminating NUL. Longer texts are cut; the run list
// is cut only between whole runs.
constexpr size_t kMaxCellAddress = 31;
constexpr size_t kMaxMergeAreaAddress = 63;
constexpr size_t kMaxCellText = 4095;
constexpr size_t kMaxCommentText = 2047;
constexpr size_t kMaxCharRuns = 1023;
constexpr size_t kMaxFontName = 255;
constexpr size_t kMaxRangeAddress = 63;
constexpr size_t kMaxSheetName = 127;
constexpr size_t kMaxPictureFile = 259;
constexpr size_t kMaxTextFontName = 127;
constexpr size_t kMaxShapeText = 2047;

// Marks a cell text carried over from the hidden head of its merge area.
constexpr wchar_t kMergeCarriedTextMark = L'\x1C';

struct CellTransferRecord {
  double Left = 0;    // from the left edge of the range area
  double Top = 0;     // from the top edge of the range area
  double Width = 0;   // below 1e-6 marks a hidden cell
  double Height = 0;  // below 1e-6 marks a hidden cell
  double MergeWidth = 0;
  double MergeHeight = 0;
  double FontSize = 0;
  std::int32_t Orientation = 0;
  std::int32_t IndentLevel = 0;
  std::int32_t HorizontalAlignment = 0;
  std::int32_t VerticalAlignment = 0;
  std::int32_t FillColor = 0;
  std::int32_t FillColorIndex = 0;
  std::int32_t Pattern = 0;
  std::int32_t PatternColor = 0;
  std::int32_t Underline = 0;
  std::int32_t FontColor = 0;
  std::uint8_t WrapText = 0;
  std::uint8_t Bold = 0;
  std::uint8_t Italic = 0;
  std::uint8_t Strikethrough = 0;
  std::uint8_t Superscript = 0;
  std::uint8_t Subscript = 0;
  BorderEdge LeftEdge;
  BorderEdge TopEdge;
  BorderEdge RightEdge;
  BorderEdge BottomEdge;
  DiagonalEdge DiagonalDown;
  DiagonalEdge DiagonalUp;
  std::wstring CellAddress;  // empty: the receiver counts the record without building a cell
  std::wstring MergeAreaAddress;
  std::wstring Text;
  std::wstring CommentText;
  std::wstring CharRuns;
  std::wstring FontName;
  std::wstring RangeAddress;
  std::wstring SheetName;
};

// Office tri-state values are -1 true, 0 false.
struct ShapeTransferRecord {
  double Left = 0;
  double Top = 0;
  double Width = 0;
  double Height = 0;
  double NegRotation = 0;
  double TextFontSize = 0;
  double LineWeight = 0;
  double LineTransparency = 0;
  double FillTransparency = 0;
  double Adjust1 = 0;
  double Adjust2 = 0;
  std::int32_t LineVisible = 0;
  std::int32_t LineColor = 0;
  std::int32_t DashStyle = 0;
  std::int32_t BeginArrowStyle = 0;
  std::int32_t BeginArrowLength = 0;
  std::int32_t BeginArrowWidth = 0;
  std::int32_t EndArrowStyle = 0;
  std::int32_t EndArrowLength = 0;
  std::int32_t EndArrowWidth = 0;
  std::int32_t FillColor = 0;
  std::int32_t FillVisible = 0;
  std::int32_t VerticalFlip = 0;
  std::int32_t HorizontalFlip = 0;
  std::int32_t ShapeType = 0;
  std::int32_t AutoShapeType = 0;
  std::int32_t TextHAlign = 0;
  std::int32_t TextVAlign = 0;
  std::int32_t TextUnderline = 0;
  std::int32_t TextColor = 0;
  std::int32_t Connector = 0;
  std::int32_t ConnectorType = 0;
  std::uint8_t TextBold = 0;
  std::uint8_t TextItalic = 0;
  std::wstring PictureFile;
  std::wstring TextFontName;
  std::wstring Text;
};

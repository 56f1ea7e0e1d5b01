#include "common/TransferRecordCodec.h"

#include <windows.h>

#include "common/ByteLayout.h"
#include "common/TransferProtocol.h"
#include "common/Utf16Text.h"

namespace {

// Offsets of CellTransferRecord. Text fields are counted in UTF-16 units.
namespace cell {
constexpr size_t kRecordSize = 0;
constexpr size_t kLeft = 8;
constexpr size_t kTop = 16;
constexpr size_t kWidth = 24;
constexpr size_t kHeight = 32;
constexpr size_t kMergeWidth = 40;
constexpr size_t kMergeHeight = 48;
constexpr size_t kFontSize = 56;
constexpr size_t kOrientation = 64;
constexpr size_t kIndentLevel = 68;
constexpr size_t kHorizontalAlignment = 72;
constexpr size_t kVerticalAlignment = 76;
constexpr size_t kFillColor = 80;
constexpr size_t kFillColorIndex = 84;
constexpr size_t kPattern = 88;
constexpr size_t kPatternColor = 92;
constexpr size_t kUnderline = 96;
constexpr size_t kFontColor = 100;
constexpr size_t kWrapText = 104;
constexpr size_t kBold = 105;
constexpr size_t kItalic = 106;
constexpr size_t kStrikethrough = 107;
constexpr size_t kSuperscript = 108;
constexpr size_t kSubscript = 109;
constexpr size_t kLeftEdge = 112;
constexpr size_t kTopEdge = 128;
constexpr size_t kRightEdge = 144;
constexpr size_t kBottomEdge = 160;
constexpr size_t kDiagonalDown = 176;
constexpr size_t kDiagonalUp = 188;
constexpr size_t kCellAddress = 200;
constexpr size_t kCellAddressUnits = 32;
constexpr size_t kMergeAreaAddress = 264;
constexpr size_t kMergeAreaAddressUnits = 64;
constexpr size_t kText = 392;
constexpr size_t kTextUnits = 4096;
constexpr size_t kReserved = 8584;
constexpr size_t kReservedUnits = 1024;
constexpr size_t kCommentText = 10632;
constexpr size_t kCommentTextUnits = 2048;
constexpr size_t kCharRuns = 14728;
constexpr size_t kCharRunsUnits = 1024;
constexpr size_t kFontName = 16776;
constexpr size_t kFontNameUnits = 256;
constexpr size_t kRangeAddress = 17288;
constexpr size_t kRangeAddressUnits = 64;
constexpr size_t kSheetName = 17416;
constexpr size_t kSheetNameUnits = 128;
}  // namespace cell

constexpr size_t kBorderEdgeSize = 16;
constexpr size_t kDiagonalEdgeSize = 12;

static_assert(cell::kSubscript + 1 + 2 == cell::kLeftEdge);
static_assert(cell::kLeftEdge + 4 * kBorderEdgeSize == cell::kDiagonalDown);
static_assert(cell::kDiagonalDown + kDiagonalEdgeSize == cell::kDiagonalUp);
static_assert(cell::kDiagonalUp + kDiagonalEdgeSize == cell::kCellAddress);
static_assert(cell::kCellAddress + 2 * cell::kCellAddressUnits == cell::kMergeAreaAddress);
static_assert(cell::kMergeAreaAddress + 2 * cell::kMergeAreaAddressUnits == cell::kText);
static_assert(cell::kText + 2 * cell::kTextUnits == cell::kReserved);
static_assert(cell::kReserved + 2 * cell::kReservedUnits == cell::kCommentText);
static_assert(cell::kCommentText + 2 * cell::kCommentTextUnits == cell::kCharRuns);
static_assert(cell::kCharRuns + 2 * cell::kCharRunsUnits == cell::kFontName);
static_assert(cell::kFontName + 2 * cell::kFontNameUnits == cell::kRangeAddress);
static_assert(cell::kRangeAddress + 2 * cell::kRangeAddressUnits == cell::kSheetName);
static_assert(cell::kSheetName + 2 * cell::kSheetNameUnits == kCellTransferRecordSize);
static_assert(cell::kTextUnits - 1 == kMaxCellText && cell::kCommentTextUnits - 1 == kMaxCommentText &&
              cell::kCharRunsUnits - 1 == kMaxCharRuns && cell::kFontNameUnits - 1 == kMaxFontName &&
              cell::kCellAddressUnits - 1 == kMaxCellAddress &&
              cell::kMergeAreaAddressUnits - 1 == kMaxMergeAreaAddress &&
              cell::kRangeAddressUnits - 1 == kMaxRangeAddress && cell::kSheetNameUnits - 1 == kMaxSheetName);

// Offsets of ShapeTransferRecord.
namespace shape {
constexpr size_t kRecordSize = 0;
constexpr size_t kLeft = 8;
constexpr size_t kTop = 16;
constexpr size_t kWidth = 24;
constexpr size_t kHeight = 32;
constexpr size_t kNegRotation = 40;
constexpr size_t kTextFontSize = 48;
constexpr size_t kLineWeight = 56;
constexpr size_t kLineTransparency = 64;
constexpr size_t kFillTransparency = 72;
constexpr size_t kAdjust1 = 80;
constexpr size_t kAdjust2 = 88;
constexpr size_t kLineVisible = 96;
constexpr size_t kConnectorType = 176;
constexpr size_t kTextBold = 180;
constexpr size_t kTextItalic = 181;
constexpr size_t kPictureFile = 182;
constexpr size_t kPictureFileUnits = 260;
constexpr size_t kTextFontName = 702;
constexpr size_t kTextFontNameUnits = 128;
constexpr size_t kText = 958;
constexpr size_t kTextUnits = 2048;
constexpr size_t kTailPadding = 5054;
}  // namespace shape

// The twenty-one int32 fields from LineVisible to ConnectorType, in record order.
constexpr std::int32_t ShapeTransferRecord::*kShapeIntegers[] = {
    &ShapeTransferRecord::LineVisible,      &ShapeTransferRecord::LineColor,
    &ShapeTransferRecord::DashStyle,        &ShapeTransferRecord::BeginArrowStyle,
    &ShapeTransferRecord::BeginArrowLength, &ShapeTransferRecord::BeginArrowWidth,
    &ShapeTransferRecord::EndArrowStyle,    &ShapeTransferRecord::EndArrowLength,
    &ShapeTransferRecord::EndArrowWidth,    &ShapeTransferRecord::FillColor,
    &ShapeTransferRecord::FillVisible,      &ShapeTransferRecord::VerticalFlip,
    &ShapeTransferRecord::HorizontalFlip,   &ShapeTransferRecord::ShapeType,
    &ShapeTransferRecord::AutoShapeType,    &ShapeTransferRecord::TextHAlign,
    &ShapeTransferRecord::TextVAlign,       &ShapeTransferRecord::TextUnderline,
    &ShapeTransferRecord::TextColor,        &ShapeTransferRecord::Connector,
    &ShapeTransferRecord::ConnectorType,
};
static_assert(shape::kLineVisible + 4 * (std::size(kShapeIntegers) - 1) == shape::kConnectorType);
static_assert(shape::kConnectorType + 4 == shape::kTextBold);
static_assert(shape::kTextItalic + 1 == shape::kPictureFile);
static_assert(shape::kPictureFile + 2 * shape::kPictureFileUnits == shape::kTextFontName);
static_assert(shape::kTextFontName + 2 * shape::kTextFontNameUnits == shape::kText);
static_assert(shape::kText + 2 * shape::kTextUnits == shape::kTailPadding);
static_assert(shape::kTailPadding + 2 == kShapeTransferRecordSize);
static_assert(shape::kPictureFileUnits - 1 == kMaxPictureFile &&
              shape::kTextFontNameUnits - 1 == kMaxTextFontName && shape::kTextUnits - 1 == kMaxShapeText);

void PutBorderEdge(std::span<BYTE> bytes, size_t offset, const BorderEdge& edge) {
  PutInt32(bytes, offset, edge.LineStyle);
  PutInt32(bytes, offset + 4, edge.Weight);
  PutInt32(bytes, offset + 8, edge.Color);
  PutByte(bytes, offset + 12, edge.FromCondition);
}

BorderEdge GetBorderEdge(std::span<const BYTE> bytes, size_t offset) {
  return BorderEdge{GetInt32(bytes, offset), GetInt32(bytes, offset + 4), GetInt32(bytes, offset + 8),
                    GetByte(bytes, offset + 12)};
}

void PutDiagonalEdge(std::span<BYTE> bytes, size_t offset, const DiagonalEdge& edge) {
  PutInt32(bytes, offset, edge.LineStyle);
  PutInt32(bytes, offset + 4, edge.Weight);
  PutInt32(bytes, offset + 8, edge.Color);
}

DiagonalEdge GetDiagonalEdge(std::span<const BYTE> bytes, size_t offset) {
  return DiagonalEdge{GetInt32(bytes, offset), GetInt32(bytes, offset + 4), GetInt32(bytes, offset + 8)};
}

}  // namespace

TransferRecordKind TransferRecordKindOfSize(size_t size) {
  if (size == kCellTransferRecordSize) return TransferRecordKind::kCell;
  if (size == kShapeTransferRecordSize) return TransferRecordKind::kShape;
  return TransferRecordKind::kNone;
}

std::wstring CutCharRunList(const std::wstring& runs, size_t maxUnits) {
  if (Utf16Length(runs) <= maxUnits) return runs;
  const std::wstring fitting = CutToUtf16Units(runs, maxUnits);
  // The run after the last separator that fits was cut; a separator right at the limit means
  // the run before it is whole.
  const bool endsOnRunBoundary = fitting.size() < runs.size() && runs[fitting.size()] == L':';
  if (endsOnRunBoundary) return fitting;
  const size_t separator = fitting.rfind(L':');
  return separator == std::wstring::npos ? std::wstring() : fitting.substr(0, separator);
}

std::vector<BYTE> EncodeCellTransferRecord(const CellTransferRecord& r) {
  std::vector<BYTE> bytes(kCellTransferRecordSize, 0);
  const std::span<BYTE> b(bytes);
  PutInt32(b, cell::kRecordSize, static_cast<std::int32_t>(kCellTransferRecordSize));
  PutDouble(b, cell::kLeft, r.Left);
  PutDouble(b, cell::kTop, r.Top);
  PutDouble(b, cell::kWidth, r.Width);
  PutDouble(b, cell::kHeight, r.Height);
  PutDouble(b, cell::kMergeWidth, r.MergeWidth);
  PutDouble(b, cell::kMergeHeight, r.MergeHeight);
  PutDouble(b, cell::kFontSize, r.FontSize);
  PutInt32(b, cell::kOrientation, r.Orientation);
  PutInt32(b, cell::kIndentLevel, r.IndentLevel);
  PutInt32(b, cell::kHorizontalAlignment, r.HorizontalAlignment);
  PutInt32(b, cell::kVerticalAlignment, r.VerticalAlignment);
  PutInt32(b, cell::kFillColor, r.FillColor);
  PutInt32(b, cell::kFillColorIndex, r.FillColorIndex);
  PutInt32(b, cell::kPattern, r.Pattern);
  PutInt32(b, cell::kPatternColor, r.PatternColor);
  PutInt32(b, cell::kUnderline, r.Underline);
  PutInt32(b, cell::kFontColor, r.FontColor);
  PutByte(b, cell::kWrapText, r.WrapText);
  PutByte(b, cell::kBold, r.Bold);
  PutByte(b, cell::kItalic, r.Italic);
  PutByte(b, cell::kStrikethrough, r.Strikethrough);
  PutByte(b, cell::kSuperscript, r.Superscript);
  PutByte(b, cell::kSubscript, r.Subscript);
  PutBorderEdge(b, cell::kLeftEdge, r.LeftEdge);
  PutBorderEdge(b, cell::kTopEdge, r.TopEdge);
  PutBorderEdge(b, cell::kRightEdge, r.RightEdge);
  PutBorderEdge(b, cell::kBottomEdge, r.BottomEdge);
  PutDiagonalEdge(b, cell::kDiagonalDown, r.DiagonalDown);
  PutDiagonalEdge(b, cell::kDiagonalUp, r.DiagonalUp);
  PutUtf16Field(b, cell::kCellAddress, cell::kCellAddressUnits, r.CellAddress);
  PutUtf16Field(b, cell::kMergeAreaAddress, cell::kMergeAreaAddressUnits, r.MergeAreaAddress);
  PutUtf16Field(b, cell::kText, cell::kTextUnits, r.Text);
  PutUtf16Field(b, cell::kCommentText, cell::kCommentTextUnits, r.CommentText);
  PutUtf16Field(b, cell::kCharRuns, cell::kCharRunsUnits, CutCharRunList(r.CharRuns, kMaxCharRuns));
  PutUtf16Field(b, cell::kFontName, cell::kFontNameUnits, r.FontName);
  PutUtf16Field(b, cell::kRangeAddress, cell::kRangeAddressUnits, r.RangeAddress);
  PutUtf16Field(b, cell::kSheetName, cell::kSheetNameUnits, r.SheetName);
  return bytes;
}

bool DecodeCellTransferRecord(std::span<const BYTE> b, CellTransferRecord& record) {
  if (TransferRecordKindOfSize(b.size()) != TransferRecordKind::kCell ||
      GetInt32(b, cell::kRecordSize) != static_cast<std::int32_t>(kCellTransferRecordSize))
    return false;
  CellTransferRecord r;
  r.Left = GetDouble(b, cell::kLeft);
  r.Top = GetDouble(b, cell::kTop);
  r.Width = GetDouble(b, cell::kWidth);
  r.Height = GetDouble(b, cell::kHeight);
  r.MergeWidth = GetDouble(b, cell::kMergeWidth);
  r.MergeHeight = GetDouble(b, cell::kMergeHeight);
  r.FontSize = GetDouble(b, cell::kFontSize);
  r.Orientation = GetInt32(b, cell::kOrientation);
  r.IndentLevel = GetInt32(b, cell::kIndentLevel);
  r.HorizontalAlignment = GetInt32(b, cell::kHorizontalAlignment);
  r.VerticalAlignment = GetInt32(b, cell::kVerticalAlignment);
  r.FillColor = GetInt32(b, cell::kFillColor);
  r.FillColorIndex = GetInt32(b, cell::kFillColorIndex);
  r.Pattern = GetInt32(b, cell::kPattern);
  r.PatternColor = GetInt32(b, cell::kPatternColor);
  r.Underline = GetInt32(b, cell::kUnderline);
  r.FontColor = GetInt32(b, cell::kFontColor);
  r.WrapText = GetByte(b, cell::kWrapText);
  r.Bold = GetByte(b, cell::kBold);
  r.Italic = GetByte(b, cell::kItalic);
  r.Strikethrough = GetByte(b, cell::kStrikethrough);
  r.Superscript = GetByte(b, cell::kSuperscript);
  r.Subscript = GetByte(b, cell::kSubscript);
  r.LeftEdge = GetBorderEdge(b, cell::kLeftEdge);
  r.TopEdge = GetBorderEdge(b, cell::kTopEdge);
  r.RightEdge = GetBorderEdge(b, cell::kRightEdge);
  r.BottomEdge = GetBorderEdge(b, cell::kBottomEdge);
  r.DiagonalDown = GetDiagonalEdge(b, cell::kDiagonalDown);
  r.DiagonalUp = GetDiagonalEdge(b, cell::kDiagonalUp);
  r.CellAddress = GetUtf16Field(b, cell::kCellAddress, cell::kCellAddressUnits);
  r.MergeAreaAddress = GetUtf16Field(b, cell::kMergeAreaAddress, cell::kMergeAreaAddressUnits);
  r.Text = GetUtf16Field(b, cell::kText, cell::kTextUnits);
  r.CommentText = GetUtf16Field(b, cell::kCommentText, cell::kCommentTextUnits);
  r.CharRuns = GetUtf16Field(b, cell::kCharRuns, cell::kCharRunsUnits);
  r.FontName = GetUtf16Field(b, cell::kFontName, cell::kFontNameUnits);
  r.RangeAddress = GetUtf16Field(b, cell::kRangeAddress, cell::kRangeAddressUnits);
  r.SheetName = GetUtf16Field(b, cell::kSheetName, cell::kSheetNameUnits);
  record = std::move(r);
  return true;
}

std::vector<BYTE> EncodeShapeTransferRecord(const ShapeTransferRecord& r) {
  std::vector<BYTE> bytes(kShapeTransferRecordSize, 0);
  const std::span<BYTE> b(bytes);
  PutInt32(b, shape::kRecordSize, static_cast<std::int32_t>(kShapeTransferRecordSize));
  PutDouble(b, shape::kLeft, r.Left);
  PutDouble(b, shape::kTop, r.Top);
  PutDouble(b, shape::kWidth, r.Width);
  PutDouble(b, shape::kHeight, r.Height);
  PutDouble(b, shape::kNegRotation, r.NegRotation);
  PutDouble(b, shape::kTextFontSize, r.TextFontSize);
  PutDouble(b, shape::kLineWeight, r.LineWeight);
  PutDouble(b, shape::kLineTransparency, r.LineTransparency);
  PutDouble(b, shape::kFillTransparency, r.FillTransparency);
  PutDouble(b, shape::kAdjust1, r.Adjust1);
  PutDouble(b, shape::kAdjust2, r.Adjust2);
  for (size_t i = 0; i < std::size(kShapeIntegers); ++i)
    PutInt32(b, shape::kLineVisible + 4 * i, r.*kShapeIntegers[i]);
  PutByte(b, shape::kTextBold, r.TextBold);
  PutByte(b, shape::kTextItalic, r.TextItalic);
  PutUtf16Field(b, shape::kPictureFile, shape::kPictureFileUnits, r.PictureFile);
  PutUtf16Field(b, shape::kTextFontName, shape::kTextFontNameUnits, r.TextFontName);
  PutUtf16Field(b, shape::kText, shape::kTextUnits, r.Text);
  return bytes;
}

bool DecodeShapeTransferRecord(std::span<const BYTE> b, ShapeTransferRecord& record) {
  if (TransferRecordKindOfSize(b.size()) != TransferRecordKind::kShape ||
      GetInt32(b, shape::kRecordSize) != static_cast<std::int32_t>(kShapeTransferRecordSize))
    return false;
  ShapeTransferRecord r;
  r.Left = GetDouble(b, shape::kLeft);
  r.Top = GetDouble(b, shape::kTop);
  r.Width = GetDouble(b, shape::kWidth);
  r.Height = GetDouble(b, shape::kHeight);
  r.NegRotation = GetDouble(b, shape::kNegRotation);
  r.TextFontSize = GetDouble(b, shape::kTextFontSize);
  r.LineWeight = GetDouble(b, shape::kLineWeight);
  r.LineTransparency = GetDouble(b, shape::kLineTransparency);
  r.FillTransparency = GetDouble(b, shape::kFillTransparency);
  r.Adjust1 = GetDouble(b, shape::kAdjust1);
  r.Adjust2 = GetDouble(b, shape::kAdjust2);
  for (size_t i = 0; i < std::size(kShapeIntegers); ++i)
    r.*kShapeIntegers[i] = GetInt32(b, shape::kLineVisible + 4 * i);
  r.TextBold = GetByte(b, shape::kTextBold);
  r.TextItalic = GetByte(b, shape::kTextItalic);
  r.PictureFile = GetUtf16Field(b, shape::kPictureFile, shape::kPictureFileUnits);
  r.TextFontName = GetUtf16Field(b, shape::kTextFontName, shape::kTextFontNameUnits);
  r.Text = GetUtf16Field(b, shape::kText, shape::kTextUnits);
  record = std::move(r);
  return true;
}

std::vector<char> EncodeTransferText(const std::wstring& text) {
  const int needed = WideCharToMultiByte(CP_THREAD_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return {'\0'};
  std::vector<char> bytes(static_cast<size_t>(needed));
  WideCharToMultiByte(CP_THREAD_ACP, 0, text.c_str(), -1, bytes.data(), needed, nullptr, nullptr);
  return bytes;
}

std::wstring DecodeTransferText(std::span<const BYTE> bytes) {
  size_t length = 0;
  while (length < bytes.size() && bytes[length] != 0) ++length;
  if (length == 0) return L"";
  const auto* chars = reinterpret_cast<LPCSTR>(bytes.data());
  const int needed = MultiByteToWideChar(CP_THREAD_ACP, 0, chars, static_cast<int>(length), nullptr, 0);
  if (needed <= 0) return L"";
  std::wstring text(static_cast<size_t>(needed), L'\0');
  MultiByteToWideChar(CP_THREAD_ACP, 0, chars, static_cast<int>(length), text.data(), needed);
  return text;
}

/*
 * Turns the two transfer records into fixed-size byte blocks and back, and decodes the 8-bit text
 * line. Offsets live in the cell and shape namespaces, and static_asserts check them against each
 * other and against the record sizes. kCellFields and kShapeFields tie each member to its offset,
 * and PutFields and GetFields are handed these tables with a zero-filled or a received block.
 * Encoding writes the size field, then the table's fields. Decoding accepts a block only by its
 * exact size, which also tells a cell record from a shape record.
 */
#include "common/TransferRecordCodec.h"

#include <windows.h>

#include "common/ByteFields.h"
#include "common/TransferProtocol.h"
#include "common/Utf16Text.h"

namespace {

// Offsets of CellTransferRecord. Text fields are counted in UTF-16 units.
namespace cell {
// The record begins with its own size as an int32 in bytes 0..3. Bytes 4..7 are never written and
// stay zero, so Left starts at 8.
constexpr size_t kRecordSize = 0;
// Seven doubles follow, 8 bytes each, from Left at 8 to FontSize at 56.
constexpr size_t kLeft = 8;
constexpr size_t kTop = 16;
constexpr size_t kWidth = 24;
constexpr size_t kHeight = 32;
constexpr size_t kMergeWidth = 40;
constexpr size_t kMergeHeight = 48;
constexpr size_t kFontSize = 56;
// Ten int32 fields follow, 4 bytes each, from 64 to 100.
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
// Six one-byte flags take bytes 104..109.
constexpr size_t kWrapText = 104;
constexpr size_t kBold = 105;
constexpr size_t kItalic = 106;
constexpr size_t kStrikethrough = 107;
constexpr size_t kSuperscript = 108;
constexpr size_t kSubscript = 109;
// Bytes 110 and 111 are padding, so the edges start at 112.
constexpr size_t kLeftEdge = 112;
// Each border edge takes 16 bytes: three int32 at 0, 4 and 8, the one-byte FromCondition at 12,
// and three zero bytes after it.
constexpr size_t kTopEdge = 128;
constexpr size_t kRightEdge = 144;
constexpr size_t kBottomEdge = 160;
// Diagonal edges take 12 bytes, the three int32 alone.
constexpr size_t kDiagonalDown = 176;
constexpr size_t kDiagonalUp = 188;
// From here on each text field takes twice its unit count in bytes, NUL included. For example,
// CellAddress's 32 units fill bytes 200..263.
constexpr size_t kCellAddress = 200;
constexpr size_t kCellAddressUnits = 32;
constexpr size_t kMergeAreaAddress = 264;
constexpr size_t kMergeAreaAddressUnits = 64;
constexpr size_t kText = 392;
constexpr size_t kTextUnits = 4096;
// The reserved field has no entry in kCellFields, so its 2048 bytes are never written and stay
// zero.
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

// These asserts chain each field's end to the next offset: 109 + 1 + 2 = 112 for the padding, 112
// + 4 * 16 = 176 for the borders, and so on up to 17416 + 2 * 128 = 17672, the whole record. A
// changed offset or size that leaves a gap or an overlap stops the build.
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
// Each field holds one unit more than its text limit, for the terminating NUL, so 4096 units carry
// at most 4095.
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
// LineVisible opens the run of int32 fields at 96, 100, ..., 176. kShapeFields places the ones in
// between by their distance from it.
constexpr size_t kLineVisible = 96;
constexpr size_t kConnectorType = 176;
constexpr size_t kTextBold = 180;
constexpr size_t kTextItalic = 181;
// PictureFile starts right after the two flags at 180 and 181, with no padding.
constexpr size_t kPictureFile = 182;
constexpr size_t kPictureFileUnits = 260;
constexpr size_t kTextFontName = 702;
constexpr size_t kTextFontNameUnits = 128;
constexpr size_t kText = 958;
constexpr size_t kTextUnits = 2048;
// Two bytes of padding end the record at 5056.
constexpr size_t kTailPadding = 5054;
}  // namespace shape

static_assert(shape::kLineVisible + 4 * 20 == shape::kConnectorType);  // twenty-one int32 fields
static_assert(shape::kConnectorType + 4 == shape::kTextBold);
static_assert(shape::kTextItalic + 1 == shape::kPictureFile);
static_assert(shape::kPictureFile + 2 * shape::kPictureFileUnits == shape::kTextFontName);
static_assert(shape::kTextFontName + 2 * shape::kTextFontNameUnits == shape::kText);
static_assert(shape::kText + 2 * shape::kTextUnits == shape::kTailPadding);
static_assert(shape::kTailPadding + 2 == kShapeTransferRecordSize);
static_assert(shape::kPictureFileUnits - 1 == kMaxPictureFile &&
              shape::kTextFontNameUnits - 1 == kMaxTextFontName && shape::kTextUnits - 1 == kMaxShapeText);

// An edge's fields from the edge's own offset; a border edge adds the condition flag.
constexpr ByteField<BorderEdge> kBorderEdgeFields[] = {
    FieldAt<&BorderEdge::LineStyle>(0),
    FieldAt<&BorderEdge::Weight>(4),
    FieldAt<&BorderEdge::Color>(8),
    FieldAt<&BorderEdge::FromCondition>(12),
};
// A diagonal edge has no condition flag, so its table stops at offset 8.
constexpr ByteField<DiagonalEdge> kDiagonalEdgeFields[] = {
    FieldAt<&DiagonalEdge::LineStyle>(0),
    FieldAt<&DiagonalEdge::Weight>(4),
    FieldAt<&DiagonalEdge::Color>(8),
};

// The run list is cut at a run boundary, never inside a run.
constexpr ByteField<CellTransferRecord> RunListAt(std::size_t offset) {
  // Unlike the plain text fields, the writer first cuts the run list with CutCharRunList, so the
  // field never ends in part of a run. The reader takes the field as it stands.
  return {offset,
          [](std::span<BYTE> b, std::size_t at, const CellTransferRecord& r) {
            PutUtf16Field(b, at, cell::kCharRunsUnits, CutCharRunList(r.CharRuns, kMaxCharRuns));
          },
          [](std::span<const BYTE> b, std::size_t at, CellTransferRecord& r) {
            r.CharRuns = GetUtf16Field(b, at, cell::kCharRunsUnits);
          }};
}

using C = CellTransferRecord;
// Every entry carries its own offset, so the order of the table does not decide where a field
// lands in the block.
constexpr ByteField<C> kCellFields[] = {
    FieldAt<&C::Left>(cell::kLeft),
    FieldAt<&C::Top>(cell::kTop),
    FieldAt<&C::Width>(cell::kWidth),
    FieldAt<&C::Height>(cell::kHeight),
    FieldAt<&C::MergeWidth>(cell::kMergeWidth),
    FieldAt<&C::MergeHeight>(cell::kMergeHeight),
    FieldAt<&C::FontSize>(cell::kFontSize),
    FieldAt<&C::Orientation>(cell::kOrientation),
    FieldAt<&C::IndentLevel>(cell::kIndentLevel),
    FieldAt<&C::HorizontalAlignment>(cell::kHorizontalAlignment),
    FieldAt<&C::VerticalAlignment>(cell::kVerticalAlignment),
    FieldAt<&C::FillColor>(cell::kFillColor),
    FieldAt<&C::FillColorIndex>(cell::kFillColorIndex),
    FieldAt<&C::Pattern>(cell::kPattern),
    FieldAt<&C::PatternColor>(cell::kPatternColor),
    FieldAt<&C::Underline>(cell::kUnderline),
    FieldAt<&C::FontColor>(cell::kFontColor),
    FieldAt<&C::WrapText>(cell::kWrapText),
    FieldAt<&C::Bold>(cell::kBold),
    FieldAt<&C::Italic>(cell::kItalic),
    FieldAt<&C::Strikethrough>(cell::kStrikethrough),
    FieldAt<&C::Superscript>(cell::kSuperscript),
    FieldAt<&C::Subscript>(cell::kSubscript),
    RecordFieldAt<&C::LeftEdge, kBorderEdgeFields>(cell::kLeftEdge),
    RecordFieldAt<&C::TopEdge, kBorderEdgeFields>(cell::kTopEdge),
    RecordFieldAt<&C::RightEdge, kBorderEdgeFields>(cell::kRightEdge),
    RecordFieldAt<&C::BottomEdge, kBorderEdgeFields>(cell::kBottomEdge),
    RecordFieldAt<&C::DiagonalDown, kDiagonalEdgeFields>(cell::kDiagonalDown),
    RecordFieldAt<&C::DiagonalUp, kDiagonalEdgeFields>(cell::kDiagonalUp),
    TextFieldAt<&C::CellAddress, cell::kCellAddressUnits>(cell::kCellAddress),
    TextFieldAt<&C::MergeAreaAddress, cell::kMergeAreaAddressUnits>(cell::kMergeAreaAddress),
    TextFieldAt<&C::Text, cell::kTextUnits>(cell::kText),
    TextFieldAt<&C::CommentText, cell::kCommentTextUnits>(cell::kCommentText),
    RunListAt(cell::kCharRuns),
    TextFieldAt<&C::FontName, cell::kFontNameUnits>(cell::kFontName),
    TextFieldAt<&C::RangeAddress, cell::kRangeAddressUnits>(cell::kRangeAddress),
    TextFieldAt<&C::SheetName, cell::kSheetNameUnits>(cell::kSheetName),
};

using S = ShapeTransferRecord;
// The fields from LineColor to Connector lie at steps of 4 after LineVisible, in the order
// ShapeTransferRecord declares them.
constexpr ByteField<S> kShapeFields[] = {
    FieldAt<&S::Left>(shape::kLeft),
    FieldAt<&S::Top>(shape::kTop),
    FieldAt<&S::Width>(shape::kWidth),
    FieldAt<&S::Height>(shape::kHeight),
    FieldAt<&S::NegRotation>(shape::kNegRotation),
    FieldAt<&S::TextFontSize>(shape::kTextFontSize),
    FieldAt<&S::LineWeight>(shape::kLineWeight),
    FieldAt<&S::LineTransparency>(shape::kLineTransparency),
    FieldAt<&S::FillTransparency>(shape::kFillTransparency),
    FieldAt<&S::Adjust1>(shape::kAdjust1),
    FieldAt<&S::Adjust2>(shape::kAdjust2),
    FieldAt<&S::LineVisible>(shape::kLineVisible),
    FieldAt<&S::LineColor>(shape::kLineVisible + 4),
    FieldAt<&S::DashStyle>(shape::kLineVisible + 8),
    FieldAt<&S::BeginArrowStyle>(shape::kLineVisible + 12),
    FieldAt<&S::BeginArrowLength>(shape::kLineVisible + 16),
    FieldAt<&S::BeginArrowWidth>(shape::kLineVisible + 20),
    FieldAt<&S::EndArrowStyle>(shape::kLineVisible + 24),
    FieldAt<&S::EndArrowLength>(shape::kLineVisible + 28),
    FieldAt<&S::EndArrowWidth>(shape::kLineVisible + 32),
    FieldAt<&S::FillColor>(shape::kLineVisible + 36),
    FieldAt<&S::FillVisible>(shape::kLineVisible + 40),
    FieldAt<&S::VerticalFlip>(shape::kLineVisible + 44),
    FieldAt<&S::HorizontalFlip>(shape::kLineVisible + 48),
    FieldAt<&S::ShapeType>(shape::kLineVisible + 52),
    FieldAt<&S::AutoShapeType>(shape::kLineVisible + 56),
    FieldAt<&S::TextHAlign>(shape::kLineVisible + 60),
    FieldAt<&S::TextVAlign>(shape::kLineVisible + 64),
    FieldAt<&S::TextUnderline>(shape::kLineVisible + 68),
    FieldAt<&S::TextColor>(shape::kLineVisible + 72),
    FieldAt<&S::Connector>(shape::kLineVisible + 76),
    FieldAt<&S::ConnectorType>(shape::kConnectorType),
    FieldAt<&S::TextBold>(shape::kTextBold),
    FieldAt<&S::TextItalic>(shape::kTextItalic),
    TextFieldAt<&S::PictureFile, shape::kPictureFileUnits>(shape::kPictureFile),
    TextFieldAt<&S::TextFontName, shape::kTextFontNameUnits>(shape::kTextFontName),
    TextFieldAt<&S::Text, shape::kTextUnits>(shape::kText),
};

}  // namespace

// Only an exact size matches; a block one byte short or long is kNone.
TransferRecordKind TransferRecordKindOfSize(size_t size) {
  if (size == kCellTransferRecordSize) return TransferRecordKind::kCell;
  if (size == kShapeTransferRecordSize) return TransferRecordKind::kShape;
  return TransferRecordKind::kNone;
}

// For runs "ab:cd:ef" with maxUnits 5, the cut gives "ab:cd", the next unit is ':' and "ab:cd" is
// kept. With 4, the cut "ab:c" ends inside a run and is taken back to "ab". With 1, the cut "a"
// has no separator and the result is empty.
std::wstring CutCharRunList(const std::wstring& runs, size_t maxUnits) {
  if (Utf16Length(runs) <= maxUnits) return runs;
  const std::wstring fitting = CutToUtf16Units(runs, maxUnits);
  // The run after the last separator that fits was cut; a separator right at the limit means
  // the run before it is whole.
  const bool endsOnRunBoundary = fitting.size() < runs.size() && runs[fitting.size()] == L':';
  if (endsOnRunBoundary) return fitting;
  // Backs up to just before the last separator, dropping the partial run together with the
  // separator.
  const size_t separator = fitting.rfind(L':');
  return separator == std::wstring::npos ? std::wstring() : fitting.substr(0, separator);
}

std::vector<BYTE> EncodeCellTransferRecord(const CellTransferRecord& r) {
  // The block is zero-filled first, so padding, reserved bytes and every unit after a text's end
  // stay zero unless a field writes them.
  std::vector<BYTE> bytes(kCellTransferRecordSize, 0);
  // The size field has no table entry and is written here alone.
  PutInt32(bytes, cell::kRecordSize, static_cast<std::int32_t>(kCellTransferRecordSize));
  PutFields(bytes, kCellFields, r);
  return bytes;
}

bool DecodeCellTransferRecord(std::span<const BYTE> b, CellTransferRecord& record) {
  // The size check comes first and bounds every offset GetFields reads; a shape-sized or odd-sized
  // block returns false at once.
  if (TransferRecordKindOfSize(b.size()) != TransferRecordKind::kCell) return false;
  // Filled as a local and moved into the caller's record only after all fields are read.
  CellTransferRecord r;
  GetFields(b, kCellFields, r);
  record = std::move(r);
  return true;
}

std::vector<BYTE> EncodeShapeTransferRecord(const ShapeTransferRecord& r) {
  std::vector<BYTE> bytes(kShapeTransferRecordSize, 0);
  PutInt32(bytes, shape::kRecordSize, static_cast<std::int32_t>(kShapeTransferRecordSize));
  PutFields(bytes, kShapeFields, r);
  return bytes;
}

bool DecodeShapeTransferRecord(std::span<const BYTE> b, ShapeTransferRecord& record) {
  if (TransferRecordKindOfSize(b.size()) != TransferRecordKind::kShape) return false;
  ShapeTransferRecord r;
  GetFields(b, kShapeFields, r);
  record = std::move(r);
  return true;
}

std::wstring DecodeTransferText(std::span<const BYTE> bytes) {
  size_t length = 0;
  while (length < bytes.size() && bytes[length] != 0) ++length;
  // An empty line returns early, because MultiByteToWideChar fails on a zero length.
  if (length == 0) return L"";
  const auto* chars = reinterpret_cast<LPCSTR>(bytes.data());
  // The first call, without a buffer, returns the number of wide characters needed. CP_THREAD_ACP
  // uses the calling thread's ANSI code page.
  const int needed = MultiByteToWideChar(CP_THREAD_ACP, 0, chars, static_cast<int>(length), nullptr, 0);
  // A failed conversion gives an empty text rather than an error.
  if (needed <= 0) return L"";
  std::wstring text(static_cast<size_t>(needed), L'\0');
  // The second call fills the string the first call sized.
  MultiByteToWideChar(CP_THREAD_ACP, 0, chars, static_cast<int>(length), text.data(), needed);
  return text;
}

#include "common/TransferRecordCodec.h"

#include <windows.h>

#include <variant>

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

static_assert(shape::kLineVisible + 4 * 20 == shape::kConnectorType);  // twenty-one int32 fields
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

// A text field of `units` UTF-16 units; a run list is cut at a run boundary, never inside a run.
template <class Record>
struct TextMember {
  std::wstring Record::*member;
  size_t units;
  bool runList = false;
};

// One field of a record's layout: its offset and the member it carries. One table per record
// drives both writing and reading, so the two directions cannot disagree.
template <class Record>
struct Field {
  size_t offset;
  std::variant<double Record::*, std::int32_t Record::*, std::uint8_t Record::*, BorderEdge Record::*,
               DiagonalEdge Record::*, TextMember<Record>>
      member;
};

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

template <class Record, size_t N>
void PutFields(std::span<BYTE> b, const Field<Record> (&fields)[N], const Record& r) {
  for (const Field<Record>& field : fields) {
    const size_t at = field.offset;
    std::visit(Overloaded{
                   [&](double Record::*m) { PutDouble(b, at, r.*m); },
                   [&](std::int32_t Record::*m) { PutInt32(b, at, r.*m); },
                   [&](std::uint8_t Record::*m) { PutByte(b, at, r.*m); },
                   [&](BorderEdge Record::*m) { PutBorderEdge(b, at, r.*m); },
                   [&](DiagonalEdge Record::*m) { PutDiagonalEdge(b, at, r.*m); },
                   [&](const TextMember<Record>& t) {
                     PutUtf16Field(b, at, t.units,
                                   t.runList ? CutCharRunList(r.*t.member, t.units - 1) : r.*t.member);
                   },
               },
               field.member);
  }
}

template <class Record, size_t N>
void GetFields(std::span<const BYTE> b, const Field<Record> (&fields)[N], Record& r) {
  for (const Field<Record>& field : fields) {
    const size_t at = field.offset;
    std::visit(Overloaded{
                   [&](double Record::*m) { r.*m = GetDouble(b, at); },
                   [&](std::int32_t Record::*m) { r.*m = GetInt32(b, at); },
                   [&](std::uint8_t Record::*m) { r.*m = GetByte(b, at); },
                   [&](BorderEdge Record::*m) { r.*m = GetBorderEdge(b, at); },
                   [&](DiagonalEdge Record::*m) { r.*m = GetDiagonalEdge(b, at); },
                   [&](const TextMember<Record>& t) { r.*t.member = GetUtf16Field(b, at, t.units); },
               },
               field.member);
  }
}

using C = CellTransferRecord;
const Field<C> kCellFields[] = {
    {cell::kLeft, &C::Left},
    {cell::kTop, &C::Top},
    {cell::kWidth, &C::Width},
    {cell::kHeight, &C::Height},
    {cell::kMergeWidth, &C::MergeWidth},
    {cell::kMergeHeight, &C::MergeHeight},
    {cell::kFontSize, &C::FontSize},
    {cell::kOrientation, &C::Orientation},
    {cell::kIndentLevel, &C::IndentLevel},
    {cell::kHorizontalAlignment, &C::HorizontalAlignment},
    {cell::kVerticalAlignment, &C::VerticalAlignment},
    {cell::kFillColor, &C::FillColor},
    {cell::kFillColorIndex, &C::FillColorIndex},
    {cell::kPattern, &C::Pattern},
    {cell::kPatternColor, &C::PatternColor},
    {cell::kUnderline, &C::Underline},
    {cell::kFontColor, &C::FontColor},
    {cell::kWrapText, &C::WrapText},
    {cell::kBold, &C::Bold},
    {cell::kItalic, &C::Italic},
    {cell::kStrikethrough, &C::Strikethrough},
    {cell::kSuperscript, &C::Superscript},
    {cell::kSubscript, &C::Subscript},
    {cell::kLeftEdge, &C::LeftEdge},
    {cell::kTopEdge, &C::TopEdge},
    {cell::kRightEdge, &C::RightEdge},
    {cell::kBottomEdge, &C::BottomEdge},
    {cell::kDiagonalDown, &C::DiagonalDown},
    {cell::kDiagonalUp, &C::DiagonalUp},
    {cell::kCellAddress, TextMember<C>{&C::CellAddress, cell::kCellAddressUnits}},
    {cell::kMergeAreaAddress, TextMember<C>{&C::MergeAreaAddress, cell::kMergeAreaAddressUnits}},
    {cell::kText, TextMember<C>{&C::Text, cell::kTextUnits}},
    {cell::kCommentText, TextMember<C>{&C::CommentText, cell::kCommentTextUnits}},
    {cell::kCharRuns, TextMember<C>{&C::CharRuns, cell::kCharRunsUnits, true}},
    {cell::kFontName, TextMember<C>{&C::FontName, cell::kFontNameUnits}},
    {cell::kRangeAddress, TextMember<C>{&C::RangeAddress, cell::kRangeAddressUnits}},
    {cell::kSheetName, TextMember<C>{&C::SheetName, cell::kSheetNameUnits}},
};

using S = ShapeTransferRecord;
const Field<S> kShapeFields[] = {
    {shape::kLeft, &S::Left},
    {shape::kTop, &S::Top},
    {shape::kWidth, &S::Width},
    {shape::kHeight, &S::Height},
    {shape::kNegRotation, &S::NegRotation},
    {shape::kTextFontSize, &S::TextFontSize},
    {shape::kLineWeight, &S::LineWeight},
    {shape::kLineTransparency, &S::LineTransparency},
    {shape::kFillTransparency, &S::FillTransparency},
    {shape::kAdjust1, &S::Adjust1},
    {shape::kAdjust2, &S::Adjust2},
    {shape::kLineVisible, &S::LineVisible},
    {shape::kLineVisible + 4, &S::LineColor},
    {shape::kLineVisible + 8, &S::DashStyle},
    {shape::kLineVisible + 12, &S::BeginArrowStyle},
    {shape::kLineVisible + 16, &S::BeginArrowLength},
    {shape::kLineVisible + 20, &S::BeginArrowWidth},
    {shape::kLineVisible + 24, &S::EndArrowStyle},
    {shape::kLineVisible + 28, &S::EndArrowLength},
    {shape::kLineVisible + 32, &S::EndArrowWidth},
    {shape::kLineVisible + 36, &S::FillColor},
    {shape::kLineVisible + 40, &S::FillVisible},
    {shape::kLineVisible + 44, &S::VerticalFlip},
    {shape::kLineVisible + 48, &S::HorizontalFlip},
    {shape::kLineVisible + 52, &S::ShapeType},
    {shape::kLineVisible + 56, &S::AutoShapeType},
    {shape::kLineVisible + 60, &S::TextHAlign},
    {shape::kLineVisible + 64, &S::TextVAlign},
    {shape::kLineVisible + 68, &S::TextUnderline},
    {shape::kLineVisible + 72, &S::TextColor},
    {shape::kLineVisible + 76, &S::Connector},
    {shape::kConnectorType, &S::ConnectorType},
    {shape::kTextBold, &S::TextBold},
    {shape::kTextItalic, &S::TextItalic},
    {shape::kPictureFile, TextMember<S>{&S::PictureFile, shape::kPictureFileUnits}},
    {shape::kTextFontName, TextMember<S>{&S::TextFontName, shape::kTextFontNameUnits}},
    {shape::kText, TextMember<S>{&S::Text, shape::kTextUnits}},
};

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
  PutInt32(bytes, cell::kRecordSize, static_cast<std::int32_t>(kCellTransferRecordSize));
  PutFields(bytes, kCellFields, r);
  return bytes;
}

bool DecodeCellTransferRecord(std::span<const BYTE> b, CellTransferRecord& record) {
  if (TransferRecordKindOfSize(b.size()) != TransferRecordKind::kCell ||
      GetInt32(b, cell::kRecordSize) != static_cast<std::int32_t>(kCellTransferRecordSize))
    return false;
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
  if (TransferRecordKindOfSize(b.size()) != TransferRecordKind::kShape ||
      GetInt32(b, shape::kRecordSize) != static_cast<std::int32_t>(kShapeTransferRecordSize))
    return false;
  ShapeTransferRecord r;
  GetFields(b, kShapeFields, r);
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

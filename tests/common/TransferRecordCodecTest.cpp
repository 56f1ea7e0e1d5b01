/*
 * Pins the byte layout of the cell and shape transfer records: each sample is encoded and compared
 * byte for byte with a block laid down by hand at the field offsets, then decoded back. Further
 * tests check that the exact block length alone picks the record kind, that a failed decode leaves
 * its target as it was, that long texts are cut to their fixed fields with room for a terminator,
 * that a run list is cut only between runs, and that a text line is read in code page 1252.
 */
#include "common/TransferRecordCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/TransferProtocol.h"

namespace {

using Bytes = std::vector<BYTE>;

// The expected bytes are laid down here by hand at the offsets of the record tables, with
// helpers of the test's own.
void Le(Bytes& b, size_t offset, std::uint64_t value, size_t width) {
  // Writes the value low byte first; at() throws on an offset past the block, so a mistyped offset
  // fails the test.
  for (size_t i = 0; i < width; ++i) b.at(offset + i) = static_cast<BYTE>(value >> (8 * i));
}
void I32(Bytes& b, size_t offset, std::int32_t value) {
  // The cast to unsigned keeps the bits, so -4128 becomes 0xFFFFEFE0 and is written E0 EF FF FF.
  Le(b, offset, static_cast<std::uint32_t>(value), 4);
}
void F64(Bytes& b, size_t offset, double value) {
  std::uint64_t raw = 0;
  // The double's IEEE 754 bits are copied as they are and written like an 8-byte integer.
  std::memcpy(&raw, &value, 8);
  Le(b, offset, raw, 8);
}
void Text(Bytes& b, size_t offset, const std::u16string& units) {
  // Each UTF-16 unit takes two bytes; no terminator is written because the block starts zeroed.
  for (size_t i = 0; i < units.size(); ++i) Le(b, offset + 2 * i, units[i], 2);
}

CellTransferRecord SampleCell() {
  CellTransferRecord r;
  r.Left = 1.5;
  r.Top = 2.5;
  r.Width = 48.0;
  r.Height = 15.0;
  r.MergeWidth = 96.0;
  r.MergeHeight = 30.0;
  r.FontSize = 11.0;
  r.Orientation = -4128;
  r.IndentLevel = 2;
  r.HorizontalAlignment = -4108;
  r.VerticalAlignment = -4107;
  r.FillColor = 0x00FFCC;
  r.FillColorIndex = -4142;
  r.Pattern = 17;
  r.PatternColor = 0x102030;
  r.Underline = 2;
  r.FontColor = 0x0000FF;
  r.WrapText = 1;
  r.Bold = 1;
  r.Italic = 1;
  r.Strikethrough = 1;
  r.Superscript = 1;
  r.Subscript = 1;
  r.LeftEdge = {1, 2, 0x111111, 1};
  r.TopEdge = {-4115, -4138, 0x222222, 0};
  r.RightEdge = {4, 4, 0x333333, 1};
  r.BottomEdge = {-4119, 2, 0x444444, 0};
  r.DiagonalDown = {5, 2, 0x555555};
  r.DiagonalUp = {-4118, 2, 0x666666};
  r.CellAddress = L"$B$3";
  r.MergeAreaAddress = L"$B$3:$C$4";
  r.Text = L"Caf\xE9 \U0001F600";
  r.CommentText = L"note";
  r.CharRuns = L"Arial|10|b1|i0|u0|s0|1:Arial|10|b0|i0|u0|s0|3";
  r.FontName = L"Arial";
  r.RangeAddress = L"Prices";
  r.SheetName = L"Sheet1";
  return r;
}

Bytes ExpectedSampleCell() {
  // The block starts all zero, so every byte not set below, terminators and the unused rest of
  // each text field included, is expected to be zero.
  Bytes b(17672, 0);
  b[0] = 0x08;  // 17672 = 0x4508
  b[1] = 0x45;
  F64(b, 8, 1.5);
  F64(b, 16, 2.5);
  F64(b, 24, 48.0);
  F64(b, 32, 15.0);
  F64(b, 40, 96.0);
  F64(b, 48, 30.0);
  F64(b, 56, 11.0);
  I32(b, 64, -4128);
  I32(b, 68, 2);
  I32(b, 72, -4108);
  I32(b, 76, -4107);
  I32(b, 80, 0x00FFCC);
  I32(b, 84, -4142);
  I32(b, 88, 17);
  I32(b, 92, 0x102030);
  I32(b, 96, 2);
  I32(b, 100, 0x0000FF);
  // The six one-byte flags WrapText through Subscript sit at 104 to 109; 110 and 111 stay zero
  // before the edges.
  for (size_t offset = 104; offset <= 109; ++offset) b[offset] = 1;
  const std::int32_t edges[4][4] = {
      {1, 2, 0x111111, 1}, {-4115, -4138, 0x222222, 0}, {4, 4, 0x333333, 1}, {-4119, 2, 0x444444, 0}};
  // Each edge takes 16 bytes: three 32-bit values at +0, +4 and +8 and a one-byte flag at +12, so
  // LeftEdge starts at 112 and BottomEdge at 160.
  for (size_t e = 0; e < 4; ++e) {
    I32(b, 112 + 16 * e, edges[e][0]);
    I32(b, 116 + 16 * e, edges[e][1]);
    I32(b, 120 + 16 * e, edges[e][2]);
    b[124 + 16 * e] = static_cast<BYTE>(edges[e][3]);
  }
  // The two diagonals have no flag and take 12 bytes each, 176 to 199.
  I32(b, 176, 5);
  I32(b, 180, 2);
  I32(b, 184, 0x555555);
  I32(b, 188, -4118);
  I32(b, 192, 2);
  I32(b, 196, 0x666666);
  // Text fields are fixed widths in UTF-16 units: CellAddress 32 units from 200 to 264,
  // MergeAreaAddress 64 to 392, FontName 256 from 16776, RangeAddress 64 from 17288 and SheetName
  // 128 from 17416 to the end at 17672.
  Text(b, 200, u"$B$3");
  Text(b, 264, u"$B$3:$C$4");
  // The character above U+FFFF goes out as a surrogate pair, so the six-character sample fills
  // seven units here.
  Text(b, 392, u"Caf\xE9 \xD83D\xDE00");
  Text(b, 10632, u"note");
  Text(b, 14728, u"Arial|10|b1|i0|u0|s0|1:Arial|10|b0|i0|u0|s0|3");
  Text(b, 16776, u"Arial");
  Text(b, 17288, u"Prices");
  Text(b, 17416, u"Sheet1");
  return b;
}

ShapeTransferRecord SampleShape() {
  ShapeTransferRecord r;
  r.Left = 10.0;
  r.Top = 20.0;
  r.Width = 30.0;
  r.Height = 40.0;
  r.NegRotation = -45.0;
  r.TextFontSize = 12.0;
  r.LineWeight = 0.75;
  r.LineTransparency = 0.25;
  r.FillTransparency = 0.5;
  r.Adjust1 = 0.125;
  r.Adjust2 = -0.375;
  std::int32_t value = 1;
  // The 21 fields get -1 to -21 in the order of their offsets, so a field shifted or swapped shows
  // as a wrong number in the bytes laid down from 96.
  for (std::int32_t* field :
       {&r.LineVisible,     &r.LineColor,     &r.DashStyle,      &r.BeginArrowStyle, &r.BeginArrowLength,
        &r.BeginArrowWidth, &r.EndArrowStyle, &r.EndArrowLength, &r.EndArrowWidth,   &r.FillColor,
        &r.FillVisible,     &r.VerticalFlip,  &r.HorizontalFlip, &r.ShapeType,       &r.AutoShapeType,
        &r.TextHAlign,      &r.TextVAlign,    &r.TextUnderline,  &r.TextColor,       &r.Connector,
        &r.ConnectorType})
    *field = -(value++);
  r.TextBold = 1;
  r.TextItalic = 1;
  r.PictureFile = L"C:\\pics\\chart1.png";
  r.TextFontName = L"Calibri";
  r.Text = L"Box text";
  return r;
}

Bytes ExpectedSampleShape() {
  Bytes b(5056, 0);
  b[0] = 0xC0;  // 5056 = 0x13C0
  b[1] = 0x13;
  F64(b, 8, 10.0);
  F64(b, 16, 20.0);
  F64(b, 24, 30.0);
  F64(b, 32, 40.0);
  F64(b, 40, -45.0);
  F64(b, 48, 12.0);
  F64(b, 56, 0.75);
  F64(b, 64, 0.25);
  F64(b, 72, 0.5);
  F64(b, 80, 0.125);
  F64(b, 88, -0.375);
  // LineVisible at 96 holds -1, and so on to ConnectorType at 176 holding -21.
  for (int i = 0; i < 21; ++i) I32(b, 96 + 4 * i, -(i + 1));
  // TextBold and TextItalic are single bytes, so the texts begin at 182: PictureFile 260 units,
  // TextFontName 128 from 702 and Text 2048 from 958, leaving two zero bytes before 5056.
  b[180] = 1;
  b[181] = 1;
  Text(b, 182, u"C:\\pics\\chart1.png");
  Text(b, 702, u"Calibri");
  Text(b, 958, u"Box text");
  return b;
}

TEST(TransferRecordCodecTest, CellRecordPutsEveryFieldAtItsOffset) {
  const Bytes encoded = EncodeCellTransferRecord(SampleCell());
  const Bytes expected = ExpectedSampleCell();
  ASSERT_EQ(encoded.size(), expected.size());
  // Reports only the first differing byte, since FAIL returns from the test, instead of dumping a
  // block of thousands of bytes.
  for (size_t i = 0; i < expected.size(); ++i)
    if (encoded[i] != expected[i]) FAIL() << "first difference at byte " << i;
}

TEST(TransferRecordCodecTest, ShapeRecordPutsEveryFieldAtItsOffset) {
  const Bytes encoded = EncodeShapeTransferRecord(SampleShape());
  const Bytes expected = ExpectedSampleShape();
  ASSERT_EQ(encoded.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    if (encoded[i] != expected[i]) FAIL() << "first difference at byte " << i;
}

TEST(TransferRecordCodecTest, RecordsRoundTrip) {
  CellTransferRecord cell;
  // Decoding the hand-laid bytes and encoding again must give them back unchanged; the checks
  // after it spot a few fields, Text among them.
  ASSERT_TRUE(DecodeCellTransferRecord(ExpectedSampleCell(), cell));
  EXPECT_EQ(EncodeCellTransferRecord(cell), ExpectedSampleCell());
  EXPECT_EQ(cell.Text, SampleCell().Text);
  EXPECT_EQ(cell.BottomEdge.LineStyle, -4119);
  EXPECT_EQ(cell.DiagonalUp.Color, 0x666666);
  EXPECT_EQ(cell.FillColorIndex, -4142);

  ShapeTransferRecord shape;
  ASSERT_TRUE(DecodeShapeTransferRecord(ExpectedSampleShape(), shape));
  EXPECT_EQ(EncodeShapeTransferRecord(shape), ExpectedSampleShape());
  EXPECT_EQ(shape.ConnectorType, -21);
  EXPECT_EQ(shape.PictureFile, L"C:\\pics\\chart1.png");
}

TEST(TransferRecordCodecTest, DecodersAcceptOnlyTheirExactSize) {
  // Only the exact length picks a kind: one byte short or over, and twice the cell size, give
  // kNone.
  EXPECT_EQ(TransferRecordKindOfSize(17672), TransferRecordKind::kCell);
  EXPECT_EQ(TransferRecordKindOfSize(5056), TransferRecordKind::kShape);
  for (size_t size : {0, 4, 5055, 5057, 17671, 17673, 2 * 17672})
    EXPECT_EQ(TransferRecordKindOfSize(size), TransferRecordKind::kNone);

  const CellTransferRecord untouched = SampleCell();
  CellTransferRecord cell = untouched;
  Bytes cellBytes = ExpectedSampleCell();
  // Each failed decode must leave the record as it was; Text still holding the sample's value
  // checks that.
  EXPECT_FALSE(DecodeCellTransferRecord(std::span(cellBytes).first(17671), cell));
  Bytes longer = cellBytes;
  longer.push_back(0);
  EXPECT_FALSE(DecodeCellTransferRecord(longer, cell));
  EXPECT_FALSE(DecodeCellTransferRecord(ExpectedSampleShape(), cell));
  EXPECT_EQ(cell.Text, untouched.Text);

  ShapeTransferRecord shape;
  EXPECT_FALSE(DecodeShapeTransferRecord(ExpectedSampleCell(), shape));
  const Bytes shapeBytes = ExpectedSampleShape();
  EXPECT_FALSE(DecodeShapeTransferRecord(std::span(shapeBytes).first(5055), shape));
}

// The block's size says which record it is; the record's own size field is not read.
TEST(TransferRecordCodecTest, TheSizeFieldIsNotRead) {
  Bytes cellBytes = ExpectedSampleCell();
  Bytes shapeBytes = ExpectedSampleShape();
  // The first four bytes hold the size, 0x4508 for a cell; zeroing them must not stop either
  // decode.
  for (Bytes* bytes : {&cellBytes, &shapeBytes}) std::fill_n(bytes->begin(), 4, BYTE{0});
  CellTransferRecord cell;
  ASSERT_TRUE(DecodeCellTransferRecord(cellBytes, cell));
  EXPECT_EQ(cell.Text, SampleCell().Text);
  ShapeTransferRecord shape;
  ASSERT_TRUE(DecodeShapeTransferRecord(shapeBytes, shape));
  EXPECT_EQ(shape.Text, SampleShape().Text);
}

TEST(TransferRecordCodecTest, LongTextsAreCutToTheirFields) {
  struct Limit {
    const char* name;
    std::wstring CellTransferRecord::*field;
    size_t offset;
    size_t max;
  };
  const Limit limits[] = {
      {"CellAddress", &CellTransferRecord::CellAddress, 200, 31},
      {"MergeAreaAddress", &CellTransferRecord::MergeAreaAddress, 264, 63},
      {"Text", &CellTransferRecord::Text, 392, 4095},
      {"CommentText", &CellTransferRecord::CommentText, 10632, 2047},
      {"FontName", &CellTransferRecord::FontName, 16776, 255},
      {"RangeAddress", &CellTransferRecord::RangeAddress, 17288, 63},
      {"SheetName", &CellTransferRecord::SheetName, 17416, 127},
  };
  for (const Limit& limit : limits) {
    SCOPED_TRACE(limit.name);
    for (size_t length : {limit.max, limit.max + 1, limit.max + 500}) {
      CellTransferRecord record;
      record.*limit.field = std::wstring(length, L'x');
      const Bytes bytes = EncodeCellTransferRecord(record);
      // With CellAddress, max 31: byte 260 holds the last 'x' and byte 262 the zero terminator,
      // two bytes before MergeAreaAddress at 264.
      EXPECT_EQ(bytes[limit.offset + 2 * (limit.max - 1)], 'x');
      EXPECT_EQ(bytes[limit.offset + 2 * limit.max], 0);  // the terminator always fits
      CellTransferRecord decoded;
      ASSERT_TRUE(DecodeCellTransferRecord(bytes, decoded));
      EXPECT_EQ(decoded.*limit.field, std::wstring(limit.max, L'x'));
    }
  }
  // Text carried from a merge head keeps its mark when cut.
  CellTransferRecord carried;
  // The cut removes units from the end, so the mark at the front survives and only trailing
  // letters are lost.
  carried.Text = kMergeCarriedTextMark + std::wstring(5000, L'h');
  CellTransferRecord decoded;
  ASSERT_TRUE(DecodeCellTransferRecord(EncodeCellTransferRecord(carried), decoded));
  EXPECT_EQ(decoded.Text, kMergeCarriedTextMark + std::wstring(4094, L'h'));

  struct ShapeLimit {
    const char* name;
    std::wstring ShapeTransferRecord::*field;
    size_t max;
  };
  for (const ShapeLimit& limit : {ShapeLimit{"PictureFile", &ShapeTransferRecord::PictureFile, 259},
                                  ShapeLimit{"TextFontName", &ShapeTransferRecord::TextFontName, 127},
                                  ShapeLimit{"Text", &ShapeTransferRecord::Text, 2047}}) {
    SCOPED_TRACE(limit.name);
    ShapeTransferRecord shape;
    shape.*limit.field = std::wstring(limit.max + 3, L'y');
    ShapeTransferRecord back;
    ASSERT_TRUE(DecodeShapeTransferRecord(EncodeShapeTransferRecord(shape), back));
    EXPECT_EQ(back.*limit.field, std::wstring(limit.max, L'y'));
  }
}

TEST(TransferRecordCodecTest, RunListIsCutAfterTheLastWholeRun) {
  // Runs of exactly 22 units: "Arial|10|b0|i0|u0|s0|9"; 46 of them with separators make 1057.
  std::wstring runs;
  std::vector<size_t> ends;
  for (int i = 0; i < 46; ++i) {
    if (!runs.empty()) runs += L':';
    runs += L"Arial|10|b0|i0|u0|s0|9";
    ends.push_back(runs.size());
  }
  ASSERT_GT(runs.size(), 1023u);
  const std::wstring cut = CutCharRunList(runs, 1023);
  // Each run adds 23 units with its separator: 44 runs end at 1011, and a 45th would reach 1034,
  // past 1023.
  EXPECT_EQ(cut, runs.substr(0, ends[43]));  // 44 runs take 44 * 23 - 1 = 1011 units
  EXPECT_NE(cut.back(), L':');

  struct CutCase {
    const wchar_t* runs;
    size_t max;
    const wchar_t* expected;
  };
  const CutCase cases[] = {
      {L"aa:bb:cc", 8, L"aa:bb:cc"},  // fits whole
      {L"aa:bb:cc", 7, L"aa:bb"},     // cut inside the last run
      {L"aa:bb:cc", 5, L"aa:bb"},     // the limit falls right before a separator
      {L"aa:bb:cc", 6, L"aa:bb"},     // the limit falls right after a separator
      {L"aaaa:b", 3, L""},            // not even the first run fits
  };
  // With the limit 6 the kept prefix "aa:bb:" ends in a separator, which goes; with 3 no run fits
  // whole and nothing is kept rather than part of one.
  for (const CutCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.runs << " / " << c.max);
    EXPECT_EQ(CutCharRunList(c.runs, c.max), c.expected);
  }

  CellTransferRecord record;
  record.CharRuns = runs;
  CellTransferRecord decoded;
  ASSERT_TRUE(DecodeCellTransferRecord(EncodeCellTransferRecord(record), decoded));
  // The encoder applies the same cut to CharRuns, whose field spans 1024 units from 14728 to
  // 16776.
  EXPECT_EQ(decoded.CharRuns, cut);
}

TEST(TransferRecordCodecTest, TextLineIsReadInCodePage1252UpToItsTerminator) {
  // The NUL is appended as a character so it stays inside the string; a literal would end at it.
  const std::string line = std::string("C:\\t\xE9st\\opt\x80.tso is loaded.") + '\0' + "after";
  const Bytes bytes(line.begin(), line.end());
  // Byte 0xE9 reads as U+00E9 and 0x80 as the euro sign U+20AC, as code page 1252 maps them, and
  // the bytes after the NUL are dropped.
  EXPECT_EQ(DecodeTransferText(bytes), L"C:\\t\xE9st\\opt\x20AC.tso is loaded.");
  EXPECT_EQ(DecodeTransferText(Bytes{'a', 'b'}), L"ab");  // no terminator: up to the end
  EXPECT_EQ(DecodeTransferText(Bytes{}), L"");
}

}  // namespace

/*
 * Tests that WriteLinkData stores a table cell's spreadsheet link and setup as attributes under
 * one handler, and that ReadLinkData restores them into the link and the current setup. Each
 * attribute id holds one part: 0 is the link record, 1 and 3 are the setup blocks, and 2 is the
 * font map. Most tests place a cell through WriteLinkData. Others plant hand-made or damaged bytes
 * with PlaceWithAttributes to check how reading rejects them, reports them and leaves things
 * unchanged. Registry options and the function state are set before writing because they change
 * what gets stored.
 */
#include "../model/ByteVector.h"
#include "../model/FontMapEntry.h"
#include "LinkStoreFixture.h"
#include "app/link/TableCellStore.h"
#include "app/model/table/XlsLinkInfo.h"

#include <DgnPlatform/DgnFile.h>

#include <algorithm>
#include <cmath>

namespace tessarine::test {
namespace {

using Bentley::DgnPlatform::EditElementHandle;
using Bentley::DgnPlatform::ElementHandle;

// Every attribute the tests write or read uses this handler id. They are told apart only by the
// numeric id passed alongside it.
const Bentley::DgnPlatform::XAttributeHandlerId kHandler(3900, 0);

// The font map with one entry, in the archive's bytes.
ExcelFontMapArray OneEntryMap() {
  ExcelFontMapArray map;
  map.m_entries = {Entry(L"Arial", L"Bold", L"Tahoma", 3, 2)};
  return map;
}
// These are the exact bytes of attribute 2 when OneEntryMap is the current map. The font map tests
// also cut three bytes off the end to make a map that is too short.
const std::vector<std::uint8_t> kOneEntryMapBytes = {
    0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,                                  // version 1, count 1
    0xFF, 0xFE, 0xFF, 0x05, 'A',  0,    'r',  0,    'i', 0, 'a', 0, 'l', 0,          // Arial
    0xFF, 0xFE, 0xFF, 0x04, 'B',  0,    'o',  0,    'l', 0, 'd', 0,                  // Bold
    0xFF, 0xFE, 0xFF, 0x06, 'T',  0,    'a',  0,    'h', 0, 'o', 0, 'm', 0, 'a', 0,  // Tahoma
    0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00};                                 // 3, TrueType

// Tests that expect the setup to change pass 1 as ReadLinkData's third argument. Tests that only
// check the link pass 0.
class TableCellStore : public LinkStoreTest {
 protected:
  // A placed cell written by WriteLinkData from the link and the current setup.
  ElementHandle PlaceLinked(const CXlsLinkInfo& link) {
    auto cell = NewCell();
    // A return of 1 from WriteLinkData means the attributes were scheduled. Placing the cell
    // afterwards commits them, so Attribute can read them back.
    EXPECT_EQ(WriteLinkData(cell, &link), 1);
    return Place(cell);
  }
  // A placed cell carrying the given attributes of the table's handler.
  static ElementHandle PlaceWithAttributes(
      const std::vector<std::pair<Bentley::UInt32, std::vector<BYTE>>>& ids) {
    auto cell = NewCell();
    // This skips WriteLinkData, so a test can store sizes and values that the writer would never
    // produce.
    for (const auto& [id, bytes] : ids)
      cell.ScheduleWriteXAttribute(kHandler, id, bytes.size(), bytes.data());
    return Place(cell);
  }
  std::vector<BYTE> LinkRecordOf(const wchar_t* path) {
    // Only the path field is filled. The sheet, range and time fields stay zero, so they read back
    // as empty text.
    std::vector<BYTE> bytes(2088, 0);
    PutUnits(bytes, 0, std::u16string(path, path + std::wcslen(path)));
    return bytes;
  }
};

// The record is 2088 bytes made of four 522-byte fields, each holding 261 UTF-16 units. The fields
// start at 0, 522, 1044 and 1566. The time is stored as text, not as a number.
TEST_F(TableCellStore, TheLinkRecordHoldsPathSheetRangeAndSaveTimeAtTheirOffsets) {
  const ElementHandle element = PlaceLinked(MakeLink(L"C:\\Data\\Costs.xlsx"));
  std::vector<std::uint8_t> expected(2088, 0);
  PutUnits(expected, 0, u"C:\\Data\\Costs.xlsx");
  PutUnits(expected, 522, u"Costs");
  PutUnits(expected, 1044, u"$A$1:$D$9");
  PutUnits(expected, 1566, u"3/4/2024 10:05:00 AM");
  EXPECT_EQ(Attribute(element, 0), expected);
}

TEST_F(TableCellStore, BothSetupBlocksAreStoredAndReadBackIntoTheCurrentSetup) {
  m_setup.ImportObj = 7;
  m_setup.FontSizes = L"8;10;12";
  m_setup.SplitRowsToColumns = 1;
  m_setup.SecondColumnCorner = {5, 6, 0};
  const ElementHandle element = PlaceLinked(MakeLink(L"C:\\Data\\Costs.xlsx"));
  // Each block must match the writer's own StoreBlock output byte for byte.
  EXPECT_EQ(Attribute(element, 1), m_setup.StoreBlock1());
  EXPECT_EQ(Attribute(element, 3), m_setup.StoreBlock2());
  bool fontMapPresent = true;
  // By default no font map is written, so attribute 2 is absent.
  Attribute(element, 2, &fontMapPresent);
  EXPECT_FALSE(fontMapPresent);

  TessarineSetup read;
  // ReadLinkData fills whichever setup is current, so a fresh setup proves that the values came
  // from the element.
  SetCurrentSetup(&read);
  CXlsLinkInfo link;
  ASSERT_EQ(ReadLinkData(element, &link, 1), 1);
  EXPECT_EQ(read.StoreBlock1(), m_setup.StoreBlock1());
  EXPECT_EQ(read.StoreBlock2(), m_setup.StoreBlock2());
  EXPECT_EQ(read.ImportObj, 7);
  EXPECT_EQ(link.m_workbookPath, L"C:\\Data\\Costs.xlsx");
  EXPECT_EQ(link.m_worksheet, L"Costs");
  EXPECT_EQ(link.m_range, L"$A$1:$D$9");
  EXPECT_EQ(link.m_lastSaveTime.GetStatus(), COleDateTime::valid);
  EXPECT_EQ(link.m_lastSaveTime.GetMinute(), 5);
  // Comparing m_dt checks that the text form of the time parses back to the same value, not just
  // the same minute.
  EXPECT_DOUBLE_EQ(link.m_lastSaveTime.m_dt, COleDateTime(2024, 3, 4, 10, 5, 0).m_dt);
}

TEST_F(TableCellStore, EmptySheetAndRangeComeBackEmptyAndANullTimeStaysNull) {
  CXlsLinkInfo written = MakeLink(L"C:\\Data\\Costs.xlsx", L"", L"");
  written.m_lastSaveTime.SetStatus(COleDateTime::null);
  const ElementHandle element = PlaceLinked(written);
  CXlsLinkInfo link = MakeLink(L"old", L"old", L"old");
  // The "old" values must be overwritten, so empty stored fields replace what the link held
  // before.
  ASSERT_EQ(ReadLinkData(element, &link, 0), 1);
  EXPECT_EQ(link.m_worksheet, L"");
  EXPECT_EQ(link.m_range, L"");
  EXPECT_EQ(link.m_lastSaveTime.GetStatus(), COleDateTime::null);
}

TEST_F(TableCellStore, AnInvalidTimeIsStoredAsTheLibrarysTextAndReadsBackNull) {
  CXlsLinkInfo written = MakeLink(L"C:\\Data\\Costs.xlsx");
  written.m_lastSaveTime.SetStatus(COleDateTime::invalid);
  const ElementHandle element = PlaceLinked(written);
  std::vector<std::uint8_t> expected(522, 0);
  PutUnits(expected, 0, u"Invalid DateTime");
  const auto record = Attribute(element, 0);
  // The time field runs from offset 1566 to the end, 522 bytes in all. The library's text for an
  // invalid time fills its start and the rest is zero.
  EXPECT_EQ(std::vector<std::uint8_t>(record.begin() + 1566, record.end()), expected);
  CXlsLinkInfo link;
  ASSERT_EQ(ReadLinkData(element, &link, 0), 1);
  // That text does not parse as a time, so reading yields null rather than invalid.
  EXPECT_EQ(link.m_lastSaveTime.GetStatus(), COleDateTime::null);
}

TEST_F(TableCellStore, LongPathsAreCutTo260AndTextAfterABarIsDropped) {
  // This path is 300 characters long. Only the first 260 are expected back.
  const std::wstring longPath = L"C:\\" + std::wstring(297, L'x');
  CXlsLinkInfo link;
  ASSERT_EQ(ReadLinkData(PlaceLinked(MakeLink(longPath)), &link, 0), 1);
  EXPECT_EQ(link.m_workbookPath, longPath.substr(0, 260));

  // The record is planted by hand because the writer is not used here. Everything from the bar
  // onward is dropped when the path is read.
  ASSERT_EQ(ReadLinkData(PlaceWithAttributes({{0, LinkRecordOf(L"C:\\Book.xlsx|pw:1234")}}), &link, 0), 1);
  EXPECT_EQ(link.m_workbookPath, L"C:\\Book.xlsx");
}

TEST_F(TableCellStore, ThePathIsStoredInTheFormLinkPathTypeChooses) {
  // Relative forms are worked out against the folder of this active design file, C:\Jobs\Bridge.
  Bentley::MstnPlatform::ISessionMgr::GetActiveDgnFile()->SetFileName(L"C:\\Jobs\\Bridge\\Plan.dgn");
  const struct {
    int linkPathType;
    int functionState;
    const wchar_t* path;
    const wchar_t* stored;
  } cases[] = {
      {0, kFuncCreate, L"C:\\Jobs\\Bridge\\Costs.xlsx", L"C:\\Jobs\\Bridge\\Costs.xlsx"},
      {1, kFuncCreate, L"C:\\Jobs\\Bridge\\Costs.xlsx", L".\\Costs.xlsx"},
      {1, kFuncEdit, L"C:\\Jobs\\Data\\Costs.xlsx", L"..\\Data\\Costs.xlsx"},
      {2, kFuncCreate, L"C:\\Jobs\\Data\\Costs.xlsx", L"Costs.xlsx"},
      {1, kFuncUpdate, L"C:\\Jobs\\Bridge\\Costs.xlsx", L"C:\\Jobs\\Bridge\\Costs.xlsx"},
      {2, kFuncUpdate, L"..\\Data\\Costs.xlsx", L"..\\Data\\Costs.xlsx"},
      {1, kFuncCreate, L"", L""},
      {7, kFuncCreate, L"https://example.com/Costs.xlsx", L"https://example.com/Costs.xlsx"},
  };
  for (const auto& c : cases) {
    // The registry value persists between iterations, so each case sets its own.
    CRegistry::WriteInt(kOptionsBaseKey, L"LinkPathType", c.linkPathType);
    SetFunctionState(c.functionState);
    CXlsLinkInfo link;
    ASSERT_EQ(ReadLinkData(PlaceLinked(MakeLink(c.path)), &link, 0), 1);
    EXPECT_EQ(link.m_workbookPath, c.stored) << c.linkPathType << " " << c.path;
  }
}

TEST_F(TableCellStore, AFolderPathOrNoLinkWritesNothingAtAll) {
  auto cell = NewCell();
  // A path ending in a backslash names a folder, not a workbook. It is rejected just like a null
  // link.
  const CXlsLinkInfo folder = MakeLink(L"C:\\Data\\");
  EXPECT_EQ(WriteLinkData(cell, &folder), 0);
  EXPECT_EQ(WriteLinkData(cell, nullptr), 0);
  const ElementHandle element = Place(cell);
  // None of the four ids may be present after both rejected writes.
  for (Bentley::UInt32 id : {0u, 1u, 2u, 3u}) {
    bool present = true;
    Attribute(element, id, &present);
    EXPECT_FALSE(present) << id;
  }
  CXlsLinkInfo link;
  // A cell with no record reads as 0, whether or not a link is passed.
  EXPECT_EQ(ReadLinkData(element, &link, 1), 0);
  EXPECT_EQ(ReadLinkData(element, nullptr, 1), 0);
}

TEST_F(TableCellStore, StoredDataOfTheWrongSizeIsReportedAndChangesNothing) {
  // Block 1 from m_setup is the correct size, so each case damages exactly one thing.
  const std::vector<BYTE> block1 = m_setup.StoreBlock1();
  const struct {
    const char* what;
    std::vector<std::pair<Bentley::UInt32, std::vector<BYTE>>> ids;
    const wchar_t* message;
  } cases[] = {
      {"short link record",
       {{0, std::vector<BYTE>(2086, 0)}, {1, block1}},
       L"The link information corrupted. Element Id: "},
      {"empty link record", {{0, {}}, {1, block1}}, L"The link information corrupted. Element Id: "},
      {"short block 1",
       {{0, LinkRecordOf(L"C:\\New.xlsx")}, {1, std::vector<BYTE>(24750, 1)}},
       L"The properties of the table corrupted. Element Id: "},
  };
  for (const auto& c : cases) {
    // The transcript is cleared each time so that Shown counts only this case's message.
    standin::TranscriptClear();
    TessarineSetup read;
    // This marker value proves that a failed read left the setup alone.
    read.ImportObj = 3;
    SetCurrentSetup(&read);
    const ElementHandle element = PlaceWithAttributes(c.ids);
    CXlsLinkInfo link = MakeLink(L"C:\\Old.xlsx");
    EXPECT_EQ(ReadLinkData(element, &link, 1), 0) << c.what;
    EXPECT_EQ(link.m_workbookPath, L"C:\\Old.xlsx") << c.what;
    EXPECT_EQ(read.ImportObj, 3) << c.what;
    // The message ends with the element's id and a full stop, and appears exactly once.
    EXPECT_EQ(Shown(c.message + std::to_wstring(element.GetElementId()) + L"."), 1) << c.what;
  }
}

// One stored value written at its offset in block 1 or block 2, and whether a table can have it.
struct StoredValue {
  // This label names the case in the trace output.
  const char* what;
  // Selects block 1 or block 2.
  int block;
  // The byte offset within the chosen block where the bytes are copied.
  std::size_t offset;
  std::vector<BYTE> bytes;
  // Whether ReadLinkData should accept the block, returning 1 and applying both blocks.
  bool usable;
};

std::vector<BYTE> Int32Bytes(std::int32_t value) {
  std::vector<BYTE> bytes(4, 0);
  // The value is written as four little-endian bytes, so -1 becomes four 0xFF bytes.
  PutLe(bytes, 0, static_cast<std::uint32_t>(value), 4);
  return bytes;
}
std::vector<BYTE> DoubleBytes(double value) {
  std::vector<BYTE> bytes(8, 0);
  PutLeDouble(bytes, 0, value);
  return bytes;
}
std::vector<BYTE> TextBytes(const std::u16string& text) {
  // The text is written as UTF-16 with no terminator. The block's following bytes stay as they
  // were after the copy.
  std::vector<BYTE> bytes(text.size() * 2, 0);
  PutUnits(bytes, 0, text);
  return bytes;
}

// Values no table can have make the blocks corrupt: reported, and neither link nor setup changes.
// Values at the ends of their ranges are read as they are.
TEST_F(TableCellStore, StoredValuesOutOfTheirRangesMakeTheBlocksCorrupt) {
  // Non-finite, negative, zero or huge doubles are rejected, as are column, row and font size
  // lists holding extreme numbers. The integer options, weights and colours listed here are
  // accepted as stored, even when they fall outside the ranges their labels suggest.
  const StoredValue cases[] = {
      {"cell Excel points not a number", 1, 8, DoubleBytes(NAN), false},
      {"cell drawing units infinite", 1, 16, DoubleBytes(INFINITY), false},
      {"font Excel points negative", 1, 24, DoubleBytes(-1), false},
      {"font drawing units beyond any scale", 1, 32, DoubleBytes(1e300), false},
      {"width factor zero", 1, 40, DoubleBytes(0), false},
      {"width factor not a number", 1, 40, DoubleBytes(NAN), false},
      {"cell scale option 3", 1, 56, Int32Bytes(3), true},
      {"font scale option -1", 1, 60, Int32Bytes(-1), true},
      {"thin weight 32", 1, 64, Int32Bytes(32), true},
      {"bold weight -2", 1, 80, Int32Bytes(-2), true},
      {"thin colour 256", 1, 84, Int32Bytes(256), true},
      {"bold colour -2", 1, 100, Int32Bytes(-2), true},
      {"line colour option 3", 1, 104, Int32Bytes(3), true},
      {"text colour option 0xFFFFFFFF", 1, 108, std::vector<BYTE>(4, 0xFF), true},
      {"column width of 1e9 master units", 1, 16550, TextBytes(u"20;1e9"), false},
      {"row height of 2e9 master units", 1, 20648, TextBytes(u"5;2e9"), false},
      {"font size height of 1e9", 1, 8356, TextBytes(u"10:1e9*"), false},
      {"font size of a millionth of a point", 1, 8356, TextBytes(u"0.000001:5*"), false},
      {"every byte 0xFF", 1, 0, std::vector<BYTE>(24752, 0xFF), false},
      {"first column corner not a number", 2, 8, DoubleBytes(NAN), false},
      {"second column corner beyond the drawing", 2, 40, DoubleBytes(1e20), false},
      {"scale pair of zeros", 1, 8, DoubleBytes(0), true},
      {"thin weight by level", 1, 64, Int32Bytes(-1), true},
      {"thick weight 31", 1, 72, Int32Bytes(31), true},
      {"thin colour by level", 1, 84, Int32Bytes(-1), true},
      {"bold colour 255", 1, 100, Int32Bytes(255), true},
      {"cell scale option 2", 1, 56, Int32Bytes(2), true},
      {"wide columns", 1, 16550, TextBytes(u"20;1000000"), true},
      {"font sizes passed over", 1, 8356, TextBytes(u"0:5*;10:0*"), true},
      {"column corner far out", 2, 8, DoubleBytes(1e10), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    standin::TranscriptClear();
    std::vector<BYTE> block1 = m_setup.StoreBlock1();
    std::vector<BYTE> block2 = m_setup.StoreBlock2();
    // The copy must fit inside the block. The all-0xFF case fills block 1 exactly, from offset 0
    // to 24752.
    std::copy(c.bytes.begin(), c.bytes.end(), (c.block == 1 ? block1 : block2).begin() + c.offset);
    const ElementHandle element =
        PlaceWithAttributes({{0, LinkRecordOf(L"C:\\New.xlsx")}, {1, block1}, {3, block2}});
    TessarineSetup read;
    read.ImportObj = 3;
    SetCurrentSetup(&read);
    // These snapshots are taken before reading, so a rejected read must leave the setup equal to
    // them.
    const std::vector<BYTE> before1 = read.StoreBlock1();
    const std::vector<BYTE> before2 = read.StoreBlock2();
    CXlsLinkInfo link = MakeLink(L"C:\\Old.xlsx");
    EXPECT_EQ(ReadLinkData(element, &link, 1), c.usable ? 1 : 0);
    EXPECT_EQ(link.m_workbookPath, c.usable ? L"C:\\New.xlsx" : L"C:\\Old.xlsx");
    // An accepted read applies the planted bytes unchanged, including the out-of-range integers.
    EXPECT_EQ(read.StoreBlock1(), c.usable ? block1 : before1);
    EXPECT_EQ(read.StoreBlock2(), c.usable ? block2 : before2);
    EXPECT_EQ(Shown(L"The properties of the table corrupted. Element Id: " +
                    std::to_wstring(element.GetElementId()) + L"."),
              c.usable ? 0 : 1);
  }
}

// A block 2 of the wrong size, 19600 bytes here, does not fail the read. Block 1 is still applied
// and nothing is reported.
TEST_F(TableCellStore, ABlock2OfTheWrongSizeIsSkippedSilently) {
  m_setup.ImportObj = 9;
  m_setup.SplitRowsToColumns = 1;
  const ElementHandle element = PlaceWithAttributes(
      {{0, LinkRecordOf(L"C:\\New.xlsx")}, {1, m_setup.StoreBlock1()}, {3, std::vector<BYTE>(19600, 0)}});
  TessarineSetup read;
  read.SplitRowsToColumns = 1;
  read.FirstColumnCorner = {1, 2, 3};
  SetCurrentSetup(&read);
  CXlsLinkInfo link;
  EXPECT_EQ(ReadLinkData(element, &link, 1), 1);
  EXPECT_EQ(read.ImportObj, 9);
  // The corner keeps the value set before reading, which shows that block 2 was not applied.
  EXPECT_EQ(read.FirstColumnCorner.y, 2);
  EXPECT_TRUE(standin::TranscriptLines().empty());
}

TEST_F(TableCellStore, TheFontMapIsStoredOnlyWhenConfiguredAndTheTableMapsFonts) {
  m_setup.FontMap = OneEntryMap();
  const struct {
    int saveFontMap;
    std::uint8_t useFontOpt;
    bool stored;
  } cases[] = {{0, 0, false}, {1, 1, false}, {1, 0, true}};
  for (const auto& c : cases) {
    CRegistry::WriteInt(kOptionsBaseKey, L"SaveFontMapToCell", c.saveFontMap);
    m_setup.UseFontOpt = c.useFontOpt;
    bool present = false;
    const auto bytes = Attribute(PlaceLinked(MakeLink(L"C:\\A.xlsx")), 2, &present);
    EXPECT_EQ(present, c.stored) << c.saveFontMap << " " << int{c.useFontOpt};
    if (c.stored) {
      // The stored bytes must match the archive form of OneEntryMap exactly.
      EXPECT_EQ(bytes, kOneEntryMapBytes);
    }
  }
}

TEST_F(TableCellStore, TheStoredFontMapIsReadBackIntoTheCurrentSetup) {
  CRegistry::WriteInt(kOptionsBaseKey, L"SaveFontMapToCell", 1);
  m_setup.UseFontOpt = 0;
  m_setup.FontMap = OneEntryMap();
  const ElementHandle element = PlaceLinked(MakeLink(L"C:\\A.xlsx"));
  TessarineSetup read;
  read.UseFontOpt = 0;
  SetCurrentSetup(&read);
  CXlsLinkInfo link;
  ASSERT_EQ(ReadLinkData(element, &link, 1), 1);
  ASSERT_EQ(read.FontMap.m_entries.size(), 1u);
  // The Microsoft font name and number come from the stored map, not from a map the fresh setup
  // already held.
  EXPECT_EQ(read.FontMap.m_entries[0].m_msFontName, L"Tahoma");
  EXPECT_EQ(read.FontMap.m_entries[0].m_msFontNumber, 3);
  EXPECT_TRUE(standin::TranscriptLines().empty());
}

TEST_F(TableCellStore, AMissingEmptyOrCutFontMapIsReportedAndTheLinkIsStillRead) {
  CRegistry::WriteInt(kOptionsBaseKey, L"SaveFontMapToCell", 1);
  m_setup.UseFontOpt = 0;
  // Dropping three bytes cuts into the last entry's final number.
  const std::vector<BYTE> cut(kOneEntryMapBytes.begin(), kOneEntryMapBytes.end() - 3);
  const struct {
    const char* what;
    std::vector<std::pair<Bentley::UInt32, std::vector<BYTE>>> fontMap;
  } cases[] = {{"missing", {}}, {"empty", {{2, {}}}}, {"cut", {{2, cut}}}};
  for (const auto& c : cases) {
    standin::TranscriptClear();
    auto ids = c.fontMap;
    ids.push_back({0, LinkRecordOf(L"C:\\A.xlsx")});
    ids.push_back({1, m_setup.StoreBlock1()});
    const ElementHandle element = PlaceWithAttributes(ids);
    TessarineSetup read;
    read.UseFontOpt = 0;
    // The read setup starts with a map, so the test can see that a bad stored map does not replace
    // it.
    read.FontMap = OneEntryMap();
    SetCurrentSetup(&read);
    CXlsLinkInfo link;
    // With the option on and UseFontOpt 0, a missing map is reported in the same way as an empty
    // or cut one. The link is still read and 1 is returned.
    EXPECT_EQ(ReadLinkData(element, &link, 1), 1) << c.what;
    EXPECT_EQ(link.m_workbookPath, L"C:\\A.xlsx") << c.what;
    EXPECT_EQ(read.FontMap.m_entries.size(), 1u) << c.what;
    EXPECT_EQ(Shown(L"The font map in the table corrupted. Element Id: " +
                    std::to_wstring(element.GetElementId()) + L"."),
              1)
        << c.what;
  }
}

TEST_F(TableCellStore, ACellWithoutBlock1TakesItsOptionsFromOlderLinkages) {
  auto cell = NewCell();
  const std::vector<BYTE> record = LinkRecordOf(L"C:\\New.xlsx");
  cell.ScheduleWriteXAttribute(kHandler, 0, record.size(), record.data());
  // These are older string linkages carrying a sheet name and an option value, written beside a
  // record that has no block 1.
  mdlLinkage_appendStringLinkage(cell, 5, L"Old sheet");
  mdlLinkage_appendStringLinkage(cell, 67, L"12");
  const ElementHandle element = Place(cell);
  CXlsLinkInfo link;
  ASSERT_EQ(ReadLinkData(element, &link, 1), 1);
  EXPECT_EQ(link.m_workbookPath, L"C:\\New.xlsx");
  // The record's link holds over the older link linkages, which a relink leaves as they were.
  EXPECT_EQ(link.m_worksheet, L"");
  // No other setup is made current here, so the option lands in m_setup. The linkage text "12"
  // becomes ImportObj 12.
  EXPECT_EQ(m_setup.ImportObj, 12);
}

}  // namespace
}  // namespace tessarine::test

// The links of picked tables as the Link Manager keeps them, and the changes it writes onto the
// tables: merged links, relinked and unlinked elements, folders replaced.

#include "../model/ByteVector.h"
#include "LinkStoreFixture.h"
#include "app/link/CXlsLinkMan.h"
#include "app/link/LegacyLinkage.h"
#include "app/link/LinkChecks.h"
#include "app/link/TableCellStore.h"
#include "app/link/TableLinkEdits.h"
#include "app/model/table/XlsLinkInfo.h"

#include <standin/UserDriver.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tessarine::test {
namespace {

using Bentley::DgnPlatform::EditElementHandle;
using Bentley::DgnPlatform::ElementHandle;

// The link record as hand-built bytes: four fields of 261 UTF-16 units at 0, 522, 1044 and 1566.
std::vector<std::uint8_t> Record(const std::u16string& path, const std::u16string& sheet,
                                 const std::u16string& range, const std::u16string& saveTime) {
  // Unwritten bytes stay zero, giving each field its terminator and zero padding.
  std::vector<std::uint8_t> bytes(2088, 0);
  PutUnits(bytes, 0, path);
  PutUnits(bytes, 522, sheet);
  PutUnits(bytes, 1044, range);
  PutUnits(bytes, 1566, saveTime);
  return bytes;
}

// Fixture helpers over LinkStoreTest. PlaceLinked writes a link's record onto a new cell before
// adding it to the model, and StoredLink reads the record back. Delete removes an element so that
// later writes to it fail.
class XlsLinkMan : public LinkStoreTest {
 protected:
  // A table cell in the model carrying the link record of this link.
  ElementHandle PlaceLinked(const CXlsLinkInfo& link) {
    auto cell = NewCell();
    EXPECT_EQ(WriteLinkData(cell, &link), 1);
    return Place(cell);
  }
  static std::uint64_t IdOf(const ElementHandle& element) {
    return static_cast<std::uint64_t>(element.GetElementId());
  }
  static CXlsLinkInfo StoredLink(const ElementHandle& element) {
    CXlsLinkInfo link;
    EXPECT_EQ(ReadLinkData(element, &link, 0), 1);
    return link;
  }
  static void Delete(const ElementHandle& element) {
    EditElementHandle doomed(element.GetElementRef());
    ASSERT_EQ(doomed.DeleteFromModel(), Bentley::SUCCESS);
  }
};

// AddLink merges a link into an entry whose path, sheet and range match ignoring case, and
// otherwise appends a new entry in order.
TEST_F(XlsLinkMan, EqualLinksIgnoringCaseShareOneEntryAndAnIdIsKeptOnce) {
  CXlsLinkMan links;
  CXlsLinkInfo first = MakeLink(L"C:\\Data\\Costs.xlsx", L"Costs", L"$A$1:$D$9");
  first.m_lastSaveTime = COleDateTime(2024, 3, 4, 10, 5, 0);
  links.AddLink(first, 7);
  links.AddLink(MakeLink(L"c:\\DATA\\costs.XLSX", L"COSTS", L"$a$1:$d$9"), 9);
  links.AddLink(first, 7);
  // This has the same path and sheet but another range, so it opens the second entry, even under
  // an id the first entry already holds.
  links.AddLink(MakeLink(L"C:\\Data\\Costs.xlsx", L"Costs", L"$A$1:$D$10"), 7);
  // A link with an empty path is not kept, and neither is the id with all bits set below; neither
  // adds an entry or an id.
  links.AddLink(MakeLink(L""), 11);
  links.AddLink(first, ~std::uint64_t{0});

  ASSERT_EQ(links.m_entries.size(), 2u);
  EXPECT_EQ(links.m_entries[0].m_workbookPath, L"C:\\Data\\Costs.xlsx");
  // Id 7, added twice to this entry, appears once; 9 arrives through the link that differs only in
  // case.
  EXPECT_EQ(links.m_entries[0].m_elementIds, (CElementIdArray{7, 9}));
  EXPECT_EQ(links.m_entries[1].m_range, L"$A$1:$D$10");
  EXPECT_EQ(links.m_entries[1].m_elementIds, (CElementIdArray{7}));
  // The entry's save time is the zero date, not the element's.
  EXPECT_EQ(links.m_entries[0].m_lastSaveTime.m_dt, 0.0);
  EXPECT_EQ(links.m_entries[0].m_lastSaveTime.GetStatus(), COleDateTime::valid);
}

// ReplaceFolder swaps a leading folder compared ignoring case. The trailing backslash in the old
// folder keeps C:\Older and the bare C:\Old from matching.
TEST_F(XlsLinkMan, ReplaceFolderChangesOnlyPathsThatBeginWithTheOldFolder) {
  struct Case {
    const wchar_t* path;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {L"C:\\Old\\Costs.xlsx", L"D:\\New\\Costs.xlsx"},
      {L"C:\\Old\\Sub\\Costs.xlsx", L"D:\\New\\Sub\\Costs.xlsx"},
      {L"c:\\OLD\\Costs.xlsx", L"D:\\New\\Costs.xlsx"},
      {L"C:\\Older\\Costs.xlsx", L"C:\\Older\\Costs.xlsx"},
      {L"C:\\Other\\Old\\Costs.xlsx", L"C:\\Other\\Old\\Costs.xlsx"},
      {L"C:\\Old", L"C:\\Old"},
  };
  CXlsLinkMan links;
  std::uint64_t id = 1;
  // Each link gets its own sheet name, so paths equal ignoring case, like the first and third,
  // stay separate entries.
  for (const Case& c : cases) links.AddLink(MakeLink(c.path, L"Sheet" + std::to_wstring(id)), id), ++id;
  EXPECT_TRUE(links.ReplaceFolder(L"C:\\Old\\", L"D:\\New\\"));
  ASSERT_EQ(links.m_entries.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(links.m_entries[i].m_workbookPath, cases[i].expected);
}

TEST_F(XlsLinkMan, WriteLinkToElementStoresThePathAsHeldAndReplacesTheRecord) {
  // "LinkPathType" 2 makes a new table keep the file name only; a relink keeps the whole path.
  CRegistry::WriteInt(kOptionsBaseKey, L"LinkPathType", 2);
  const ElementHandle element = PlaceLinked(MakeLink(L"C:\\Data\\Costs.xlsx"));
  CXlsLinkInfo relinked = MakeLink(L"D:\\Archive\\Costs 2023.xlsx", L"Summary", L"B2:C3");
  relinked.m_lastSaveTime = COleDateTime(2024, 3, 4, 10, 5, 0);
  // The relink writes the path as the link holds it, not cut to a file name, and the save time as
  // text in the last field.
  EXPECT_TRUE(WriteLinkToElement(relinked, element, nullptr));
  EXPECT_EQ(Attribute(element, 0),
            Record(u"D:\\Archive\\Costs 2023.xlsx", u"Summary", u"B2:C3", u"3/4/2024 10:05:00 AM"));
  // The options stored with the table are untouched.
  bool block1 = false;
  // The flag reports that attribute 1 is still on the element.
  Attribute(element, 1, &block1);
  EXPECT_TRUE(block1);
}

TEST_F(XlsLinkMan, WriteLinkToElementRefusesAFolderAndReportsAFailedWrite) {
  const ElementHandle element = PlaceLinked(MakeLink(L"C:\\Data\\Costs.xlsx"));
  const std::vector<std::uint8_t> before = Attribute(element, 0);
  // A path ending in a backslash names a folder, so the write is refused without touching the
  // record and without any message.
  EXPECT_FALSE(WriteLinkToElement(MakeLink(L"C:\\Data\\"), element, nullptr));
  EXPECT_EQ(Attribute(element, 0), before);
  EXPECT_EQ(standin::TranscriptLines().size(), 0u);

  const std::uint64_t id = IdOf(element);
  Delete(element);
  // Writing to a deleted element fails and shows one message naming the link and the element's id.
  EXPECT_FALSE(WriteLinkToElement(MakeLink(L"C:\\New\\Costs.xlsx", L"Costs"), element, nullptr));
  EXPECT_EQ(Shown(L"Can't update C:\\New\\Costs.xlsx[Costs] to element " + std::to_wstring(id) + L": 32768"),
            1);
}

TEST_F(XlsLinkMan, UpdateLinkRewritesEveryTableOfTheOldLinkWithTheZeroDate) {
  const ElementHandle first = PlaceLinked(MakeLink(L"C:\\Data\\Costs.xlsx"));
  // This differs from the first link only in case, so AddLink puts both in the first entry.
  const ElementHandle second = PlaceLinked(MakeLink(L"C:\\DATA\\COSTS.xlsx", L"costs"));
  const ElementHandle other = PlaceLinked(MakeLink(L"C:\\Data\\Other.xlsx"));
  const std::vector<std::uint8_t> otherBefore = Attribute(other, 0);
  CXlsLinkMan links;
  for (const ElementHandle* element : {&first, &second, &other})
    links.AddLink(StoredLink(*element), IdOf(*element));
  ASSERT_EQ(links.m_entries.size(), 2u);

  CXlsLinkInfo newLink = MakeLink(L"C:\\Data\\Costs 2024.xlsx", L"Totals", L"A1:B2");
  newLink.m_lastSaveTime = COleDateTime();  // no save time: the zero date
  // UpdateLink writes the new link to every element of the given entry and leaves elements of
  // other entries alone.
  EXPECT_TRUE(links.UpdateLink(newLink, links.m_entries[0], nullptr));
  // The zero date as the automation runtime writes it: midnight alone.
  const auto expected = Record(u"C:\\Data\\Costs 2024.xlsx", u"Totals", u"A1:B2", u"12:00:00 AM");
  EXPECT_EQ(Attribute(first, 0), expected);
  EXPECT_EQ(Attribute(second, 0), expected);
  EXPECT_EQ(Attribute(other, 0), otherBefore);
  EXPECT_EQ(links.m_entries[0].m_workbookPath, L"C:\\Data\\Costs 2024.xlsx");
  EXPECT_EQ(links.m_entries[0].m_worksheet, L"Totals");
  // The entry itself now holds the new link and keeps its element ids in order.
  EXPECT_EQ(links.m_entries[0].m_elementIds, (CElementIdArray{IdOf(first), IdOf(second)}));

  // An empty new path or an empty old entry makes UpdateLink return false.
  EXPECT_FALSE(links.UpdateLink(MakeLink(L""), links.m_entries[1], nullptr));
  EXPECT_FALSE(links.UpdateLink(newLink, MakeLink(L""), nullptr));
}

TEST_F(XlsLinkMan, AnUpdateThatCannotBeStoredKeepsTheOldLinkForThatTable) {
  const ElementHandle kept = PlaceLinked(MakeLink(L"C:\\Data\\Costs.xlsx"));
  const ElementHandle gone = PlaceLinked(MakeLink(L"C:\\Data\\Costs.xlsx"));
  CXlsLinkMan links;
  links.AddLink(StoredLink(kept), IdOf(kept));
  links.AddLink(StoredLink(gone), IdOf(gone));
  // A copy, taken before UpdateLink reshapes the entries.
  const CXlsLinkInfo oldLink = links.m_entries[0];
  Delete(gone);

  // One element is gone, so the call returns false, yet the element still in the model is written.
  EXPECT_FALSE(links.UpdateLink(MakeLink(L"C:\\Data\\New.xlsx"), oldLink, nullptr));
  EXPECT_EQ(StoredLink(kept).m_workbookPath, L"C:\\Data\\New.xlsx");
  EXPECT_EQ(Shown(L"Can't update C:\\Data\\New.xlsx[Costs] to element " + std::to_wstring(IdOf(gone))), 1);
  // The entry of the old link keeps the table that was not written; the written one has its own.
  ASSERT_EQ(links.m_entries.size(), 2u);
  EXPECT_EQ(links.m_entries[0].m_workbookPath, L"C:\\Data\\Costs.xlsx");
  // The failed table stays under the old link, and the written one moves to a new entry appended
  // after it.
  EXPECT_EQ(links.m_entries[0].m_elementIds, (CElementIdArray{IdOf(gone)}));
  EXPECT_EQ(links.m_entries[1].m_workbookPath, L"C:\\Data\\New.xlsx");
  EXPECT_EQ(links.m_entries[1].m_elementIds, (CElementIdArray{IdOf(kept)}));
}

TEST_F(XlsLinkMan, BreakLinkUnlinksEveryFormOfTheLinkAndKeepsTheOlderOptions) {
  // A table placed by an older version and relinked since: it has both forms of the link.
  const ElementHandle older = PlaceWithLinkages({{50, L"3"},
                                                 {4, L"C:\\Old\\Book.xlsx"},
                                                 {5, L"Sheet2"},
                                                 {2, L"B2:C3"},
                                                 {3, L"3/4/2024 10:05:00 AM"},
                                                 {51, L"1"}});
  // Writing the record onto a table that already has the older string linkages gives it both forms
  // of the same link.
  ASSERT_TRUE(WriteLinkToElement(MakeLink(L"C:\\Old\\Book.xlsx", L"Sheet2", L"B2:C3"), older, nullptr));
  // This equals the older table's link ignoring case, so both share the first entry.
  const ElementHandle current = PlaceLinked(MakeLink(L"C:\\Old\\BOOK.xlsx", L"Sheet2", L"b2:c3"));
  const ElementHandle other = PlaceLinked(MakeLink(L"C:\\Old\\Other.xlsx"));
  CXlsLinkMan links;
  for (const ElementHandle* element : {&older, &current, &other})
    links.AddLink(StoredLink(*element), IdOf(*element));
  ASSERT_EQ(links.m_entries.size(), 2u);

  // BreakLink matches its link ignoring case, removes the record and the link's string linkages
  // from each element of the entry, and drops the entry.
  EXPECT_TRUE(links.BreakLink(MakeLink(L"c:\\old\\book.xlsx", L"SHEET2", L"B2:C3"), nullptr));
  ASSERT_EQ(links.m_entries.size(), 1u);
  EXPECT_EQ(links.m_entries[0].m_workbookPath, L"C:\\Old\\Other.xlsx");
  std::wstring reason;
  for (const ElementHandle* element : {&older, &current}) {
    // A fresh handle by id reads each element as stored after the break.
    const ElementHandle reread(IdOf(*element), element->GetModelRef());
    bool hasRecord = true;
    Attribute(reread, 0, &hasRecord);
    EXPECT_FALSE(hasRecord);
    CXlsLinkInfo link;
    EXPECT_EQ(ReadLegacyLinkData(reread, &link, 0), 0);
    // With neither form of the link, the element no longer passes FilterTableElement.
    EXPECT_FALSE(FilterTableElement(reread, reason));
  }
  // The older option linkages stay with the table, in their order.
  const ElementHandle olderNow(IdOf(older), older.GetModelRef());
  Bentley::UInt16 key = 0;
  Bentley::WString text;
  std::vector<Bentley::UInt16> keys;
  // Walks the string linkages by index until extraction fails, collecting their keys.
  for (int i = 0; mdlLinkage_extractStringLinkageByIndex(&key, text, i, olderNow) == Bentley::SUCCESS; ++i)
    keys.push_back(key);
  // Keys 4, 5, 2 and 3, which carried the link, are gone.
  EXPECT_EQ(keys, (std::vector<Bentley::UInt16>{50, 51}));
  EXPECT_TRUE(FilterTableElement(ElementHandle(IdOf(other), other.GetModelRef()), reason));
  // An empty link matches nothing, and the call returns false.
  EXPECT_FALSE(links.BreakLink(MakeLink(L""), nullptr));
}

TEST_F(XlsLinkMan, ABreakThatCannotBeStoredIsReportedAndKeepsTheEntryOfThatTable) {
  const ElementHandle unlinked = PlaceLinked(MakeLink(L"C:\\Data\\Costs.xlsx"));
  const ElementHandle gone = PlaceLinked(MakeLink(L"C:\\Data\\Costs.xlsx"));
  CXlsLinkMan links;
  links.AddLink(StoredLink(unlinked), IdOf(unlinked));
  links.AddLink(StoredLink(gone), IdOf(gone));
  const CXlsLinkInfo link = links.m_entries[0];
  Delete(gone);

  // The break fails overall but still unlinks the element it can write.
  EXPECT_FALSE(links.BreakLink(link, nullptr));
  bool hasRecord = true;
  Attribute(ElementHandle(IdOf(unlinked), unlinked.GetModelRef()), 0, &hasRecord);
  EXPECT_FALSE(hasRecord);
  EXPECT_EQ(Shown(L"Can't update C:\\Data\\Costs.xlsx[Costs] to element " + std::to_wstring(IdOf(gone))), 1);
  ASSERT_EQ(links.m_entries.size(), 1u);
  // Only the id of the table that could not be written stays in the entry.
  EXPECT_EQ(links.m_entries[0].m_elementIds, (CElementIdArray{IdOf(gone)}));
}

// A table bearing only the older string linkages, once relinked, reads back the new link rather
// than the older one.
TEST_F(XlsLinkMan, AnOlderTableRelinkedReadsTheNewLinkWithItsOlderOptions) {
  const ElementHandle older = PlaceWithLinkages({{4, L"C:\\Old\\Book.xlsx"}, {5, L"Sheet2"}, {2, L"B2:C3"}});
  ASSERT_TRUE(WriteLinkToElement(MakeLink(L"D:\\New\\Book.xlsx", L"Sheet3", L"A1:A2"), older, nullptr));
  CXlsLinkInfo link;
  ASSERT_EQ(ReadLinkData(older, &link, 1), 1);
  EXPECT_EQ(link.m_workbookPath, L"D:\\New\\Book.xlsx");
  EXPECT_EQ(link.m_worksheet, L"Sheet3");
  EXPECT_EQ(link.m_range, L"A1:A2");
}

}  // namespace
}  // namespace tessarine::test

/*
 * Checks XAttributes and string linkages on a cell that MakeCell builds in the test model.
 * Attributes scheduled on an element not yet in the model are written by AddToModel. Scheduled
 * changes on a placed element wait for ReplaceInModel, while transaction calls change a placed
 * element at once. Each attribute is found by handler id and numeric id, and a missing id or
 * handler gives an invalid handle.
 */
#include <cstring>
#include <vector>

#include "MstnTestSession.h"

namespace {

// The handler id used as the attribute table; the tests also use (3900, 1) and (3901, 0) to show
// that either part of the id keeps attributes apart.
const XAttributeHandlerId kTable(3900, 0);

// An ASSERT failing here returns only from this helper, not from the calling test.
void MakeCell(EditElementHandleR cell) {
  ASSERT_EQ(SUCCESS,
            NormalCellHeaderHandler::CreateCellElement(cell, L"Cell_Tessarine", DPoint3d::From(0, 0, 0),
                                                       RotMatrix::FromIdentity(), false, Model()));
  ASSERT_EQ(SUCCESS, NormalCellHeaderHandler::AddChildComplete(cell));
}

// Copies GetSize bytes from PeekData so that contents can be compared with ==.
std::vector<byte> Bytes(XAttributeHandle const& handle) {
  auto const* data = static_cast<byte const*>(handle.PeekData());
  return std::vector<byte>(data, data + handle.GetSize());
}

}  // namespace

using XAttributesTest = MstnTest;

TEST_F(XAttributesTest, AttributesScheduledOnAnOrphanPersistWhenItIsAdded) {
  EditElementHandle cell;
  MakeCell(cell);
  // Blocks of different sizes and fill bytes, so any mix-up between ids shows in the comparisons.
  std::vector<byte> link(2088, 0x11), block1(24752, 0x22), block2 = {1, 2, 3};
  ASSERT_EQ(SUCCESS, cell.ScheduleWriteXAttribute(kTable, 0, link.size(), link.data()));
  // Ids are scheduled out of order (0, 3, 1) and need not be contiguous; id 2 is never written.
  ASSERT_EQ(SUCCESS, cell.ScheduleWriteXAttribute(kTable, 3, block2.size(), block2.data()));
  ASSERT_EQ(SUCCESS, cell.ScheduleWriteXAttribute(kTable, 1, block1.size(), block1.data()));
  // Id 0 under handler (3900, 1) is stored apart from id 0 under kTable.
  ASSERT_EQ(SUCCESS, cell.ScheduleWriteXAttribute(XAttributeHandlerId(3900, 1), 0, 1, block2.data()));
  ASSERT_EQ(SUCCESS, cell.AddToModel());

  ElementRefP placed = cell.GetElementRef();
  XAttributeHandle id0(placed, kTable, 0), id1(placed, kTable, 1), id3(placed, kTable, 3);
  ASSERT_TRUE(id0.IsValid());
  EXPECT_EQ(2088u, id0.GetSize());
  EXPECT_EQ(link, Bytes(id0));
  EXPECT_EQ(block1, Bytes(id1));
  EXPECT_EQ(block2, Bytes(id3));
  EXPECT_FALSE(XAttributeHandle(placed, kTable, 2).IsValid());
  EXPECT_EQ(nullptr, XAttributeHandle(placed, kTable, 2).PeekData());
  EXPECT_EQ(1u, XAttributeHandle(placed, XAttributeHandlerId(3900, 1), 0).GetSize());
  EXPECT_FALSE(XAttributeHandle(placed, XAttributeHandlerId(3901, 0), 0).IsValid());
}

TEST_F(XAttributesTest, SchedulingAgainReplacesAndEmptyDataIsKept) {
  EditElementHandle cell;
  MakeCell(cell);
  byte first[] = {1, 2}, second[] = {9};
  ASSERT_EQ(SUCCESS, cell.ScheduleWriteXAttribute(kTable, 0, sizeof first, first));
  // Scheduling the same id again replaces the earlier data, so only {9} is stored.
  ASSERT_EQ(SUCCESS, cell.ScheduleWriteXAttribute(kTable, 0, sizeof second, second));
  // A zero length with nullptr is accepted and stored as an empty attribute.
  ASSERT_EQ(SUCCESS, cell.ScheduleWriteXAttribute(kTable, 2, 0, nullptr));
  // A nonzero length with nullptr is refused, and nothing is stored for id 4.
  EXPECT_NE(SUCCESS, cell.ScheduleWriteXAttribute(kTable, 4, 3, nullptr));
  ASSERT_EQ(SUCCESS, cell.AddToModel());
  EXPECT_EQ(std::vector<byte>{9}, Bytes(XAttributeHandle(cell.GetElementRef(), kTable, 0)));
  XAttributeHandle empty(cell.GetElementRef(), kTable, 2);
  EXPECT_TRUE(empty.IsValid());
  EXPECT_EQ(0u, empty.GetSize());
  EXPECT_FALSE(XAttributeHandle(cell.GetElementRef(), kTable, 4).IsValid());
}

TEST_F(XAttributesTest, TransactionsChangeAttributesOfPlacedElements) {
  EditElementHandle cell;
  MakeCell(cell);
  ASSERT_EQ(SUCCESS, cell.AddToModel());
  ElementRefP placed = cell.GetElementRef();
  ITxn& txn = ITxnManager::GetCurrentTxn();
  byte data[] = {5, 6, 7}, other[] = {8};
  ASSERT_EQ(SUCCESS, txn.AddXAttribute(placed, kTable, 0, data, 3));
  // AddXAttribute refuses an id that already exists on the element.
  EXPECT_NE(SUCCESS, txn.AddXAttribute(placed, kTable, 0, data, 3));
  XAttributeHandle handle(placed, kTable, 0);
  ASSERT_EQ(SUCCESS, txn.ReplaceXAttributeData(handle, other, 1));
  // The replace goes through the same handle, which sees the new byte at once.
  EXPECT_EQ(std::vector<byte>{8}, Bytes(handle));
  ASSERT_EQ(SUCCESS, txn.DeleteXAttribute(handle));
  // Deleting invalidates the handle itself, so the later delete and replace through it fail.
  EXPECT_FALSE(handle.IsValid());
  EXPECT_NE(SUCCESS, txn.DeleteXAttribute(handle));
  EXPECT_NE(SUCCESS, txn.ReplaceXAttributeData(handle, other, 1));
  EXPECT_NE(SUCCESS, txn.AddXAttribute(nullptr, kTable, 0, data, 3));

  ASSERT_EQ(SUCCESS, cell.DeleteFromModel());
  // Once the element is deleted from the model, its ref takes no new attributes.
  EXPECT_NE(SUCCESS, txn.AddXAttribute(placed, kTable, 1, data, 3));
}

TEST_F(XAttributesTest, ScheduledChangesOnAPlacedElementWaitForTheReplace) {
  EditElementHandle cell;
  MakeCell(cell);
  byte data[] = {1};
  ASSERT_EQ(SUCCESS, cell.ScheduleWriteXAttribute(kTable, 3, 1, data));
  ASSERT_EQ(SUCCESS, cell.AddToModel());
  ElementRefP placed = cell.GetElementRef();

  EditElementHandle edit(placed);
  byte newer[] = {2, 2};
  ASSERT_EQ(SUCCESS, edit.ScheduleWriteXAttribute(kTable, 3, 2, newer));
  ASSERT_EQ(SUCCESS, edit.ScheduleWriteXAttribute(kTable, 5, 1, data));
  // Writing and then deleting id 5 in the same schedule leaves no id 5 after the replace.
  ASSERT_EQ(SUCCESS, edit.ScheduleDeleteXAttribute(kTable, 5));
  // Until ReplaceInModel runs, the placed element still holds the one-byte attribute.
  EXPECT_EQ(1u, XAttributeHandle(placed, kTable, 3).GetSize());
  ASSERT_EQ(SUCCESS, edit.ReplaceInModel(placed));
  EXPECT_EQ(2u, XAttributeHandle(placed, kTable, 3).GetSize());
  EXPECT_FALSE(XAttributeHandle(placed, kTable, 5).IsValid());
  // Deleting an id that neither exists nor is scheduled fails.
  EXPECT_NE(SUCCESS, edit.ScheduleDeleteXAttribute(kTable, 9));
}

TEST_F(XAttributesTest, StringLinkagesAreReadByPositionOrByKey) {
  EditElementHandle cell;
  MakeCell(cell);
  // Keys may repeat, and the plain index counts every string linkage in append order, whatever its
  // key.
  ASSERT_EQ(SUCCESS, mdlLinkage_appendStringLinkage(cell, 2, L"$A$1:$C$4"));
  ASSERT_EQ(SUCCESS, mdlLinkage_appendStringLinkage(cell, 4, L"C:\\Books\\a.xlsx|extra"));
  ASSERT_EQ(SUCCESS, mdlLinkage_appendStringLinkage(cell, 2, L"second range"));
  EXPECT_NE(SUCCESS, mdlLinkage_appendStringLinkage(cell, 5, nullptr));
  ASSERT_EQ(SUCCESS, cell.AddToModel());
  ElementHandle placed(cell.GetElementRef());

  struct Case {
    int index;
    UInt16 key;
    const wchar_t* text;
  };
  for (Case c :
       {Case{0, 2, L"$A$1:$C$4"}, Case{1, 4, L"C:\\Books\\a.xlsx|extra"}, Case{2, 2, L"second range"}}) {
    UInt16 key = 0;
    WString text;
    ASSERT_EQ(SUCCESS, mdlLinkage_extractStringLinkageByIndex(&key, text, c.index, placed)) << c.index;
    EXPECT_EQ(c.key, key);
    EXPECT_EQ(c.text, text);
  }
  UInt16 key = 0;
  WString text;
  // Both an index past the last linkage and a negative index fail.
  EXPECT_NE(SUCCESS, mdlLinkage_extractStringLinkageByIndex(&key, text, 3, placed));
  EXPECT_NE(SUCCESS, mdlLinkage_extractStringLinkageByIndex(&key, text, -1, placed));
  // The named variant counts only linkages with the given key, so index 1 of key 2 is the second
  // key-2 linkage.
  ASSERT_EQ(SUCCESS, mdlLinkage_extractNamedStringLinkageByIndex(text, 2, 1, placed));
  EXPECT_EQ(L"second range", text);
  EXPECT_NE(SUCCESS, mdlLinkage_extractNamedStringLinkageByIndex(text, 5, 0, placed));

  EditElementHandle edit(placed.GetElementRef());
  ASSERT_EQ(SUCCESS, mdlLinkage_deleteStringLinkage(edit, 2, 0));
  // The edit handle already reflects the deletion: only one key-2 linkage remains, so index 1
  // fails.
  EXPECT_NE(SUCCESS, mdlLinkage_deleteStringLinkage(edit, 2, 1));
  ASSERT_EQ(SUCCESS, edit.ReplaceInModel(placed.GetElementRef()));
  // After the replace, the remaining key-2 linkage sits at index 0.
  ASSERT_EQ(SUCCESS,
            mdlLinkage_extractNamedStringLinkageByIndex(text, 2, 0, ElementHandle(placed.GetElementRef())));
  EXPECT_EQ(L"second range", text);
  // An empty ElementHandle yields failure rather than a linkage.
  EXPECT_NE(SUCCESS, mdlLinkage_extractStringLinkageByIndex(&key, text, 0, ElementHandle()));
}

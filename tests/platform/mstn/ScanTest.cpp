/*
 * Tests element scanning and agendas in the active model. PlaceCell and PlaceLine add an empty
 * cell or a unit line and return the new element id. Collect is the scan callback: it records
 * every visited id and puts cells named exactly Cell_Tessarine into the agenda. Once limit
 * elements have been visited it returns nonzero, which ends the scan. The tests check the type
 * filter, model order, skipping of deleted elements, early stopping, the errors when the model or
 * callback is missing, and the agenda's refusal of dead elements.
 */
#include <string>
#include <vector>

#include "MstnTestSession.h"

namespace {

ElementId PlaceCell(WCharCP name) {
  EditElementHandle cell;
  EXPECT_EQ(SUCCESS, NormalCellHeaderHandler::CreateCellElement(cell, name, DPoint3d::From(0, 0, 0),
                                                                RotMatrix::FromIdentity(), false, Model()));
  // AddChildComplete runs before AddToModel, finishing the cell with no children.
  EXPECT_EQ(SUCCESS, NormalCellHeaderHandler::AddChildComplete(cell));
  EXPECT_EQ(SUCCESS, cell.AddToModel());
  return cell.GetElementId();
}

ElementId PlaceLine() {
  EditElementHandle line;
  EXPECT_EQ(SUCCESS, LineHandler::CreateLineElement(
                         line, nullptr, DSegment3d::From(DPoint3d::From(0, 0, 0), DPoint3d::From(1, 0, 0)),
                         false, Model()));
  EXPECT_EQ(SUCCESS, line.AddToModel());
  return line.GetElementId();
}

// Collects the tables into the agenda, as the update of all tables does; stops after `limit`.
struct Collector {
  ElementAgenda agenda;
  std::vector<ElementId> visited;
  // 100 is far above anything these tests place, so only an explicit lower limit stops a scan.
  size_t limit = 100;
};

int Collect(ElementRefP element, void* arg, ScanCriteria* criteria) {
  auto& collector = *static_cast<Collector*>(arg);
  collector.visited.push_back(element->GetElementId());
  ElementHandle eh(element);
  WString name;
  // ExtractName fails for anything that is not a normal cell, so lines never reach the agenda.
  if (NormalCellHeaderHandler::GetInstance().ExtractName(name, eh) == SUCCESS && name == L"Cell_Tessarine")
    collector.agenda.Insert(element, criteria->GetModelRef());
  // With limit 1, the first visited element returns 1 and the scan ends there.
  return collector.visited.size() >= collector.limit ? 1 : 0;
}

}  // namespace

using ScanTest = MstnTest;

TEST_F(ScanTest, TypeTestPicksCellsInModelOrderAndTheCallbackCanStop) {
  ElementId first = PlaceCell(L"Cell_Tessarine");
  PlaceLine();
  ElementId other = PlaceCell(L"Other");
  ElementId deleted = PlaceCell(L"Cell_Tessarine");
  ElementId last = PlaceCell(L"Cell_Tessarine");
  // The cell is deleted before scanning, so it must not appear among the visited ids.
  EditElementHandle(deleted, mdlModelRef_getActive()).DeleteFromModel();

  ScanCriteriaPtr scan = ScanCriteria::Create();
  scan->SetModelRef(mdlModelRef_getActive());
  scan->AddSingleElementTypeTest(CELL_HEADER_ELM);
  scan->SetDrawnElements();
  Collector collector;
  scan->SetElemRefCallback(Collect, &collector);
  ASSERT_EQ(SUCCESS, scan->Scan());
  // The type test drops the line and the deletion drops one cell, leaving three visits in
  // placement order.
  EXPECT_EQ((std::vector<ElementId>{first, other, last}), collector.visited);
  // "Other" fails the name check, so only two of the three visited cells are collected.
  ASSERT_EQ(2u, collector.agenda.GetCount());
  EXPECT_EQ(first, collector.agenda[0].GetElementId());
  EXPECT_EQ(last, collector.agenda[1].GetElementId());
  EXPECT_EQ(&Model(), collector.agenda[1].GetDgnModelP());

  Collector stopping;
  stopping.limit = 1;
  // The same criteria are scanned again with a new collector.
  scan->SetElemRefCallback(Collect, &stopping);
  ASSERT_EQ(SUCCESS, scan->Scan());
  EXPECT_EQ(1u, stopping.visited.size());
}

TEST_F(ScanTest, ScanWithoutTypeTestVisitsEverythingAndNeedsModelAndCallback) {
  PlaceLine();
  PlaceCell(L"Cell_Tessarine");
  ScanCriteriaPtr scan = ScanCriteria::Create();
  Collector collector;
  scan->SetElemRefCallback(Collect, &collector);
  // Without a model ref the scan fails even though a callback is set.
  EXPECT_EQ(ERROR, scan->Scan());
  scan->SetModelRef(&Model());
  ASSERT_EQ(SUCCESS, scan->Scan());
  // With no type test both the line and the cell are visited.
  EXPECT_EQ(2u, collector.visited.size());
  scan->SetElemRefCallback(nullptr, nullptr);
  EXPECT_EQ(ERROR, scan->Scan());
}

TEST_F(ScanTest, AgendaTakesOnlyLiveElements) {
  ElementAgenda agenda;
  // A null ref and an empty handle are both refused with nullptr, and neither is added.
  EXPECT_EQ(nullptr, agenda.Insert(nullptr, &Model()));
  EXPECT_EQ(nullptr, agenda.Insert(ElementHandle()));
  ElementId line = PlaceLine();
  ElementRefP ref = Model().FindElementById(line);
  ASSERT_NE(nullptr, agenda.Insert(ElementHandle(ref)));
  EditElementHandle(ref).DeleteFromModel();
  // A ref to a deleted element is refused. The count stays 1 because the earlier entry remains
  // even though its element has since been deleted.
  EXPECT_EQ(nullptr, agenda.Insert(ref, &Model()));
  EXPECT_EQ(1u, agenda.GetCount());
  agenda.Empty();
  EXPECT_TRUE(agenda.IsEmpty());
}

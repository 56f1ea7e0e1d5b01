// The time a table's workbook was saved, as the link keeps it, through the real tessarine-sim.

#include <gtest/gtest.h>

#include <string>

#include "DgnPlatform/DgnFile.h"
#include "scenarios/ScenarioRun.h"
#include "support/FreshSimHome.h"

namespace {

using namespace Bentley::DgnPlatform;
using tessarine::test::LinkField;
using tessarine::test::LinkFieldOf;
using tessarine::test::RunScenarioFile;
using tessarine::test::TableAttribute;

// The save time kept in the link of the only table of a saved design file.
std::wstring SaveTimeOfTheTable(const DgnFile& drawing) {
  std::wstring found;
  int tables = 0;
  for (DgnModelP model : drawing.GetModels())
    for (ElementRefP element : model->GetElements()) {
      MSElementDescrCP descr = element->GetElementDescrCP();
      if (descr->type != CELL_HEADER_ELM || *descr->cellName != L"Cell_Tessarine") continue;
      ++tables;
      const XAttribute* link = TableAttribute(*descr, 0);
      if (link != nullptr) found = LinkFieldOf(link->data, LinkField::kSaveTime);
    }
  return tables == 1 ? found : L"tables: " + std::to_wstring(tables);
}

// A workbook file that does not say when it was saved has no "Last Save Time" in Excel: the
// update takes the present time instead.
TEST(SaveTimeScenarioTest, AWorkbookWithoutASaveTimeGivesThePresentTime) {
  const auto run = RunScenarioFile("update-undated-workbook.scenario", "update-undated-workbook");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_NE(run.drawing, nullptr);
  // The clock of the scenario, as Windows writes a date and time for the user's locale (en-US).
  EXPECT_EQ(SaveTimeOfTheTable(*run.drawing), L"3/5/2026 4:30:00 PM");
}

}  // namespace

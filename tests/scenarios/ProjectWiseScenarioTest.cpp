// Tables linked to ProjectWise documents, updated through the real tessarine-sim with the
// ProjectWise component installed: the update reads a local working copy the component fetches,
// and deletes it only once the import succeeded.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scenarios/ScenarioRun.h"
#include "support/FreshSimHome.h"

namespace {

using tessarine::test::Holds;
using tessarine::test::LinkField;
using tessarine::test::LinkFieldOf;
using tessarine::test::RunScenarioFile;
using tessarine::test::TableAttribute;
using tessarine::test::TextsOf;

constexpr wchar_t kDocument[] = L"pw:Projects\\*Sales.xlsx";

struct DocumentUpdate {
  const char* scenario;
  bool imported;  // the checked-in revision reached the drawing
};

TEST(ProjectWiseScenarioTest, TheLocalCopyIsDeletedOnlyAfterASuccessfulImport) {
  const DocumentUpdate updates[] = {{"projectwise-update", true}, {"projectwise-update-fails", false}};
  for (const DocumentUpdate& update : updates) {
    SCOPED_TRACE(update.scenario);
    const auto run = RunScenarioFile(std::string(update.scenario) + ".scenario", update.scenario);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(run.TranscriptHolds("no answer planned")) << run.output;
    const auto tables = run.Tables();
    ASSERT_EQ(tables.size(), 1u);
    const auto* link = TableAttribute(*tables[0], 0);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(LinkFieldOf(link->data, LinkField::kWorkbook), kDocument);
    EXPECT_EQ(Holds(TextsOf(*tables[0]), L"checked in"), update.imported);
    EXPECT_EQ(run.TranscriptHolds("Cannot import pw:Projects\\*Sales.xlsx[Sheet1]. Unknown Error."),
              !update.imported);
    EXPECT_EQ(std::filesystem::exists(run.home / "ProjectWise-working" / "Sales.xlsx"), !update.imported);
    // The document itself stays on the datasource either way.
    EXPECT_TRUE(std::filesystem::exists(run.home / "ProjectWise" / "Projects" / "Sales.xlsx"));
  }
}

}  // namespace

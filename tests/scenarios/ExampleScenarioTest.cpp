// The bundled example workbook placed by the real tessarine-sim, drawn as examples/README.md
// describes it.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "DgnPlatform/DgnFile.h"
#include "scenarios/ScenarioRun.h"

namespace {

using namespace Bentley::DgnPlatform;
using tessarine::test::RunPlace;
using tessarine::test::ScenarioOutcome;

// "a medium line under the headers, a coloured medium frame round the title": the edge between
// the title and the headers and the one between the headers and the first door are drawn as the
// title's top edge, which no other cell shares, while the grid's other lines stay thin.
TEST(ExampleScenarioTest, TheTitleFrameAndTheLineUnderTheHeadersAreMedium) {
  const ScenarioOutcome run = RunPlace(
      "'" + std::string(TESSARINE_SOURCE_DIR) + "/examples/example.xlsx' 'Doors!A1:E11'", "example-borders");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  // The table's horizontal lines by height, from the top: the title's top and bottom, the
  // headers' bottom, the first door's bottom, and further down.
  std::map<double, std::vector<ElementSymbology>, std::greater<>> horizontal;
  for (const auto& child : tables[0]->children) {
    if (child->type != LINE_ELM && child->type != LINE_STRING_ELM) continue;
    if (child->points.size() != 2 || child->points[0].y != child->points[1].y) continue;
    horizontal[child->points[0].y].push_back(child->symbology);
  }
  ASSERT_GE(horizontal.size(), 4u);
  auto edge = horizontal.begin();
  const std::vector<ElementSymbology> titleTop = (edge++)->second;
  const std::vector<ElementSymbology> titleBottom = (edge++)->second;
  const std::vector<ElementSymbology> headersBottom = (edge++)->second;
  const std::vector<ElementSymbology> firstDoorBottom = edge->second;
  const ElementSymbology frame = titleTop.front();
  for (const ElementSymbology& line : titleTop) EXPECT_EQ(line.weight, frame.weight);
  for (const ElementSymbology& line : titleBottom) {
    EXPECT_EQ(line.weight, frame.weight);
    EXPECT_EQ(line.color, frame.color);
  }
  for (const ElementSymbology& line : headersBottom) EXPECT_EQ(line.weight, frame.weight);
  for (const ElementSymbology& line : firstDoorBottom) EXPECT_LT(line.weight, frame.weight);
}

}  // namespace

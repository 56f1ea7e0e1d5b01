// Scenario files as users write them, and the ranges and points they give the place command.
#include <cmath>
#include <cstdlib>

#include "FuzzSupport.h"
#include "host/PointText.h"
#include "host/RangeText.h"
#include "host/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  tsim::host::Scenario scenario;
  tsim::host::ParseScenario(std::string(reinterpret_cast<const char*>(data), size), scenario, error);
  // The runner reads each step's first word as its verb.
  for (const tsim::host::ScenarioStep& step : scenario.steps)
    if (step.words.empty()) std::abort();
  tsim::host::SheetRange range;
  tsim::host::ParseSheetRange(tessarine::fuzz::Utf8Text({data, size}), range, error);
  // A point the runner takes is one it can draw at.
  double x = 0, y = 0;
  if (tsim::host::ParsePoint(std::string(reinterpret_cast<const char*>(data), size), x, y) &&
      (!std::isfinite(x) || !std::isfinite(y)))
    std::abort();
  return 0;
}

// Scenario files as users write them, and the ranges they give the place command.
#include <cstdlib>

#include "FuzzSupport.h"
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
  return 0;
}

#include "standin/Clock.h"

#include <windows.h>

#include <ctime>
#include <mutex>
#include <optional>

namespace standin {
namespace {

struct SimulatedClock {
  std::mutex mutex;
  // Milliseconds since the machine started: an hour, so that differences of ticks taken before
  // the first Sleep are never negative.
  DWORD ticks = 3600 * 1000;
  std::vector<DWORD> sleeps;
  // The present at the tick count `presentTicks`.
  std::optional<std::int64_t> present;
  DWORD presentTicks = 0;
};

SimulatedClock& Clock() {
  static SimulatedClock clock;
  return clock;
}

}  // namespace

std::vector<DWORD> SleepsTaken() {
  std::lock_guard lock(Clock().mutex);
  return Clock().sleeps;
}

void ClearSleeps() {
  std::lock_guard lock(Clock().mutex);
  Clock().sleeps.clear();
}

void AdvanceClock(DWORD milliseconds) {
  std::lock_guard lock(Clock().mutex);
  Clock().ticks += milliseconds;  // wraps after 49.7 days, as Windows' count does
}

std::int64_t PresentTime() {
  std::lock_guard lock(Clock().mutex);
  SimulatedClock& clock = Clock();
  if (!clock.present) {
    clock.present = static_cast<std::int64_t>(std::time(nullptr));
    clock.presentTicks = clock.ticks;
  }
  return *clock.present + static_cast<DWORD>(clock.ticks - clock.presentTicks) / 1000;
}

void SetPresentTime(std::int64_t seconds) {
  std::lock_guard lock(Clock().mutex);
  Clock().present = seconds;
  Clock().presentTicks = Clock().ticks;
}

}  // namespace standin

void WINAPI Sleep(DWORD dwMilliseconds) {
  auto& clock = standin::Clock();
  std::lock_guard lock(clock.mutex);
  clock.ticks += dwMilliseconds;
  clock.sleeps.push_back(dwMilliseconds);
}

DWORD WINAPI GetTickCount() {
  std::lock_guard lock(standin::Clock().mutex);
  return standin::Clock().ticks;
}

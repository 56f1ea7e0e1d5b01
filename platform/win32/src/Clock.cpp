#include "standin/Clock.h"

#include <windows.h>

#include <mutex>

namespace standin {
namespace {

struct SimulatedClock {
  std::mutex mutex;
  // Milliseconds since the machine started: an hour, so that differences of ticks taken before
  // the first Sleep are never negative.
  DWORD ticks = 3600 * 1000;
  std::vector<DWORD> sleeps;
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

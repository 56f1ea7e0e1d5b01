#pragma once
// The stand-in's clock: simulated, so that nothing waits for real. GetTickCount reads it, Sleep
// moves it on at once and records what was slept, so a test can tell how often and how long the
// code under test paused.

#include <windef.h>

#include <cstdint>
#include <vector>

namespace standin {

// Every Sleep since the last ClearSleeps, in milliseconds, in the order they were taken.
std::vector<DWORD> SleepsTaken();
void ClearSleeps();

// Moves the clock on, as time passing outside any Sleep does.
void AdvanceClock(DWORD milliseconds);

// The date and time of day, in seconds since 1970-01-01 UTC: the real time when first asked, or
// the time set, and from then on moved only by the simulated clock, so that every "now" of a run
// is known to it.
std::int64_t PresentTime();
void SetPresentTime(std::int64_t seconds);

}  // namespace standin

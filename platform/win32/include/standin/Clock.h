#pragma once
// The stand-in's clock: simulated, so that nothing waits for real. GetTickCount reads it, Sleep
// moves it on at once and records what was slept, so a test can tell how often and how long the
// code under test paused.

#include <windef.h>

#include <vector>

namespace standin {

// Every Sleep since the last ClearSleeps, in milliseconds, in the order they were taken.
std::vector<DWORD> SleepsTaken();
void ClearSleeps();

// Moves the clock on, as time passing outside any Sleep does.
void AdvanceClock(DWORD milliseconds);

}  // namespace standin

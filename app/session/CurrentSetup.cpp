/*
 * A single process-wide pointer; setting another setup changes what every caller reads from then
 * on.
 */
#include "app/session/CurrentSetup.h"

namespace {
TessarineSetup* g_currentSetup = nullptr;
}

TessarineSetup* GetCurrentSetup() {
  return g_currentSetup;
}
void SetCurrentSetup(TessarineSetup* setup) {
  g_currentSetup = setup;
}

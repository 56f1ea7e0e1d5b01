/*
 * One process-wide function state, which is create until it is set.
 */
#include "app/session/FunctionState.h"

namespace {
int g_functionState = kFuncCreate;
}

int GetFunctionState() {
  return g_functionState;
}
void SetFunctionState(int state) {
  g_functionState = state;
}

/*
 * Holds one pending failure each for ReplaceFile and MoveFile. Tests set it, and the next take
 * returns it and resets it to ERROR_SUCCESS, so it fires once.
 */
#include "standin/FileFaults.h"

#include <winerror.h>

#include <atomic>

#include "FileFaultsTaken.h"

namespace standin {
namespace {

std::atomic<DWORD> g_replaceFileFault{ERROR_SUCCESS};
std::atomic<DWORD> g_moveFileFault{ERROR_SUCCESS};

}  // namespace

void FailNextReplaceFile(DWORD error) {
  g_replaceFileFault = error;
}

void FailNextMoveFile(DWORD error) {
  g_moveFileFault = error;
}

DWORD TakeReplaceFileFault() {
  return g_replaceFileFault.exchange(ERROR_SUCCESS);
}

DWORD TakeMoveFileFault() {
  return g_moveFileFault.exchange(ERROR_SUCCESS);
}

}  // namespace standin

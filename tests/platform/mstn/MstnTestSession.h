#pragma once
// Each test starts from a fresh MicroStation session: a new untitled design file with its 2D
// model active, no configuration variables, the installed fonts, and an empty transcript.

#include <gtest/gtest.h>

#include "DgnPlatform/DgnPlatformApi.h"
#include "Mstn/MstnPlatformAPI.h"
#include "standin/Transcript.h"

USING_NAMESPACE_BENTLEY
USING_NAMESPACE_BENTLEY_DGNPLATFORM
USING_NAMESPACE_BENTLEY_MSTNPLATFORM

inline DgnModelR Model() {
  return *ISessionMgr::GetActiveDgnModelP();
}
inline DgnFileR File() {
  return *ISessionMgr::GetActiveDgnFile();
}

class MstnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ISessionMgr::ResetSession();
    standin::TranscriptClear();
  }
};

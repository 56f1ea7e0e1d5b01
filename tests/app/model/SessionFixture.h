#pragma once

// A fresh MicroStation session per test: a new untitled design file, the fonts installed at start,
// and no current setup.

#include "app/model/fonts/FontLookup.h"
#include "app/model/options/TessarineSetup.h"
#include "app/session/CurrentSetup.h"

#include <Mstn/ISessionMgr.h>
#include <gtest/gtest.h>

namespace tessarine::test {

class MstnSession : public testing::Test {
 protected:
  void SetUp() override {
    Bentley::MstnPlatform::ISessionMgr::ResetSession();
    SetCurrentSetup(nullptr);
  }
  void TearDown() override { SetCurrentSetup(nullptr); }

  // The number the active design file gives a known font (numbering it when it has none yet).
  static std::int32_t NumberOf(const wchar_t* name, std::int32_t kind) {
    return GetFontNumberByName(name, kind);
  }
};

}  // namespace tessarine::test

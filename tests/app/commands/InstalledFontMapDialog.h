#pragma once
// The font map dialog installed as loading the application installs it, for one test: the hook
// it replaced is put back when the test ends, so the tests after it find the process as it was.

#include "app/commands/FontMapDialogHook.h"
#include "app/model/fonts/PrepareFontMap.h"

namespace tessarine::test {

class InstalledFontMapDialog {
 public:
  InstalledFontMapDialog() : m_replaced(SetFontMapDialogHook(nullptr)) { InstallFontMapDialog(); }
  ~InstalledFontMapDialog() { SetFontMapDialogHook(m_replaced); }
  InstalledFontMapDialog(const InstalledFontMapDialog&) = delete;
  InstalledFontMapDialog& operator=(const InstalledFontMapDialog&) = delete;

 private:
  FontMapDialogHook m_replaced;
};

}  // namespace tessarine::test

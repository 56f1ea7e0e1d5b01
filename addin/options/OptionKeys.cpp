/*
 * Picks the registry key the option pages use from the sheet's mode, the "UseGlobalOption" switch
 * and whether the option template is on.
 */
#include "addin/options/OptionKeys.h"

#include "common/CRegistry.h"

std::wstring PageKey(int mode) {
  if (mode == kModeEdit && CRegistry::ReadInt(kOptionsKey, L"UseGlobalOption", 0) == 0)
    return kCurrentOptionsKey;
  return kOptionsKey;
}

bool TemplateLoadsAutomatically() {
  return CRegistry::ReadInt(kOptionsKey, L"AutoLoadOptTemplate", 0) != 0;
}

std::wstring TemplateOrPageKey(int mode, bool templateOn) {
  return mode == kModeCreate && templateOn ? std::wstring(kAutoOptionsKey) : PageKey(mode);
}

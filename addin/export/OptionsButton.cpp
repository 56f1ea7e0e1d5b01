/*
 * Shows the options property sheet modally, with the given mode set first.
 */
#include "addin/export/OptionsButton.h"

#include "addin/options/COptionsSheet.h"

void ShowOptionsSheet(const wchar_t* caption, int mode) {
  COptionsSheet sheet(caption, nullptr, 0);
  sheet.m_mode = mode;
  sheet.DoModal();
}

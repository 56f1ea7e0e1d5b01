#pragma once

#include <windef.h>

#include <string>

#include "common/HelperMessages.h"

// What the application shows the user, in one place.
inline constexpr wchar_t kMessageBoxTitle[] = L"Norvo Tessarine";

// A text on MicroStation's message line.
void ShowMessageLine(const std::wstring& text);
// MicroStation's OK message box.
void ShowMicroStationMessageBox(const std::wstring& text);
// A message box titled "Norvo Tessarine" over the owner window.
void ShowOwnedMessageBox(HWND owner, const std::wstring& text);
// What a shared helper (cell addresses, layer names) reports, in the box users know it by.
void ShowHelperMessage(const HelperMessage& message);

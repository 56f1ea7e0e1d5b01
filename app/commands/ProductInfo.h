#pragma once

#include <string>

// The product's name and version, as the About box and the support e-mail give them.
inline constexpr wchar_t kProductName[] = L"Tessarine";
inline constexpr wchar_t kProductVersion[] = L"5.46";

// The CAD platform line of the support e-mail: "MicroStation A00", the platform's version constant
// in hexadecimal.
std::wstring MicroStationVersionText();
// The Windows edition and build, as "Professional  (Build 9200)\n" on current systems.
std::wstring GetWindowsVersionText();

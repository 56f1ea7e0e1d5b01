#pragma once

#include <string>

// The mailto address of the support e-mail: its body lists the operating system, the CAD platform,
// Excel's version, the product name and its version, each value percent-encoded so that no value
// can end the address or add fields to it.
std::wstring SupportMailAddress(const std::wstring& windowsVersion, const std::wstring& cadPlatform,
                                const std::wstring& excelVersion);
// Every character but the unreserved ones as %XX of its UTF-8 bytes.
std::wstring PercentEncode(const std::wstring& text);

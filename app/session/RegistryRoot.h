#pragma once

// The application's registry key below HKEY_CURRENT_USER\Software\Norvo.
inline constexpr wchar_t kOptionsBaseKey[] = L"TessarineMS";

// Points the registry helper at HKEY_CURRENT_USER\Software\Norvo; every function that reads or
// writes the application's values calls it before its first access.
void SetNorvoRegistryRoot();

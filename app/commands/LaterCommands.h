#pragma once
// Commands that are bound to their key-ins already while their tools and dialogs are not part of
// this version: each says so on the message line and changes nothing.

inline constexpr wchar_t kImportMultipleCommandName[] = L"Importing several ranges";

void ReportNotAvailable(const wchar_t* what);

/*
 * Wide-string texts the commands and tools pass to message boxes and prompts. Being inline
 * constexpr in a header, each has a single definition across every file that includes it.
 */
#pragma once
// What the commands and tools show to the user.

inline constexpr wchar_t kAppCaption[] = L"Norvo Tessarine";
inline constexpr wchar_t kOnlyFor2dModel[] = L"This command is only for 2D model.";
inline constexpr wchar_t kFailedToInitializeEnvironment[] = L"Failed to initialize environment.";
// Names the tool method in which an unexpected error was caught.
inline constexpr wchar_t kUnknownErrorInPlaceTool[] =
    L"Unknown error raised in PlaceTessarineTool::_OnPostInstall";
inline constexpr wchar_t kSecondColumnPrompt[] = L"Identify the bottom left corner of the second column:";
inline constexpr wchar_t kCheckVersionText[] = L"Hello Tessarine_Check_Version!";
inline constexpr wchar_t kReplaceLinkText[] = L"Hello Tessarine_Replace_Link!";
inline constexpr wchar_t kUnknownErrorInMultiTablesTool[] =
    L"Unknown error raised in PlaceMultiTablesTool::_OnPostInstall";

/*
 * Gathers every text the add-in shows as wide printf formats, plus one exception taking a narrow
 * text, and FormatMessageText, which fills a format the way swprintf does. The buffer grows until
 * the filled text fits. Callers pass arguments whose types match the conversions: %ls takes a wide
 * C string, %d an int, %ld a long and %lld a long long.
 */
#pragma once
// What the add-in shows the user, as wide printf formats (%ls takes a text) and in one place, and
// the way it fills them.

#include <cwchar>
#include <string>

#include "common/HelperMessages.h"

namespace addin_messages {

inline constexpr const wchar_t* kFailedToAddToolbar = L"Failed to add the toolbar: %ls: %d";
inline constexpr const wchar_t* kUnknownFatalError = L"Unknown fatal error raised: %d.";
inline constexpr const wchar_t* kFailedToDisconnect = L"Failed to disconnect from Excel: %ls";
inline constexpr const wchar_t* kUnknownDisconnectError = L"Unknown fatal error in ondisconnect.";

inline constexpr const wchar_t* kCannotFind = L"Cannot find %ls. %ls";
inline constexpr const wchar_t* kInvalidOptionsFile = L"Invalid options file %ls.";
// A narrow format: its %s takes an 8-bit text. It is not meant for FormatMessageText, which only
// takes wide formats.
inline constexpr const char* kTemplateLoaded = "%s is loaded.";
inline constexpr const wchar_t* kInvalidActiveSheet = L"Invalid active worksheet: 0x%x, %d";
inline constexpr const wchar_t* kInvalidSelection = L"Invalid selection: 0x%x, %d";
inline constexpr const wchar_t* kInvalidSelectedRange = L"Invalid selected range: 0x%x, %d";
inline constexpr const wchar_t* kInvalidUsedRange = L"Invalid used range: 0x%x, %d";
inline constexpr const wchar_t* kInvalidRange = L"Invalid range: %ld, %ld";
inline constexpr const wchar_t* kImportError = L"Norvo Tessarine Error: %ls, %d, %d, %d, %d";
inline constexpr const wchar_t* kWaitingForData = L"Waiting for read the excel data...";
inline constexpr const wchar_t* kTableSize = L"Table Size: %d rows X %d columns";
// ReadRangeCells fills this with the range text, the area's full rows and columns as longs, their
// product as a long long, and kMaxAreaCells. For whole columns A:C that gives 1048576 rows X 3
// columns (3145728 cells).
inline constexpr const wchar_t* kAreaTooLarge =
    L"The range %ls is too large to import: %ld rows X %ld columns (%lld cells). A table takes at most %lld "
    L"cells, counted to the end of the used range when nothing past it is drawn.";
// The 4095 is written into the text itself and does not follow any constant.
inline constexpr const wchar_t* kCellTextCut =
    L"The text of cell %ls was longer than a table cell takes and was cut to 4095 characters.";

inline constexpr const wchar_t* kSaveQuestion =
    L"Do you want to save the changes you made to '%ls'? If you don't save this workbook, the edit table "
    L"and update table functions will not work later.";
inline constexpr const wchar_t* kConfirmFinishOleError = L"OLE error in ConfirmFinish: %ls";
inline constexpr const wchar_t* kConfirmFinishUnknownError = L"Unknown fatal error in ConfirmFinish.";
inline constexpr const wchar_t* kProjectWiseDocument = L"Document: %ls";
inline constexpr const wchar_t* kNotOnDatasource =
    L"Cannot find %ls on the active ProjectWise datasource. Are you sure you want to use the local path of "
    L"the workbook for the imported table?";
inline constexpr const wchar_t* kUseLocalPath =
    L"%ls. Are you sure you want to use the local path of the workbook for the imported table?";

inline constexpr const wchar_t* kFailedAbsoluteAddress = L"Failed to get the absolute address: %d, %d.";

inline constexpr const wchar_t* kOptionsCaption = L"Options";
inline constexpr const wchar_t* kCurrentOptionsCaption = L"Current Tessarine Options";

// What a shared helper (cell addresses, layer names) reports, in the box users know it by.
void ShowHelperMessage(const HelperMessage& message);

}  // namespace addin_messages

// A message filled as swprintf fills it.
template <class... Args>
std::wstring FormatMessageText(const wchar_t* format, Args... args) {
  // Starts with room for 1024 wide characters, NUL included.
  std::wstring text(1024, L'\0');
  for (;;) {
    // Unlike snprintf, swprintf returns a negative value when the text does not fit, so the size
    // it needs is never known and the buffer has to grow blindly.
    const int written = std::swprintf(text.data(), text.size(), format, args...);
    // The written length must be below the size so that the terminating NUL also fit. Equal to the
    // size counts as too small.
    if (written >= 0 && static_cast<size_t>(written) < text.size()) {
      // Cuts off the NUL and the unused slack.
      text.resize(static_cast<size_t>(written));
      return text;
    }
    // A text that cannot be encoded fails at every size: give up rather than grow for ever.
    if (text.size() >= (1u << 20)) return std::wstring(format);
    text.resize(text.size() * 4);
  }
}

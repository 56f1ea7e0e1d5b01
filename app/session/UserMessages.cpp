/*
 * Thin wrappers over MicroStation's message line and message box, the helper message box and the
 * Windows message box, so a caller chooses a channel by function name.
 */
#include "app/session/UserMessages.h"

#include <windows.h>
#include <Mstn/MdlApi/msdialog.fdf>
#include <Mstn/MdlApi/msoutput.fdf>

void ShowMessageLine(const std::wstring& text) {
  // The text is passed as the argument to %ls, so a percent sign in it is printed rather than read
  // as a format.
  mdlOutput_printf(MSG_MESSAGE, L"%ls", text.c_str());
}

void ShowMicroStationMessageBox(const std::wstring& text) {
  mdlDialog_openMessageBox(DIALOGID_MsgBoxOK, text.c_str(), MSGBOX_ICON_INFORMATION);
}

void ShowHelperMessage(const HelperMessage& message) {
  ShowHelperMessageBox(message);
}

void ShowOwnedMessageBox(HWND owner, const std::wstring& text) {
  MessageBoxW(owner, text.c_str(), kMessageBoxTitle, MB_OK);
}

#pragma once
// Constants of the mdl functions: message kinds, message boxes, capabilities.

// Where mdlOutput_printf writes.
enum OutputMessageType { MSG_MESSAGE = 0, MSG_ERROR = 1, MSG_PROMPT = 2, MSG_STATUS = 3, MSG_COMMAND = 4 };

enum class OutputMessagePriority { None = 0, Error = 10, Warning = 11, Info = 12, Debug = 13 };
enum class OutputMessageAlert { None = 0, Dialog = 1, Balloon = 2 };

// Message boxes: the dialog ids choose the buttons, the icon types the symbol.
#define DIALOGID_MsgBoxOK (-97)
#define DIALOGID_MsgBoxOKCancel (-98)
#define DIALOGID_MsgBoxYesNo (-99)
#define DIALOGID_MsgBoxYesNoCancel (-100)

enum MessageBoxIconType {
  MSGBOX_ICON_NOSYMBOL = 0,
  MSGBOX_ICON_INFORMATION = 1,
  MSGBOX_ICON_QUESTION = 2,
  MSGBOX_ICON_WARNING = 3,
  MSGBOX_ICON_CRITICAL = 4,
};

// What a message box returns.
#define ACTIONBUTTON_OK 3
#define ACTIONBUTTON_CANCEL 4
#define ACTIONBUTTON_YES 6
#define ACTIONBUTTON_NO 7

// System capabilities that decide which fonts users can pick.
#define CAPABILITY_SHX_FONTS 134
#define CAPABILITY_TRUETYPE_FONTS 135

// A modeless dialog of the platform (completion bars).
struct MSDialog;
typedef MSDialog* MSDialogP;

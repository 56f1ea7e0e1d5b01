/*
 * Routes MicroStation output calls into the transcript: each message type maps to a transcript
 * field name, printf-style calls are formatted into a wide string first, and the message-center
 * call joins priority, brief and detailed text into one line.
 */
#include <cstdarg>
#include <cwchar>
#include <vector>

#include "Mstn/MdlApi/msoutput.fdf"
#include "Mstn/MdlApi/msrsrc.fdf"
#include "standin/Transcript.h"

using namespace Bentley;

namespace {

// Unknown message types give null, which printf and rscPrintf turn into ERROR.
WCharCP FieldOf(int messageType) {
  switch (messageType) {
    case MSG_MESSAGE:
      return L"MicroStation message";
    case MSG_ERROR:
      return L"MicroStation error";
    case MSG_PROMPT:
      return L"MicroStation prompt";
    case MSG_STATUS:
      return L"MicroStation status";
    case MSG_COMMAND:
      return L"MicroStation command";
  }
  return nullptr;
}

WString Format(WCharCP format, va_list args) {
  std::vector<wchar_t> buffer(256);
  for (;;) {
    va_list copy;
    // Each attempt formats from a fresh copy because vswprintf consumes the argument list and the
    // loop may retry.
    va_copy(copy, args);
    int written = std::vswprintf(buffer.data(), buffer.size(), format, copy);
    va_end(copy);
    if (written >= 0) return WString(buffer.data(), static_cast<size_t>(written));
    // glibc gives -1 both for a buffer too small and for a bad format; stop growing at 1 MiB.
    if (buffer.size() >= (1u << 20)) return WString(format);
    // The buffer grows 256, 1024, 4096 and so on up to 1048576 characters before giving up.
    buffer.resize(buffer.size() * 4);
  }
}

WCharCP PriorityName(OutputMessagePriority priority) {
  switch (priority) {
    case OutputMessagePriority::Error:
      return L"error";
    case OutputMessagePriority::Warning:
      return L"warning";
    case OutputMessagePriority::Info:
      return L"info";
    case OutputMessagePriority::Debug:
      return L"debug";
    case OutputMessagePriority::None:
      break;
  }
  return L"none";
}

}  // namespace

StatusInt mdlOutput_printf(int messageType, WCharCP format, ...) {
  WCharCP field = FieldOf(messageType);
  if (!field || !format) return ERROR;
  va_list args;
  va_start(args, format);
  WString text = Format(format, args);
  va_end(args);
  standin::TranscriptWrite(field, text);
  return SUCCESS;
}

void mdlOutput_message(WCharCP text) {
  // Null text is written as an empty message rather than refused.
  standin::TranscriptWrite(FieldOf(MSG_MESSAGE), text ? text : L"");
}
void mdlOutput_prompt(WCharCP text) {
  standin::TranscriptWrite(FieldOf(MSG_PROMPT), text ? text : L"");
}
void mdlOutput_error(WCharCP text) {
  standin::TranscriptWrite(FieldOf(MSG_ERROR), text ? text : L"");
}
void mdlOutput_status(WCharCP text) {
  standin::TranscriptWrite(FieldOf(MSG_STATUS), text ? text : L"");
}

void mdlOutput_messageCenter(OutputMessagePriority priority, WCharCP briefMessage, WCharCP detailedMessage,
                             OutputMessageAlert alert) {
  (void)alert;  // an alert only draws the user's eye; the transcript holds the message either way
  // Priority Warning with brief "Saved" and detail "3 files" gives "warning: Saved (3 files)"; a
  // null or empty detail adds nothing.
  WString text = WString(PriorityName(priority)) + L": " + (briefMessage ? briefMessage : L"");
  if (detailedMessage && *detailedMessage) text += WString(L" (") + detailedMessage + L")";
  standin::TranscriptWrite(L"MicroStation message center", text);
}

StatusInt mdlOutput_rscPrintf(int messageType, RscFileHandle handle, UInt32 listId, int stringNum, ...) {
  WCharCP field = FieldOf(messageType);
  WString format;
  // A negative string number is refused before its cast to UInt32, and a failed string-list load
  // gives ERROR with nothing written.
  if (!field || stringNum < 0 ||
      mdlResource_loadFromStringList(format, handle, listId, static_cast<UInt32>(stringNum)) != SUCCESS)
    return ERROR;
  va_list args;
  va_start(args, stringNum);
  WString text = Format(format.c_str(), args);
  va_end(args);
  standin::TranscriptWrite(field, text);
  return SUCCESS;
}

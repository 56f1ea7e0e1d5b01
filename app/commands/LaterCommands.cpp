/*
 * Prints the not-available text, naming the command, as a message.
 */
#include "app/commands/LaterCommands.h"

#include <Mstn/MdlApi/msoutput.fdf>

#include "app/commands/CommandTexts.h"

void ReportNotAvailable(const wchar_t* what) {
  mdlOutput_printf(MSG_MESSAGE, kNotAvailableYet, what);
}

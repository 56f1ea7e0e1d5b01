/*
 * Hands a shared helper's message to the helper's own message box.
 */
#include "addin/export/AddinMessages.h"

namespace addin_messages {

void ShowHelperMessage(const HelperMessage& message) {
  ShowHelperMessageBox(message);
}

}  // namespace addin_messages

/*
 * Sends a helper message to the reporter a deliverable registered, or shows it in a message box
 * while none is registered. The reporter sits in a std::atomic, so it may be set from another
 * thread.
 */
#include "common/HelperMessages.h"

#include <afxwin.h>
#include <windows.h>

#include <atomic>

namespace {

std::atomic<HelperMessageReporter> g_reporter{nullptr};

}  // namespace

void SetHelperMessageReporter(HelperMessageReporter reporter) {
  g_reporter = reporter;
}

HelperMessageReporter GetHelperMessageReporter() {
  return g_reporter;
}

void ReportHelperMessage(const HelperMessage& message) {
  // Read once, so the null test and the call see the same pointer.
  const HelperMessageReporter reporter = g_reporter;
  if (reporter != nullptr)
    reporter(message);
  else
    ShowHelperMessageBox(message);
}

void ShowHelperMessageBox(const HelperMessage& message) {
  if (message.caption == HelperCaption::Application)
    AfxMessageBox(message.text.c_str(), message.style);
  else
    MessageBoxW(nullptr, message.text.c_str(), nullptr, message.style);
}

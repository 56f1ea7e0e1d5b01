#pragma once
// How the helpers compiled into both deliverables tell the user something. They report here; the
// deliverable that loaded them routes the report through the place its own messages go, having
// set its reporter when it started. Without a reporter, a message box shows the report as these
// helpers have always shown it.

#include <windef.h>
#include <winuser.h>

#include <string>

// Whose name a helper's message box carries.
enum class HelperCaption {
  System,       // none of its own: the box's caption is the one Windows gives ("Error")
  Application,  // the application's name, as the class library's message box gives it
};

struct HelperMessage {
  std::wstring text;
  HelperCaption caption = HelperCaption::System;
  UINT style = MB_OK;  // the box's buttons and icon
};

using HelperMessageReporter = void (*)(const HelperMessage&);

// Routes the helpers' messages to `reporter`; nullptr routes them to the message box again.
void SetHelperMessageReporter(HelperMessageReporter reporter);
HelperMessageReporter GetHelperMessageReporter();

void ReportHelperMessage(const HelperMessage& message);

// The message box a helper's message is shown in, with its text, caption and style.
void ShowHelperMessageBox(const HelperMessage& message);

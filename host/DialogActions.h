#pragma once
// What a scenario's user does inside a dialog before answering it: select list rows by their
// first column (or first two joined by a blank), choose a combo box item, click a button or check
// box by its label, type into the field a label names. Controls are found as a user finds them,
// by what they show.

#include <windef.h>

#include <string>
#include <vector>

namespace tsim::host {

// Does the action in the dialog; false, with the reason, when the dialog has nothing it names.
bool PerformDialogAction(HWND dialog, const std::wstring& verb, const std::vector<std::wstring>& arguments,
                         std::wstring& error);

// Whether the verb and the number of its arguments make an action.
bool IsDialogAction(const std::wstring& verb, std::size_t argumentCount);

}  // namespace tsim::host

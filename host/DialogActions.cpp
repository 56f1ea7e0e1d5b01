#include "DialogActions.h"

#include <standin/NoCase.h>
#include <standin/UserActions.h>
#include <windows.h>

#include <afxcmn.h>

#include <algorithm>

namespace tsim::host {
namespace {

// A label as the user reads it, compared as Windows compares names: without the '&' of an
// accelerator, case ignored.
std::wstring Folded(std::wstring text) {
  std::erase(text, L'&');
  std::transform(text.begin(), text.end(), text.begin(), standin::UpperCase);
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The dialog's controls, and those of the pages a property sheet holds as its children, in the
// order of their templates: a control is named by what it shows, on whichever page it is.
std::vector<HWND> Controls(HWND dialog) {
  std::vector<HWND> controls;
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    controls.push_back(child);
    for (HWND control = GetWindow(child, GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT))
      controls.push_back(control);
  }
  return controls;
}

HWND FirstOfClass(HWND dialog, const wchar_t* className) {
  for (HWND control : Controls(dialog))
    if (standin::EqualNoCase(ClassOf(control), className)) return control;
  return nullptr;
}

bool SelectRows(HWND dialog, const std::vector<std::wstring>& rows, std::wstring& error) {
  const HWND hList = FirstOfClass(dialog, L"SysListView32");
  auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(hList));
  if (list == nullptr) return (error = L"the dialog has no list", false);
  bool first = true;
  for (const std::wstring& wanted : rows) {
    int row = 0;
    // A row is named by its first column, or by its first two joined by a blank ("Arial Bold").
    const auto named = [&](int at) {
      const std::wstring first = list->GetItemText(at, 0);
      return Folded(first) == Folded(wanted) ||
             Folded(first + L" " + list->GetItemText(at, 1)) == Folded(wanted);
    };
    while (row < list->GetItemCount() && !named(row)) ++row;
    if (row == list->GetItemCount()) return (error = L"the list has no row \"" + wanted + L"\"", false);
    const POINT point = standin::ListCellCenter(hList, row, 0);
    if (first)
      standin::ClickList(hList, point, false);
    else
      standin::CtrlClickList(hList, point);
    first = false;
  }
  return true;
}

bool Choose(HWND dialog, const std::wstring& item, std::wstring& error) {
  for (HWND control : Controls(dialog)) {
    if (!standin::EqualNoCase(ClassOf(control), L"ComboBox") || !IsWindowEnabled(control)) continue;
    auto* combo = static_cast<CComboBox*>(CWnd::FromHandle(control));
    const int index = combo->FindStringExact(-1, item.c_str());
    if (index == CB_ERR) continue;
    standin::SelectItem(control, index);
    return true;
  }
  return (error = L"no combo box offers \"" + item + L"\"", false);
}

bool Click(HWND dialog, const std::wstring& label, std::wstring& error) {
  for (HWND control : Controls(dialog)) {
    if (!standin::EqualNoCase(ClassOf(control), L"Button") || Folded(TextOf(control)) != Folded(label))
      continue;
    if (!IsWindowEnabled(control)) return (error = L"\"" + label + L"\" is disabled", false);
    standin::ClickButton(control);
    return true;
  }
  return (error = L"the dialog has no button \"" + label + L"\"", false);
}

// The field that follows its label, as a dialog lays a label before its edit or combo box.
bool Type(HWND dialog, const std::wstring& label, const std::wstring& text, std::wstring& error) {
  const std::vector<HWND> controls = Controls(dialog);
  for (std::size_t i = 0; i + 1 < controls.size(); ++i) {
    if (!standin::EqualNoCase(ClassOf(controls[i]), L"Static") ||
        Folded(TextOf(controls[i])) != Folded(label))
      continue;
    standin::TypeText(controls[i + 1], text);
    return true;
  }
  return (error = L"the dialog has no field \"" + label + L"\"", false);
}

}  // namespace

bool IsDialogAction(const std::wstring& verb, std::size_t argumentCount) {
  if (verb == L"select") return argumentCount >= 1;
  if (verb == L"choose" || verb == L"click") return argumentCount == 1;
  if (verb == L"type") return argumentCount == 2;
  return false;
}

bool PerformDialogAction(HWND dialog, const std::wstring& verb, const std::vector<std::wstring>& arguments,
                         std::wstring& error) {
  if (!IsDialogAction(verb, arguments.size())) return (error = L"no such action: " + verb, false);
  if (verb == L"select") return SelectRows(dialog, arguments, error);
  if (verb == L"choose") return Choose(dialog, arguments[0], error);
  if (verb == L"click") return Click(dialog, arguments[0], error);
  return Type(dialog, arguments[0], arguments[1], error);
}

}  // namespace tsim::host

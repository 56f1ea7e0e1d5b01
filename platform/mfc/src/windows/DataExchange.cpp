/*
 * Moves values between a dialog's controls and its member variables in the direction
 * pDX->m_bSaveAndValidate picks: false writes members into controls, true reads controls back and
 * checks them. Each DDX_ call first looks up its control through PrepareCtrl, which remembers it
 * as the last control prepared. The DDV_ calls act only when saving and refuse through the same
 * exchange. A refusal shows a message, then Fail focuses that last control, selects its text and
 * throws a user exception, so each DDV_ call belongs right after the DDX_ call for the control it
 * checks. Check marks, radio states and list selections are read and written through StateOf
 * rather than sent as messages.
 */
#include <afxwin.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <string>

#include "standin/Transcript.h"
#include "windows/ControlState.h"

using afxstandin::StateOf;

namespace {

// Tells the user why the value is refused, then ends the exchange.
[[noreturn]] void Refuse(CDataExchange* pDX, const std::wstring& text) {
  AfxMessageBox(text.c_str(), MB_ICONEXCLAMATION);
  pDX->Fail();
}

std::wstring TextOf(HWND hControl) {
  std::wstring text;
  CWnd::FromHandle(hControl)->GetWindowText(text);
  return text;
}

// Strips only spaces and tabs at both ends: "  42\t" becomes "42", and text of nothing but blanks
// becomes empty, which the parsers below refuse.
std::wstring Trimmed(const std::wstring& text) {
  const auto first = text.find_first_not_of(L" \t");
  if (first == std::wstring::npos) return std::wstring();
  // The length runs from the first to the last non-blank character inclusive; for " 42 " that is 2
  // - 1 + 1 = 2.
  return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

std::wstring FormatDouble(double value) {
  wchar_t buffer[64];
  // Uses DBL_DIG significant digits with %g, so 0.1 prints as "0.1" and trailing zeros are
  // dropped.
  std::swprintf(buffer, 64, L"%.*g", DBL_DIG, value);
  return buffer;
}

// Check boxes and push buttons share the "Button" class, so the style's type bits decide; plain
// and automatic radio buttons both count.
bool IsRadioButton(HWND hWnd) {
  if (afxstandin::ClassNameOf(hWnd) != L"Button") return false;
  const auto type = static_cast<DWORD>(GetWindowLongPtrW(hWnd, GWL_STYLE)) & BS_TYPEMASK;
  return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

}  // namespace

// Fails the whole exchange when the dialog has no child with this id; otherwise the control
// becomes the one Fail will focus.
HWND CDataExchange::PrepareCtrl(int nIDC) {
  const HWND hControl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
  if (hControl == nullptr) {
    standin::TranscriptWrite(L"Dialog", L"the dialog has no control " + std::to_wstring(nIDC));
    Fail();
  }
  m_hWndLastControl = hControl;
  return hControl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  return PrepareCtrl(nIDC);
}

void CDataExchange::Fail() {
  // Only a save has a value the user typed, so only then does the control get focus with its whole
  // text selected (0 to -1), ready to be retyped; loading just throws.
  if (m_bSaveAndValidate && m_hWndLastControl != nullptr && IsWindow(m_hWndLastControl)) {
    CWnd::FromHandle(m_hWndLastControl)->SetFocus();
    StateOf(m_hWndLastControl).selStart = 0;
    StateOf(m_hWndLastControl).selEnd = -1;
  }
  AfxThrowUserException();
}

void DDX_Text(CDataExchange* pDX, int nIDC, std::wstring& value) {
  const HWND hControl = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    value = TextOf(hControl);
  else
    SetWindowTextW(hControl, value.c_str());
}

namespace {

// Loading writes the value in decimal. Saving parses the trimmed text in base 10 as a long long
// and refuses empty text, trailing characters ("12a" stops at 'a') or a number outside lowest to
// highest, such as "-1" for a UINT. Text beyond the long long range saturates and so also falls
// outside both ranges.
template <typename Int>
void ExchangeInteger(CDataExchange* pDX, int nIDC, Int& value, long long lowest, long long highest) {
  const HWND hControl = pDX->PrepareEditCtrl(nIDC);
  if (!pDX->m_bSaveAndValidate) {
    SetWindowTextW(hControl, std::to_wstring(value).c_str());
    return;
  }
  const std::wstring text = Trimmed(TextOf(hControl));
  wchar_t* end = nullptr;
  const long long parsed = std::wcstoll(text.c_str(), &end, 10);
  // The empty test is needed because wcstoll on "" stops at the terminator and would otherwise
  // pass as 0.
  if (text.empty() || *end != L'\0' || parsed < lowest || parsed > highest)
    Refuse(pDX, L"Please enter an integer.");
  value = static_cast<Int>(parsed);
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  ExchangeInteger(pDX, nIDC, value, INT32_MIN, INT32_MAX);
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
  ExchangeInteger(pDX, nIDC, value, 0, UINT32_MAX);
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
  const HWND hControl = pDX->PrepareEditCtrl(nIDC);
  if (!pDX->m_bSaveAndValidate) {
    SetWindowTextW(hControl, FormatDouble(value).c_str());
    return;
  }
  const std::wstring text = Trimmed(TextOf(hControl));
  wchar_t* end = nullptr;
  const double parsed = std::wcstod(text.c_str(), &end);
  // wcstod accepts "inf" and "nan", and "1e999" overflows to infinity; the finiteness test refuses
  // all of them.
  if (text.empty() || *end != L'\0' || !std::isfinite(parsed)) Refuse(pDX, L"Please enter a number.");
  value = parsed;
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  const HWND hControl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    value = StateOf(hControl).check;
  else
    StateOf(hControl).check = value;
}

// Saving yields -1 when no button in the group is checked, otherwise the index of the last checked
// one; loading checks only the button at index value, so -1 leaves every one unchecked.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  const HWND first = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = -1;
  // The group is the buttons that follow the first in the dialog's order, up to the next group.
  int index = 0;
  // The walk also stops at the first sibling that is not a radio button or when the siblings run
  // out.
  for (HWND button = first; button != nullptr && IsRadioButton(button);
       button = ::GetWindow(button, GW_HWNDNEXT), ++index) {
    if (index > 0 && (GetWindowLongPtrW(button, GWL_STYLE) & WS_GROUP) != 0) break;
    if (pDX->m_bSaveAndValidate) {
      if (StateOf(button).check == BST_CHECKED) value = index;
    } else {
      StateOf(button).check = index == value ? BST_CHECKED : BST_UNCHECKED;
    }
  }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  const HWND hControl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    index = StateOf(hControl).curSel;
  else
    afxstandin::SelectListItem(hControl, index);
}

// Delegates because both kinds keep their selection in the same curSel state.
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  DDX_CBIndex(pDX, nIDC, index);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, std::wstring& value) {
  const HWND hControl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = TextOf(hControl);
    return;
  }
  const int found = afxstandin::FindListItem(hControl, -1, value, false);
  if (found >= 0) afxstandin::SelectListItem(hControl, found);
  // The low two style bits give the combo box kind; a drop-down list has no edit part, so its text
  // follows only the selection, which stays as it was when no item matches.
  const auto kind = static_cast<DWORD>(GetWindowLongPtrW(hControl, GWL_STYLE)) & 0x3;
  if (kind != CBS_DROPDOWNLIST) SetWindowTextW(hControl, value.c_str());
}

// A CWnd already attached is skipped, so calling UpdateData again does not bind the control a
// second time.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  if (rControl.m_hWnd != nullptr) return;
  if (!rControl.SubclassWindow(pDX->PrepareCtrl(nIDC))) {
    standin::TranscriptWrite(L"Dialog", L"control " + std::to_wstring(nIDC) + L" is bound twice");
    pDX->Fail();
  }
}

// Counts UTF-16 code units, so a character outside the Basic Multilingual Plane counts as two.
void DDV_MaxChars(CDataExchange* pDX, const std::wstring& value, int nChars) {
  if (pDX->m_bSaveAndValidate && static_cast<int>(value.size()) > nChars)
    Refuse(pDX, L"Enter no more than " + std::to_wstring(nChars) + L" characters.");
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
    Refuse(pDX, L"Please enter an integer between " + std::to_wstring(minVal) + L" and " +
                    std::to_wstring(maxVal) + L".");
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
  if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
    Refuse(pDX, L"Please enter an integer between " + std::to_wstring(minVal) + L" and " +
                    std::to_wstring(maxVal) + L".");
}

// Bounds are inclusive; after DDX_Text for a double, NaN and infinities have already been refused,
// so the comparisons see ordinary numbers.
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal) {
  if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
    Refuse(pDX,
           L"Please enter a number between " + FormatDouble(minVal) + L" and " + FormatDouble(maxVal) + L".");
}

/*
 * Builds a dialog window from a template and runs it with a user driver in place of a person.
 * CreateFromTemplate creates the window and each control as a child, applies the template font,
 * then sends WM_INITDIALOG, whose default handler fills the controls through UpdateData(FALSE).
 * DoModal repeats rounds in which AskUserOnce asks the driver for a button, logs it and sends it
 * as a BN_CLICKED command, then pumps messages, until EndDialog sets m_bEnded or the window is
 * gone. OnOK ends the dialog only when UpdateData(TRUE) succeeds, so a refused value leads to
 * another round.
 */
#include <afxwin.h>

#include <string>

#include "standin/DialogTemplates.h"
#include "standin/MessageLoop.h"
#include "standin/Transcript.h"
#include "standin/UserDriver.h"
#include "windows/DialogResource.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace {

// A driver that answers OK to a dialog that refuses it every time would keep it open forever;
// after this many answers the dialog is cancelled.
constexpr int kMaxModalRounds = 100;

std::wstring CaptionOf(const CWnd& wnd) {
  std::wstring caption;
  wnd.GetWindowText(caption);
  return caption;
}

}  // namespace

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

// Returns FALSE before any window exists when the template is missing or out of range, and after
// destroying the dialog when a control cannot be created.
BOOL CDialog::CreateFromTemplate(UINT nIDTemplate, CWnd* pParentWnd, DWORD dwStyle) {
  const auto dialogTemplate = standin::FindDialogTemplate(AfxGetResourceHandle(), nIDTemplate);
  if (!dialogTemplate) {
    standin::TranscriptWrite(L"Dialog", L"there is no dialog template " + std::to_wstring(nIDTemplate));
    return FALSE;
  }
  if (!afxstandin::FitsDialogTemplateForm(*dialogTemplate)) {
    standin::TranscriptWrite(L"Dialog", L"dialog template " + std::to_wstring(nIDTemplate) +
                                            L" holds a position, size or font size no dialog can have");
    return FALSE;
  }
  m_nIDTemplate = nIDTemplate;
  // "#32770" is the Windows dialog class; the template's control rectangles go to CreateWindowExW
  // unconverted.
  if (!CreateEx(0, L"#32770", dialogTemplate->caption.c_str(), dwStyle, RECT{}, pParentWnd, 0)) return FALSE;
  for (const standin::DialogControl& control : dialogTemplate->controls) {
    const RECT& rect = control.rect;
    const HWND hControl = CreateWindowExW(
        0, control.className.c_str(), control.text.c_str(), WS_CHILD | WS_VISIBLE | control.style, rect.left,
        rect.top, rect.right - rect.left, rect.bottom - rect.top, m_hWnd,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), AfxGetInstanceHandle(), nullptr);
    if (hControl == nullptr) {
      standin::TranscriptWrite(L"Dialog", L"dialog template " + std::to_wstring(nIDTemplate) +
                                              L" names an unknown control class \"" + control.className +
                                              L"\"");
      DestroyWindow();
      return FALSE;
    }
  }
  CFont font;
  // The template holds whole points while CreatePointFont takes tenths: FONT 8 becomes 80. If the
  // font cannot be made, nothing is set.
  if (font.CreatePointFont(dialogTemplate->fontPointSize * 10, dialogTemplate->fontFace.c_str())) {
    SetFont(&font);
    for (const standin::DialogControl& control : dialogTemplate->controls)
      GetDlgItem(control.id)->SetFont(&font);
  }
  // Sent only after every control exists, so DDX calls in the handler can find them; the handler
  // may close the dialog, hence the IsWindow result.
  SendMessage(WM_INITDIALOG, 0, 0);
  return IsWindow(m_hWnd);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  m_pParentWnd = pParentWnd;
  m_bModal = false;
  // WS_VISIBLE is left out, so a modeless dialog starts hidden.
  return CreateFromTemplate(nIDTemplate, pParentWnd, WS_POPUP);
}

INT_PTR CDialog::DoModal() {
  m_bModal = true;
  m_bEnded = false;
  m_nModalResult = IDCANCEL;
  // -1 tells a failed creation apart from IDOK and IDCANCEL.
  if (!CreateFromTemplate(m_nIDTemplate, m_pParentWnd, WS_POPUP | WS_VISIBLE)) {
    m_bModal = false;
    return -1;
  }
  SetForegroundWindow(m_hWnd);
  for (int round = 0; !m_bEnded && IsWindow(m_hWnd); ++round) {
    // Checked before asking, so the driver is asked at most kMaxModalRounds times.
    if (round == kMaxModalRounds) {
      standin::TranscriptWrite(L"Dialog", CaptionOf(*this) + L": the dialog does not close; it is cancelled");
      EndDialog(IDCANCEL);
      break;
    }
    AskUserOnce();
    standin::PumpMessages();
  }
  // Reached on every path out of the loop, so the window never outlives DoModal.
  DestroyWindow();
  m_bModal = false;
  return m_nModalResult;
}

void CDialog::AskUserOnce() {
  standin::Question question;
  question.kind = standin::QuestionKind::kDialog;
  question.caption = CaptionOf(*this);
  // OK and Cancel are always offered, even when the dialog has no such button.
  question.choices = {{IDOK, L"OK"}, {IDCANCEL, L"Cancel"}};
  // A dialog whose OK or Cancel button says something else ("Import") is answered by that too.
  for (const int id : {IDOK, IDCANCEL}) {
    std::wstring label;
    if (const HWND button = ::GetDlgItem(m_hWnd, id)) label = CaptionOf(*CWnd::FromHandle(button));
    // Index 0 holds OK's default label and 1 Cancel's; a button whose caption differs adds a
    // second choice with the same id.
    if (!label.empty() && label != question.choices[id == IDOK ? 0 : 1].label)
      question.choices.push_back({id, label});
  }
  question.defaultId = IDCANCEL;
  standin::TranscriptWrite(L"Dialog", question.caption);
  const standin::Answer answer = standin::AskUser(question);
  // The driver's own actions (a key, a button) may have ended the dialog already.
  if (m_bEnded || !IsWindow(m_hWnd)) return;
  int id = answer.id;
  const HWND control = ::GetDlgItem(m_hWnd, id);
  // Besides OK and Cancel the driver may press a control, or give a command the message map
  // takes without one.
  if (id != IDOK && id != IDCANCEL && control == nullptr &&
      FindMessageEntry(WM_COMMAND, 0, static_cast<UINT>(id)) == nullptr) {
    standin::TranscriptWrite(L"Dialog", L"the user driver answered " + std::to_wstring(id) +
                                            L", which the dialog does not have; it is cancelled");
    id = IDCANCEL;
  }
  std::wstring label = id == IDOK           ? L"OK"
                       : id == IDCANCEL     ? L"Cancel"
                       : control != nullptr ? L"control " + std::to_wstring(id)
                                            : L"command " + std::to_wstring(id);
  // OK and Cancel as the user sees them pressed: by the button's own label ("Import").
  const HWND button = id == IDOK || id == IDCANCEL ? ::GetDlgItem(m_hWnd, id) : nullptr;
  std::wstring shown = button != nullptr ? CaptionOf(*CWnd::FromHandle(button)) : std::wstring();
  // Mnemonic markers go, so "&Import" is logged as "Import".
  std::erase(shown, L'&');
  if (!shown.empty()) label = shown;
  standin::TranscriptWrite(L"Dialog", L"[" + label + L"]");
  // lParam is the control's handle, or null for a command with no control, as a real click or menu
  // command would give.
  SendMessage(WM_COMMAND, MAKELONG(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, id)));
}

void CDialog::EndDialog(int nResult) {
  m_nModalResult = nResult;
  m_bEnded = true;
  // A modal dialog is destroyed by DoModal once its loop sees m_bEnded; a modeless one is only
  // hidden.
  if (!m_bModal && m_hWnd != nullptr) ShowWindow(SW_HIDE);
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // UpdateData(TRUE) returns FALSE after a DDX or DDV refusal, and the dialog stays open.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() {
  EndDialog(IDCANCEL);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The message map goes first, so a handler there for IDOK or IDCANCEL replaces OnOK or OnCancel;
  // only BN_CLICKED reaches the defaults.
  if (CWnd::OnCommand(wParam, lParam)) return TRUE;
  if (HIWORD(wParam) != BN_CLICKED) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK:
      OnOK();
      return TRUE;
    case IDCANCEL:
      OnCancel();
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Routes WM_INITDIALOG to the virtual OnInitDialog unless the message map handles it itself.
  if (message == WM_INITDIALOG && FindMessageEntry(WM_INITDIALOG, 0, 0) == nullptr) {
    *pResult = OnInitDialog();
    return TRUE;
  }
  return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

/*
 * Implements a property sheet and its pages as a popup dialog that a scripted user driver
 * operates, rather than a real message loop. CreateSheetWindow sizes the window to the largest
 * page template plus a row of OK, Cancel and Apply buttons, then opens the first page. Page
 * windows are created only when a page first becomes active, and every page change passes through
 * OnKillActive on the old page and OnSetActive on the new one. DoModal asks the driver for one
 * answer per round and turns page choices into SetActivePage and other answers into WM_COMMAND
 * clicks. It stops when EndDialog sets m_bEnded or the window disappears.
 */
#include <afxdlgs.h>

#include <algorithm>
#include <iterator>

#include "standin/DialogTemplates.h"
#include "standin/MessageLoop.h"
#include "standin/Transcript.h"
#include "standin/UserActions.h"
#include "standin/UserDriver.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

namespace {

// As for dialogs: a driver that keeps a refusing sheet open is stopped after this many answers.
constexpr int kMaxModalRounds = 100;

// The sheet's layout, as Windows makes it: the tabs and the largest page within a margin, and
// below them the buttons in a row at the bottom right.
constexpr LONG kSheetMargin = 7;
constexpr LONG kTabHeight = 21;
constexpr LONG kButtonWidth = 75;
constexpr LONG kButtonHeight = 23;
constexpr LONG kButtonGap = 6;

// The room the largest page's controls take.
SIZE LargestPage(const std::vector<CPropertyPage*>& pages) {
  // Takes the furthest right and bottom control edges over all pages, so the width may come from
  // one page and the height from another. Pages whose template is not found add nothing, and no
  // pages gives {0, 0}.
  SIZE size{0, 0};
  for (const CPropertyPage* page : pages) {
    const auto dialogTemplate = standin::FindDialogTemplate(AfxGetResourceHandle(), page->GetTemplateId());
    if (!dialogTemplate) continue;
    for (const standin::DialogControl& control : dialogTemplate->controls) {
      size.cx = std::max(size.cx, control.rect.right);
      size.cy = std::max(size.cy, control.rect.bottom);
    }
  }
  return size;
}

}  // namespace

// The second argument is ignored; only the template id reaches the dialog.
CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT) : CDialog(nIDTemplate) {}

std::wstring CPropertyPage::GetCaption() const {
  // A caption set on the page wins. Otherwise the caption comes from the page's template in the
  // current resource module, and is empty when that template is not found.
  if (!m_strCaption.empty()) return m_strCaption;
  const auto dialogTemplate = standin::FindDialogTemplate(AfxGetResourceHandle(), m_nIDTemplate);
  return dialogTemplate ? dialogTemplate->caption : std::wstring();
}

BOOL CPropertyPage::OnSetActive() {
  return TRUE;
}
BOOL CPropertyPage::OnKillActive() {
  // Leaving a page validates it: a CUserException from DoDataExchange makes UpdateData return
  // FALSE, which keeps the sheet on this page.
  return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply() {
  // Applying commits through the page's OnOK and clears its modified mark; the base version never
  // refuses.
  OnOK();
  SetModified(FALSE);
  return TRUE;
}

void CPropertyPage::OnReset() {
  OnCancel();
}
// A page neither ends nor closes anything: the sheet does.
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}

CPropertySheet::CPropertySheet(LPCWSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(pszCaption != nullptr ? pszCaption : L""),
      m_pParentWnd(pParentWnd),
      m_nSelectPage(iSelectPage) {}

// The sheet stores only the pointer, and RemovePage detaches it without deleting it. Adding the
// same page twice gives two entries.
void CPropertySheet::AddPage(CPropertyPage* pPage) {
  pPage->m_pSheet = this;
  m_pages.push_back(pPage);
}

void CPropertySheet::RemovePage(int nPage) {
  // Out-of-range indexes are ignored.
  if (nPage < 0 || nPage >= GetPageCount()) return;
  CPropertyPage* page = m_pages[static_cast<std::size_t>(nPage)];
  if (page->m_hWnd != nullptr) page->DestroyWindow();
  page->m_pSheet = nullptr;
  m_pages.erase(m_pages.begin() + nPage);
  // Keeps m_nActive on the same page after the erase: with page 3 active, removing page 1 makes it
  // 2. Removing the active page leaves none active (-1), and no other page is shown.
  if (m_nActive == nPage)
    m_nActive = -1;
  else if (m_nActive > nPage)
    --m_nActive;
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
  // Any index outside the list, including -1, gives null, so GetActivePage returns null while no
  // page is active.
  return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<std::size_t>(nPage)] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const {
  return GetPage(m_nActive);
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const {
  // Linear search for the first matching entry; -1 for a foreign page, which SetActivePage then
  // refuses through GetPage.
  for (int index = 0; index < GetPageCount(); ++index)
    if (m_pages[static_cast<std::size_t>(index)] == pPage) return index;
  return -1;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) {
  return SetActivePage(GetPageIndex(pPage));
}

BOOL CPropertySheet::SetActivePage(int nPage) {
  CPropertyPage* page = GetPage(nPage);
  if (page == nullptr) return FALSE;
  // Before the sheet window exists, the choice is only remembered for OnInitDialog.
  if (m_hWnd == nullptr) {
    m_nSelectPage = static_cast<UINT>(nPage);
    return TRUE;
  }
  if (nPage == m_nActive) return TRUE;
  CPropertyPage* previous = GetActivePage();
  // The order keeps a refusal harmless: the old page must agree to leave and the new one to show
  // before any window is swapped or m_nActive changes.
  if (previous != nullptr && !previous->OnKillActive()) return FALSE;
  if (page->m_hWnd == nullptr) {
    page->m_pParentWnd = this;
    // A page's window is made the first time the page is shown, as a child of the sheet.
    if (!page->CreateFromTemplate(page->m_nIDTemplate, this, WS_CHILD)) return FALSE;
  }
  if (!page->OnSetActive()) return FALSE;
  if (previous != nullptr) previous->ShowWindow(SW_HIDE);
  page->ShowWindow(SW_SHOW);
  m_nActive = nPage;
  return TRUE;
}

void CPropertySheet::SetTitle(LPCWSTR lpszText) {
  m_strCaption = lpszText != nullptr ? lpszText : L"";
  if (m_hWnd != nullptr) SetWindowText(m_strCaption.c_str());
}

BOOL CPropertySheet::OnInitDialog() {
  // A remembered page beyond the last one falls back to page 0; for example, page 5 of a
  // three-page sheet opens page 0.
  const int first = static_cast<int>(m_nSelectPage) < GetPageCount() ? static_cast<int>(m_nSelectPage) : 0;
  return SetActivePage(first);
}

BOOL CPropertySheet::CreateSheetWindow() {
  const struct {
    int id;
    LPCWSTR text;
  } buttons[] = {{IDOK, L"OK"}, {IDCANCEL, L"Cancel"}, {ID_APPLY_NOW, L"&Apply"}};
  const LONG buttonCount = static_cast<LONG>(std::size(buttons));
  const SIZE page = LargestPage(m_pages);
  // With three buttons the row is 3*75 + 2*6 = 237 wide. For a 200x150 page the window is 14 + 237
  // = 251 wide and 7*3 + 21 + 150 + 23 = 215 high.
  const LONG buttonRow = buttonCount * kButtonWidth + (buttonCount - 1) * kButtonGap;
  const LONG width = 2 * kSheetMargin + std::max(page.cx, buttonRow);
  const LONG height = 3 * kSheetMargin + kTabHeight + page.cy + kButtonHeight;
  if (!CreateEx(0, L"#32770", m_strCaption.c_str(), WS_POPUP | WS_VISIBLE, RECT{0, 0, width, height},
                m_pParentWnd, 0))
    return FALSE;
  CenterWindow();
  // The row starts so that it ends one margin from the right edge, and it sits one margin above
  // the bottom.
  LONG left = width - kSheetMargin - buttonRow;
  for (const auto& button : buttons) {
    CreateWindowExW(0, L"Button", button.text, WS_CHILD | WS_VISIBLE, left,
                    height - kSheetMargin - kButtonHeight, kButtonWidth, kButtonHeight, m_hWnd,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(button.id)), AfxGetInstanceHandle(),
                    nullptr);
    left += kButtonWidth + kButtonGap;
  }
  // Cleared so that a value left from an earlier DoModal is not taken as the current page, which
  // would call OnKillActive on it.
  m_nActive = -1;
  // A sheet with no pages, or whose first page fails to create or refuses to show, is logged and
  // torn down, and DoModal then returns -1.
  if (GetPageCount() == 0 || !OnInitDialog() || GetActivePage() == nullptr) {
    standin::TranscriptWrite(L"Dialog", m_strCaption + L": the property sheet has no page to show");
    DestroyWindow();
    return FALSE;
  }
  return TRUE;
}

INT_PTR CPropertySheet::DoModal() {
  m_bEnded = false;
  // Cancel is the result unless EndDialog records another.
  m_nResult = IDCANCEL;
  if (!CreateSheetWindow()) return -1;
  SetForegroundWindow(m_hWnd);
  for (int round = 0; !m_bEnded && IsWindow(m_hWnd); ++round) {
    // After 100 rounds without closing, the sheet is cancelled through PressCancel, which resets
    // the created pages.
    if (round == kMaxModalRounds) {
      standin::TranscriptWrite(L"Dialog", m_strCaption + L": the dialog does not close; it is cancelled");
      PressCancel();
      break;
    }
    standin::Question question;
    question.kind = standin::QuestionKind::kDialog;
    question.caption = m_strCaption;
    question.choices = {{IDOK, L"OK"}, {IDCANCEL, L"Cancel"}, {ID_APPLY_NOW, L"Apply"}};
    for (int page = 0; page < GetPageCount(); ++page)
      question.choices.push_back({standin::SheetPageChoice(page), L"page " + std::to_wstring(page + 1)});
    question.defaultId = IDCANCEL;
    standin::TranscriptWrite(L"Dialog", m_strCaption);
    const standin::Answer answer = standin::AskUser(question);
    // The driver's answer may already have ended or destroyed the sheet.
    if (m_bEnded || !IsWindow(m_hWnd)) break;
    // An answer counts as page n when it lies n above SheetPageChoice(0) and that page exists.
    const int page = answer.id - standin::SheetPageChoice(0);
    if (page >= 0 && page < GetPageCount()) {
      standin::TranscriptWrite(
          L"Dialog", L"[page " + std::to_wstring(page + 1) + L": " + GetPage(page)->GetCaption() + L"]");
      SetActivePage(page);
      standin::PumpMessages();
      continue;
    }
    // Any other answer presses that control of the sheet or of its active page, or gives a
    // command the sheet's message map takes (such as Help).
    HWND control = ::GetDlgItem(m_hWnd, answer.id);
    if (control == nullptr && GetActivePage() != nullptr)
      control = ::GetDlgItem(GetActivePage()->m_hWnd, answer.id);
    // The click goes to whichever window owns the control, the sheet or the active page; a bare
    // command goes to the sheet.
    HWND target = control != nullptr ? ::GetParent(control) : m_hWnd;
    int id = answer.id;
    // An id that is neither a control nor a command in the sheet's message map becomes a Cancel
    // click.
    if (control == nullptr && FindMessageEntry(WM_COMMAND, 0, static_cast<UINT>(id)) == nullptr) {
      standin::TranscriptWrite(L"Dialog", L"the user driver answered " + std::to_wstring(id) +
                                              L", which the dialog does not have; it is cancelled");
      id = IDCANCEL;
      control = ::GetDlgItem(m_hWnd, IDCANCEL);
      target = m_hWnd;
    }
    const std::wstring label = id == IDOK           ? L"OK"
                               : id == IDCANCEL     ? L"Cancel"
                               : id == ID_APPLY_NOW ? L"Apply"
                               : control != nullptr ? L"control " + std::to_wstring(id)
                                                    : L"command " + std::to_wstring(id);
    standin::TranscriptWrite(L"Dialog", L"[" + label + L"]");
    ::SendMessageW(target, WM_COMMAND, MAKELONG(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
    standin::PumpMessages();
  }
  // Remembers the last active page so that the next DoModal opens on it.
  m_nSelectPage = static_cast<UINT>(m_nActive < 0 ? 0 : m_nActive);
  DestroyWindow();
  return m_nResult;
}

void CPropertySheet::EndDialog(int nEndID) {
  // Only records the outcome; the DoModal loop sees m_bEnded and destroys the window.
  m_nResult = nEndID;
  m_bEnded = true;
}

BOOL CPropertySheet::PressApply() {
  // The active page is validated first. Then each page that has a window, meaning it was shown at
  // some point, applies in order. The first refusal switches to that page and leaves later pages
  // unapplied.
  CPropertyPage* active = GetActivePage();
  if (active != nullptr && !active->OnKillActive()) return FALSE;
  for (CPropertyPage* page : m_pages) {
    if (page->m_hWnd == nullptr) continue;
    if (!page->OnApply()) {
      SetActivePage(page);
      return FALSE;
    }
  }
  return TRUE;
}

void CPropertySheet::PressCancel() {
  // Each page that was ever shown is reset before the sheet ends with IDCANCEL.
  for (CPropertyPage* page : m_pages)
    if (page->m_hWnd != nullptr) page->OnReset();
  EndDialog(IDCANCEL);
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Message map handlers come first. Only button clicks on the three sheet buttons reach the
  // switch, and OK ends the sheet only when every page applies.
  if (CWnd::OnCommand(wParam, lParam)) return TRUE;
  if (HIWORD(wParam) != BN_CLICKED) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK:
      if (PressApply()) EndDialog(IDOK);
      return TRUE;
    case IDCANCEL:
      PressCancel();
      return TRUE;
    case ID_APPLY_NOW:
      PressApply();
      return TRUE;
    default:
      return FALSE;
  }
}

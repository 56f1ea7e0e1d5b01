/*
 * Maps window handles to CWnd objects and routes window messages through them. Objects attached by
 * Attach, CreateEx or SubclassWindow sit in a permanent map. FromHandle otherwise hands out a
 * temporary object of the control's class that lives until the window's WM_NCDESTROY. AfxWndProc
 * attaches the object under creation at WM_NCCREATE and dispatches messages to its WindowProc
 * inside a CurrentMessageScope, so that Default can replay the message. At WM_NCDESTROY it clears
 * every map, the recorded control state and the focus. Geometry, check marks and focus are kept in
 * recorded state and one global handle, not asked of the system.
 */
#include <afxcmn.h>
#include <afxwin.h>

#include <cwchar>
#include <map>
#include <memory>
#include <string>

#include "windows/ControlState.h"

using afxstandin::StateOf;

IMPLEMENT_DYNAMIC(CUserException, CException)
IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

void AfxThrowUserException() {
  // A heap pointer is thrown, and a catcher must call Delete on it, as UpdateData does.
  throw new CUserException;
}

namespace {

// The tables below are never destroyed: window objects of static storage are made before them
// and so destroyed after them at exit, still destroying their windows.
std::map<HWND, CWnd*>& PermanentMap() {
  static auto& map = *new std::map<HWND, CWnd*>;
  return map;
}

// A temporary object only names its window: when it goes, the window stays.
struct ForgetWindow {
  void operator()(CWnd* wnd) const {
    // The handle is cleared first so that ~CWnd does not destroy the window it only named.
    wnd->m_hWnd = nullptr;
    delete wnd;
  }
};
using TemporaryWnd = std::unique_ptr<CWnd, ForgetWindow>;

std::map<HWND, TemporaryWnd>& TemporaryMap() {
  static auto& map = *new std::map<HWND, TemporaryWnd>;
  return map;
}

// The procedure a subclassed window had before, for the default handling of its messages.
std::map<HWND, WNDPROC>& SuperProcedures() {
  static auto& map = *new std::map<HWND, WNDPROC>;
  return map;
}

// The message a window procedure of the class library is handling, innermost first: each scope
// lives on the stack of the call that handles it, so the chain needs nothing destroyed at exit,
// when windows are still destroyed after the thread's own objects are gone.
class CurrentMessageScope {
 public:
  CurrentMessageScope(UINT message, WPARAM wParam, LPARAM lParam)
      : message(message), wParam(wParam), lParam(lParam), m_outer(s_innermost) {
    s_innermost = this;
  }
  ~CurrentMessageScope() { s_innermost = m_outer; }
  CurrentMessageScope(const CurrentMessageScope&) = delete;
  CurrentMessageScope& operator=(const CurrentMessageScope&) = delete;

  static const CurrentMessageScope* Innermost() { return s_innermost; }

  const UINT message;
  const WPARAM wParam;
  const LPARAM lParam;

 private:
  static thread_local const CurrentMessageScope* s_innermost;
  const CurrentMessageScope* m_outer;
};
thread_local const CurrentMessageScope* CurrentMessageScope::s_innermost = nullptr;

// Set by CreateEx just before CreateWindowExW and consumed at the next WM_NCCREATE on this thread,
// so the new object receives that message itself.
thread_local CWnd* t_windowInCreation = nullptr;
// One focus handle shared by every thread.
HWND g_focus = nullptr;

// A temporary object of the control's own class, so that it may be used as one (as the result
// of GetDlgItem cast to CComboBox*, say).
std::unique_ptr<CWnd> NewTemporaryFor(HWND hWnd) {
  const std::wstring className = afxstandin::ClassNameOf(hWnd);
  if (className == L"Button") return std::make_unique<CButton>();
  if (className == L"Edit") return std::make_unique<CEdit>();
  if (className == L"ComboBox") return std::make_unique<CComboBox>();
  if (className == L"ListBox") return std::make_unique<CListBox>();
  if (className == L"Static") return std::make_unique<CStatic>();
  if (className == L"SysListView32") return std::make_unique<CListCtrl>();
  if (className == L"msctls_updown32") return std::make_unique<CSpinButtonCtrl>();
  if (className == L"msctls_progress32") return std::make_unique<CProgressCtrl>();
  // Any other class gets a plain CWnd.
  return std::make_unique<CWnd>();
}

void Shift(RECT& rect, LONG dx, LONG dy) {
  rect.left += dx;
  rect.right += dx;
  rect.top += dy;
  rect.bottom += dy;
}

// Where the coordinates of the window's own rectangle count from on the screen: its parent's
// client origin for a child, the screen's for any other window.
POINT ParentClientOrigin(HWND hWnd) {
  const HWND parent = ::GetParent(hWnd);
  // The parent's window rectangle is taken as its client origin. Because that rectangle itself
  // goes through GetWindowRect, nested children add up their parents' offsets.
  if ((GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD) == 0 || parent == nullptr) return POINT{0, 0};
  RECT parentRect{};
  CWnd::FromHandle(parent)->GetWindowRect(&parentRect);
  return POINT{parentRect.left, parentRect.top};
}

void RememberCreation(HWND hWnd, const CREATESTRUCTW& create) {
  afxstandin::ControlState& state = StateOf(hWnd);
  state.className = create.lpszClass != nullptr ? create.lpszClass : L"";
  // Kept relative to the parent for child windows, in the coordinates given to CreateWindowExW.
  state.rect = {create.x, create.y, create.x + create.cx, create.y + create.cy};
}

}  // namespace

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    // Recorded before any handling, so the class name that FromHandle relies on and the rectangle
    // are known from the first message.
    RememberCreation(hWnd, *reinterpret_cast<const CREATESTRUCTW*>(lParam));
    if (t_windowInCreation != nullptr) {
      t_windowInCreation->Attach(hWnd);
      t_windowInCreation = nullptr;
    }
  }
  LRESULT result = 0;
  if (CWnd* wnd = CWnd::FromHandlePermanent(hWnd)) {
    CurrentMessageScope scope(message, wParam, lParam);
    result = wnd->WindowProc(message, wParam, lParam);
  } else {
    // Windows with no permanent object go straight to their class procedure.
    result = afxstandin::ClassWindowProc(hWnd, message, wParam, lParam);
  }
  // Cleanup runs after the handler, so WM_NCDESTROY still reaches the object. OnFinalDestroy then
  // detaches it, and the temporary object, saved procedure, state and focus go.
  if (message == WM_NCDESTROY) {
    if (CWnd* wnd = CWnd::FromHandlePermanent(hWnd)) wnd->OnFinalDestroy();
    TemporaryMap().erase(hWnd);
    SuperProcedures().erase(hWnd);
    afxstandin::ForgetState(hWnd);
    if (g_focus == hWnd) g_focus = nullptr;
  }
  return result;
}

CWnd::~CWnd() {
  // Destroying a live window sends WM_NCDESTROY through AfxWndProc, which clears m_hWnd. The erase
  // then only acts when the window was already gone.
  if (m_hWnd != nullptr && IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
  if (m_hWnd != nullptr) PermanentMap().erase(m_hWnd);
}

void CWnd::OnFinalDestroy() {
  // The map entry and handle are cleared before PostNcDestroy runs.
  PermanentMap().erase(m_hWnd);
  m_hWnd = nullptr;
  PostNcDestroy();
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
  const auto found = PermanentMap().find(hWnd);
  return found != PermanentMap().end() ? found->second : nullptr;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
  // Null and dead handles give null. A temporary object is made once per handle and reused, and
  // its pointer is valid only until the window's WM_NCDESTROY.
  if (hWnd == nullptr || !IsWindow(hWnd)) return nullptr;
  if (CWnd* permanent = FromHandlePermanent(hWnd)) return permanent;
  TemporaryWnd& temporary = TemporaryMap()[hWnd];
  if (!temporary) {
    temporary.reset(NewTemporaryFor(hWnd).release());
    // A temporary object only names the window: it neither owns it nor takes its messages.
    temporary->m_hWnd = hWnd;
  }
  return temporary.get();
}

BOOL CWnd::Attach(HWND hWndNew) {
  // Refuses a null handle, an object that already has a window, and a handle that another object
  // owns.
  if (hWndNew == nullptr || m_hWnd != nullptr || FromHandlePermanent(hWndNew) != nullptr) return FALSE;
  m_hWnd = hWndNew;
  PermanentMap()[hWndNew] = this;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND hWnd = m_hWnd;
  if (hWnd != nullptr) PermanentMap().erase(hWnd);
  m_hWnd = nullptr;
  return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
  if (!IsWindow(hWnd) || !Attach(hWnd)) return FALSE;
  PreSubclassWindow();
  const auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hWnd, GWLP_WNDPROC));
  // A window already routed to AfxWndProc keeps no saved procedure, so its default handling is its
  // class procedure.
  if (previous != AfxWndProc) {
    SuperProcedures()[hWnd] = previous;
    SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc));
  }
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  return pParent != nullptr ? SubclassWindow(::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID))) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  // Restores the saved procedure if there is one, then detaches and returns the handle.
  const auto super = SuperProcedures().find(m_hWnd);
  if (super != SuperProcedures().end()) {
    SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(super->second));
    SuperProcedures().erase(super);
  }
  return Detach();
}

BOOL CWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID) {
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (m_hWnd != nullptr) return FALSE;
  afxstandin::RegisterLibraryClasses();
  // Marks this object so that WM_NCCREATE attaches the new window to it.
  t_windowInCreation = this;
  const HWND hWnd =
      CreateWindowExW(dwExStyle, lpszClassName != nullptr ? lpszClassName : L"AfxWnd", lpszWindowName,
                      dwStyle, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                      pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(nID)), AfxGetInstanceHandle(), nullptr);
  // Clears the mark if creation failed before WM_NCCREATE took it, so that the next window made on
  // this thread is not attached to this object.
  if (t_windowInCreation == this) t_windowInCreation = nullptr;
  return hWnd != nullptr ? TRUE : FALSE;
}

BOOL CWnd::DestroyWindow() {
  return m_hWnd != nullptr ? ::DestroyWindow(m_hWnd) : FALSE;
}

CWnd* CWnd::GetParent() const {
  return FromHandle(::GetParent(m_hWnd));
}
CWnd* CWnd::GetDlgItem(int nID) const {
  return FromHandle(::GetDlgItem(m_hWnd, nID));
}
int CWnd::GetDlgCtrlID() const {
  return ::GetDlgCtrlID(m_hWnd);
}
void CWnd::SetWindowText(LPCWSTR lpszString) {
  ::SetWindowTextW(m_hWnd, lpszString);
}
int CWnd::GetWindowText(LPWSTR lpszStringBuf, int nMaxCount) const {
  return ::GetWindowTextW(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(std::wstring& rString) const {
  // One more character than the length leaves room for the terminator; the buffer is then cut to
  // the count actually copied.
  std::wstring buffer(static_cast<std::size_t>(GetWindowTextLength()) + 1, L'\0');
  buffer.resize(
      static_cast<std::size_t>(::GetWindowTextW(m_hWnd, buffer.data(), static_cast<int>(buffer.size()))));
  rString = std::move(buffer);
}

int CWnd::GetWindowTextLength() const {
  return ::GetWindowTextLengthW(m_hWnd);
}
BOOL CWnd::ShowWindow(int nCmdShow) {
  return ::ShowWindow(m_hWnd, nCmdShow);
}
BOOL CWnd::IsWindowVisible() const {
  return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::IsIconic() const {
  return ::IsIconic(m_hWnd);
}
BOOL CWnd::EnableWindow(BOOL bEnable) {
  return ::EnableWindow(m_hWnd, bEnable);
}
BOOL CWnd::IsWindowEnabled() const {
  return ::IsWindowEnabled(m_hWnd);
}
DWORD CWnd::GetStyle() const {
  return static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_STYLE));
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT) {
  const DWORD style = GetStyle();
  const DWORD newStyle = (style & ~dwRemove) | dwAdd;
  // Returns FALSE when the style would not change.
  if (newStyle == style) return FALSE;
  SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(newStyle));
  return TRUE;
}

void CWnd::MoveWindow(const RECT& rect, BOOL) {
  // Only records the rectangle; the repaint flag is ignored and the window gets no messages.
  if (IsWindow(m_hWnd)) StateOf(m_hWnd).rect = rect;
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
  *lpRect = RECT{};
  if (!IsWindow(m_hWnd)) return;
  *lpRect = StateOf(m_hWnd).rect;
  const POINT origin = ParentClientOrigin(m_hWnd);
  // A child recorded at (10, 20) whose parent is at (100, 50) on screen reports (110, 70).
  Shift(*lpRect, origin.x, origin.y);
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
  RECT window{};
  GetWindowRect(&window);
  // Subtracts this window's screen top-left: for a window at (110, 70), (120, 80) becomes (10,
  // 10).
  Shift(*lpRect, -window.left, -window.top);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  if (!IsWindow(m_hWnd)) return;
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  // Centres over the alternate owner, else the parent, else the whole screen.
  const CWnd* owner = pAlternateOwner != nullptr ? pAlternateOwner : GetParent();
  if (owner != nullptr && IsWindow(owner->m_hWnd)) owner->GetWindowRect(&area);
  RECT& rect = StateOf(m_hWnd).rect;
  const LONG width = rect.right - rect.left;
  const LONG height = rect.bottom - rect.top;
  const POINT origin = ParentClientOrigin(m_hWnd);
  // Stored back relative to the parent. A 200-wide window over an 800-wide area at 0 gets left
  // 300.
  rect.left = area.left + (area.right - area.left - width) / 2 - origin.x;
  rect.top = area.top + (area.bottom - area.top - height) / 2 - origin.y;
  rect.right = rect.left + width;
  rect.bottom = rect.top + height;
}

void CWnd::GetClientRect(LPRECT lpRect) const {
  RECT window{};
  GetWindowRect(&window);
  *lpRect = {0, 0, window.right - window.left, window.bottom - window.top};
}

CWnd* CWnd::SetFocus() {
  const HWND previous = g_focus;
  // Focusing the window that already has focus, or a dead one, sends nothing.
  if (previous == m_hWnd || !IsWindow(m_hWnd)) return FromHandle(previous);
  // g_focus changes before either message is sent, so both handlers already see the new focus.
  g_focus = m_hWnd;
  if (previous != nullptr && IsWindow(previous))
    ::SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(m_hWnd), 0);
  ::SendMessageW(m_hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  return FromHandle(previous);
}

CWnd* CWnd::GetFocus() {
  return FromHandle(g_focus);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
  return reinterpret_cast<HICON>(
      SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const {
  return reinterpret_cast<HICON>(SendMessage(WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0));
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

void CWnd::SetDlgItemText(int nID, LPCWSTR lpszString) {
  ::SetWindowTextW(::GetDlgItem(m_hWnd, nID), lpszString);
}

int CWnd::GetDlgItemText(int nID, LPWSTR lpStr, int nMaxCount) const {
  return ::GetWindowTextW(::GetDlgItem(m_hWnd, nID), lpStr, nMaxCount);
}

int CWnd::GetDlgItemText(int nID, std::wstring& rString) const {
  rString.clear();
  if (CWnd* item = GetDlgItem(nID)) item->GetWindowText(rString);
  return static_cast<int>(rString.size());
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
  // Signed output reinterprets the bits: 4294967295 shows as "-1".
  const std::wstring text = bSigned ? std::to_wstring(static_cast<int>(nValue)) : std::to_wstring(nValue);
  SetDlgItemText(nID, text.c_str());
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
  std::wstring text;
  GetDlgItemText(nID, text);
  const wchar_t* start = text.c_str();
  while (*start == L' ') ++start;
  wchar_t* end = nullptr;
  // Spaces around the number are allowed, but the whole text must be the number: " 42 " gives 42,
  // while "12a" and "" give 0.
  const long long value = std::wcstoll(start, &end, 10);
  while (end != nullptr && *end == L' ') ++end;
  const bool parsed = end != start && end != nullptr && *end == L'\0';
  const bool inRange =
      bSigned ? (value >= INT32_MIN && value <= INT32_MAX) : (value >= 0 && value <= UINT32_MAX);
  if (lpTrans != nullptr) *lpTrans = parsed && inRange ? TRUE : FALSE;
  return parsed && inRange ? static_cast<UINT>(value) : 0;
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
  const HWND button = ::GetDlgItem(m_hWnd, nIDButton);
  // Changes only the recorded state: no notification is sent, and a missing id is ignored.
  if (button != nullptr) StateOf(button).check = static_cast<int>(nCheck);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
  const HWND button = ::GetDlgItem(m_hWnd, nIDButton);
  return button != nullptr ? static_cast<UINT>(StateOf(button).check) : 0;
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  // Every id in the range is set, and ids with no control are skipped.
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
    CheckDlgButton(id, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const {
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
    if (IsDlgButtonChecked(id) == BST_CHECKED) return id;
  // 0 when no button in the range is checked.
  return 0;
}

int CWnd::MessageBox(LPCWSTR lpszText, LPCWSTR lpszCaption, UINT nType) {
  const CWinApp* app = AfxGetApp();
  // Without a caption, the application's name is used when there is an application.
  if (lpszCaption == nullptr && app != nullptr) lpszCaption = app->m_strAppName.c_str();
  return ::MessageBoxW(m_hWnd, lpszText, lpszCaption, nType);
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange exchange(this, bSaveAndValidate);
  try {
    DoDataExchange(&exchange);
    return TRUE;
  } catch (CUserException* exception) {
    exception->Delete();
    return FALSE;
  }
}

void CWnd::DoDataExchange(CDataExchange*) {}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // The message map comes first, and unhandled messages get the default handling.
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::PreTranslateMessage(MSG*) {
  return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A subclassed window's saved procedure takes precedence over the class procedure.
  const auto super = SuperProcedures().find(m_hWnd);
  if (super != SuperProcedures().end() && super->second != nullptr)
    return CallWindowProcW(super->second, m_hWnd, message, wParam, lParam);
  return afxstandin::ClassWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
  // Replays the innermost message being handled on this thread through this object's default
  // handling; outside any handler it returns 0.
  const CurrentMessageScope* current = CurrentMessageScope::Innermost();
  if (current == nullptr) return 0;
  return DefWindowProc(current->message, current->wParam, current->lParam);
}

void CWnd::OnDestroy() {
  // Each of these handlers passes the current message to its default handling.
  Default();
}
void CWnd::OnClose() {
  Default();
}
void CWnd::OnSetFocus(CWnd*) {
  Default();
}
void CWnd::OnKillFocus(CWnd*) {
  Default();
}
BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*) {
  // A nonzero default result counts as TRUE.
  return Default() != 0 ? TRUE : FALSE;
}

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

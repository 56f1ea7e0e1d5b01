/*
 * Dispatches window messages through message maps. Each map lists entries ending in one with a
 * null pfn and names its base map, so a lookup walks from the object's own map out through its
 * bases, and the first entry that takes the message wins. OnWndMsg sends WM_COMMAND to OnCommand
 * and WM_NOTIFY to OnNotify. Owner-draw messages go back to the control they name. A notification
 * is first offered back to the control that sent it, through OnChildNotify, and reflected entries
 * are matched under WM_NOTIFY + WM_REFLECT_BASE.
 */
#include <afxwin.h>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  // The root map holds only the terminator and has no base, so every walk ends here.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
  return GetThisMessageMap();
}

namespace {

bool Takes(const AFX_MSGMAP_ENTRY& entry, UINT nMessage, UINT nCode, UINT nID) {
  // Command and notify entries must match the code and fall within the id range. Reflected
  // notifications match on code alone, and any other message matches on the message alone.
  if (entry.nMessage != nMessage) return false;
  if (nMessage == WM_COMMAND || nMessage == WM_NOTIFY)
    return entry.nCode == nCode && nID >= entry.nID && nID <= entry.nLastID;
  if (nMessage == WM_NOTIFY + WM_REFLECT_BASE) return entry.nCode == nCode;
  return true;
}

}  // namespace

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const {
  for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
       map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
    // Entries of the derived class are tried before those of its bases.
    for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn != nullptr; ++entry)
      if (Takes(*entry, nMessage, nCode, nID)) return entry;
  }
  return nullptr;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_COMMAND:
      // FALSE when no handler takes the command, so the caller can fall back to default handling.
      if (!OnCommand(wParam, lParam)) return FALSE;
      *pResult = 0;
      return TRUE;
    case WM_NOTIFY:
      return OnNotify(wParam, lParam, pResult);
    case WM_DRAWITEM:
    case WM_MEASUREITEM: {
      // Owner-drawn controls draw themselves: the message goes back to the control.
      CWnd* control = FromHandlePermanent(::GetDlgItem(m_hWnd, static_cast<int>(wParam)));
      if (control != nullptr && control->OnChildNotify(message, wParam, lParam, pResult)) return TRUE;
      break;
    }
    default:
      break;
  }
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, 0, 0);
  if (entry == nullptr) return FALSE;
  *pResult = entry->pfn(this, wParam, lParam);
  return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The high word is the notification code and the low word the id. A posted menu command has code
  // 0.
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_COMMAND, HIWORD(wParam), LOWORD(wParam));
  if (entry == nullptr) return FALSE;
  entry->pfn(this, wParam, lParam);
  return TRUE;
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header == nullptr) return FALSE;
  CWnd* control = FromHandlePermanent(header->hwndFrom);
  // The check against this stops a window from reflecting its own notification to itself.
  if (control != nullptr && control != this && control->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult))
    return TRUE;
  const AFX_MSGMAP_ENTRY* entry =
      FindMessageEntry(WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom));
  if (entry == nullptr) return FALSE;
  *pResult = entry->pfn(this, wParam, lParam);
  return TRUE;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_NOTIFY) return FALSE;
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  // Reflected entries are matched on code only, with id 0. The header is read without a null
  // check.
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_NOTIFY + WM_REFLECT_BASE, header->code, 0);
  if (entry == nullptr) return FALSE;
  *pResult = entry->pfn(this, wParam, lParam);
  return TRUE;
}

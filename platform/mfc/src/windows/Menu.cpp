/*
 * Keeps menus in a process-wide table that maps each handle to its list of items. Handles are
 * counter values, and a popup item carries its sub-menu's handle in id, so the menus form a tree.
 * LoadMenu builds that tree from a menu template, and DestroyMenuTree removes a menu together with
 * every sub-menu it holds. TrackPopupMenu flattens the enabled commands into labelled choices and
 * puts them to standin::AskUser. It then returns the picked command or posts it to the window as
 * WM_COMMAND. FromHandle wrappers are owned by the table and never destroy the menu they wrap.
 */
#include <afxwin.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "standin/DialogTemplates.h"
#include "standin/Transcript.h"
#include "standin/UserDriver.h"

namespace {

struct MenuItem {
  UINT flags = 0;
  UINT_PTR id = 0;  // the command, or the sub-menu's handle for MF_POPUP
  std::wstring text;
};

struct MenuTable {
  std::map<HMENU, std::vector<MenuItem>> menus;
  // Holds the wrappers handed out by FromHandle, one per handle, kept until that menu is
  // destroyed.
  std::map<HMENU, std::unique_ptr<CMenu>> temporaries;
  // Handles are never reused, because this counter only grows.
  std::uintptr_t lastHandle = 0;
};

// Never destroyed: menus of static storage destroy theirs at exit, after it would be gone.
MenuTable& Menus() {
  static auto& table = *new MenuTable;
  return table;
}

// Gives null for a handle that was never made or has been destroyed.
std::vector<MenuItem>* ItemsOf(HMENU hMenu) {
  const auto found = Menus().menus.find(hMenu);
  return found != Menus().menus.end() ? &found->second : nullptr;
}

HMENU NewMenu() {
  const auto hMenu = reinterpret_cast<HMENU>(++Menus().lastHandle);
  // operator[] creates the new menu's empty item list.
  Menus().menus[hMenu];
  return hMenu;
}

void DestroyMenuTree(HMENU hMenu) {
  const std::vector<MenuItem>* items = ItemsOf(hMenu);
  if (items == nullptr) return;
  // Sub-menus are destroyed depth-first before their parent is removed.
  for (const MenuItem& item : *items)
    if ((item.flags & MF_POPUP) != 0) DestroyMenuTree(reinterpret_cast<HMENU>(item.id));
  Menus().menus.erase(hMenu);
  Menus().temporaries.erase(hMenu);
}

HMENU BuildMenu(const std::vector<standin::MenuTemplateItem>& items) {
  const HMENU hMenu = NewMenu();
  for (const standin::MenuTemplateItem& item : items) {
    // A template entry with children becomes a popup whose sub-menu is built first. An entry with
    // id 0 and no text becomes a separator, and anything else becomes a command.
    if (!item.popup.empty())
      ItemsOf(hMenu)->push_back({MF_POPUP, reinterpret_cast<UINT_PTR>(BuildMenu(item.popup)), item.text});
    else if (item.id == 0 && item.text.empty())
      ItemsOf(hMenu)->push_back({MF_SEPARATOR, 0, L""});
    else
      ItemsOf(hMenu)->push_back({MF_STRING, item.id, item.text});
  }
  return hMenu;
}

// The commands the user can pick, sub-menus' commands labelled with the sub-menu's text.
void CollectChoices(HMENU hMenu, const std::wstring& prefix, std::vector<standin::Choice>& choices) {
  // The menu must exist, because the item list is dereferenced without a check.
  for (const MenuItem& item : *ItemsOf(hMenu)) {
    // A disabled or grayed popup is skipped together with every command under it.
    if ((item.flags & MF_SEPARATOR) != 0 || (item.flags & (MF_GRAYED | MF_DISABLED)) != 0) continue;
    if ((item.flags & MF_POPUP) != 0)
      CollectChoices(reinterpret_cast<HMENU>(item.id), prefix + item.text + L" > ", choices);
    else
      choices.push_back({static_cast<int>(item.id), prefix + item.text});
  }
}

}  // namespace

CMenu::~CMenu() {
  // Destroys an owned menu. DestroyMenu leaves a FromHandle wrapper's menu alone.
  DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu) {
  // Only existing menus get a wrapper. Repeated calls return the same object.
  if (ItemsOf(hMenu) == nullptr) return nullptr;
  std::unique_ptr<CMenu>& temporary = Menus().temporaries[hMenu];
  if (!temporary) {
    temporary = std::make_unique<CMenu>();
    temporary->m_hMenu = hMenu;
  }
  return temporary.get();
}

BOOL CMenu::CreatePopupMenu() {
  // Fails if the object already holds a menu, so a held menu is never orphaned.
  if (m_hMenu != nullptr) return FALSE;
  m_hMenu = NewMenu();
  return TRUE;
}

BOOL CMenu::LoadMenu(UINT nIDResource) {
  if (m_hMenu != nullptr) return FALSE;
  // The template is looked up in the module that AfxGetResourceHandle names; if there is none, the
  // call fails.
  const auto items = standin::FindMenuTemplate(AfxGetResourceHandle(), nIDResource);
  if (!items) return FALSE;
  m_hMenu = BuildMenu(*items);
  return TRUE;
}

BOOL CMenu::DestroyMenu() {
  if (m_hMenu == nullptr) return FALSE;
  // The object is detached first, so it holds no menu whether or not the tree is destroyed.
  const HMENU hMenu = Detach();
  // A temporary object's menu belongs to whoever made it.
  const auto temporary = Menus().temporaries.find(hMenu);
  if (temporary != Menus().temporaries.end() && temporary->second.get() == this) return FALSE;
  DestroyMenuTree(hMenu);
  return TRUE;
}

BOOL CMenu::Attach(HMENU hMenu) {
  // Only an existing menu can be attached, and only to an empty object.
  if (m_hMenu != nullptr || ItemsOf(hMenu) == nullptr) return FALSE;
  m_hMenu = hMenu;
  return TRUE;
}

HMENU CMenu::Detach() {
  const HMENU hMenu = m_hMenu;
  m_hMenu = nullptr;
  return hMenu;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem) {
  std::vector<MenuItem>* items = ItemsOf(m_hMenu);
  if (items == nullptr) return FALSE;
  // A popup must name an existing menu. It becomes part of this menu's tree and is destroyed with
  // it.
  if ((nFlags & MF_POPUP) != 0 && ItemsOf(reinterpret_cast<HMENU>(nIDNewItem)) == nullptr) return FALSE;
  items->push_back({nFlags, nIDNewItem, lpszNewItem != nullptr ? lpszNewItem : L""});
  return TRUE;
}

UINT CMenu::GetMenuItemCount() const {
  const std::vector<MenuItem>* items = ItemsOf(m_hMenu);
  // An unknown menu gives -1 as an unsigned value.
  return items != nullptr ? static_cast<UINT>(items->size()) : static_cast<UINT>(-1);
}

UINT CMenu::GetMenuItemID(int nPos) const {
  const std::vector<MenuItem>* items = ItemsOf(m_hMenu);
  if (items == nullptr || nPos < 0 || nPos >= static_cast<int>(items->size())) return 0;
  const MenuItem& item = (*items)[static_cast<std::size_t>(nPos)];
  // A popup gives -1, and a position out of range gives 0, the same value a separator holds.
  return (item.flags & MF_POPUP) != 0 ? static_cast<UINT>(-1) : static_cast<UINT>(item.id);
}

int CMenu::GetMenuString(UINT nIDItem, std::wstring& rString, UINT nFlags) const {
  rString.clear();
  const std::vector<MenuItem>* items = ItemsOf(m_hMenu);
  if (items == nullptr) return 0;
  for (std::size_t position = 0; position < items->size(); ++position) {
    const MenuItem& item = (*items)[position];
    // The item is matched by position with MF_BYPOSITION, otherwise by command id, which popups
    // never match. The first match wins.
    const bool match = (nFlags & MF_BYPOSITION) != 0 ? position == nIDItem
                                                     : (item.flags & MF_POPUP) == 0 && item.id == nIDItem;
    if (match) {
      rString = item.text;
      break;
    }
  }
  // The length of the text found; 0 both when nothing matches and when the match has no text.
  return static_cast<int>(rString.size());
}

CMenu* CMenu::GetSubMenu(int nPos) const {
  const std::vector<MenuItem>* items = ItemsOf(m_hMenu);
  if (items == nullptr || nPos < 0 || nPos >= static_cast<int>(items->size())) return nullptr;
  const MenuItem& item = (*items)[static_cast<std::size_t>(nPos)];
  // A non-popup item gives nullptr. A popup gives the table-owned wrapper, which the caller must
  // not delete.
  return (item.flags & MF_POPUP) != 0 ? FromHandle(reinterpret_cast<HMENU>(item.id)) : nullptr;
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
  std::vector<MenuItem>* items = ItemsOf(m_hMenu);
  if (items == nullptr) return static_cast<UINT>(-1);
  for (std::size_t position = 0; position < items->size(); ++position) {
    MenuItem& item = (*items)[position];
    // Matches the same way as GetMenuString. Only the first matching item changes.
    const bool match = (nEnable & MF_BYPOSITION) != 0
                           ? position == nIDEnableItem
                           : (item.flags & MF_POPUP) == 0 && item.id == nIDEnableItem;
    if (!match) continue;
    const UINT previous = item.flags & (MF_GRAYED | MF_DISABLED);
    // MF_ENABLED has neither bit, so it clears both.
    item.flags = (item.flags & ~(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
    // Returns the previous grayed or disabled bits, or -1 when no item matches.
    return previous;
  }
  return static_cast<UINT>(-1);
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int, int, CWnd* pWnd, LPCRECT) {
  if (ItemsOf(m_hMenu) == nullptr) return FALSE;
  standin::Question question;
  question.kind = standin::QuestionKind::kMenu;
  CollectChoices(m_hMenu, L"", question.choices);
  // The choices are joined with " | " for the transcript line.
  for (const standin::Choice& choice : question.choices)
    question.text += (question.text.empty() ? L"" : L" | ") + choice.label;
  // A default of 0 means dismissing the menu picks nothing.
  question.defaultId = 0;
  standin::TranscriptWrite(L"Menu", question.text);
  const standin::Answer answer = standin::AskUser(question);
  const standin::Choice* picked = nullptr;
  for (const standin::Choice& choice : question.choices)
    if (choice.id == answer.id && answer.id != 0) picked = &choice;
  if (picked == nullptr && answer.id != 0)
    standin::TranscriptWrite(L"Menu", L"the user driver answered " + std::to_wstring(answer.id) +
                                          L", which the menu does not offer; it is dismissed");
  standin::TranscriptWrite(L"Menu", L"[" + (picked != nullptr ? picked->label : L"dismissed") + L"]");
  const int command = picked != nullptr ? picked->id : 0;
  // With TPM_RETURNCMD, the command id is returned, or 0 if the menu was dismissed, and nothing is
  // posted.
  if ((nFlags & TPM_RETURNCMD) != 0) return command;
  // The command goes in the low word with notification code 0, which OnCommand matches against
  // command entries.
  if (command != 0 && pWnd != nullptr) pWnd->PostMessage(WM_COMMAND, MAKELONG(command, 0), 0);
  return command != 0 ? TRUE : FALSE;
}

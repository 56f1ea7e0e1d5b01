#pragma once
// The dialog and menu resources the class library makes dialogs and menus from, registered per
// resource module (the HINSTANCE that AfxGetResourceHandle gives) and id. The deliverables'
// resources register theirs when loaded; tests register their own.

#include <windef.h>

#include <optional>
#include <string>
#include <vector>

namespace standin {

struct DialogControl {
  int id = 0;
  std::wstring className;  // "Button", "Edit", "ComboBox", "ListBox", "Static", "SysListView32", ...
  std::wstring text;
  DWORD style = 0;  // besides WS_CHILD | WS_VISIBLE, which every control has
  RECT rect{};
};

struct DialogTemplate {
  std::wstring caption;
  std::vector<DialogControl> controls;
  // The font the dialog and its controls take.
  std::wstring fontFace = L"MS Shell Dlg";
  int fontPointSize = 8;
};

struct MenuTemplateItem {
  UINT id = 0;  // 0 with an empty text: a separator
  std::wstring text;
  std::vector<MenuTemplateItem> popup;  // a sub-menu when not empty
};

void RegisterDialogTemplate(HINSTANCE hResource, UINT id, DialogTemplate dialogTemplate);
std::optional<DialogTemplate> FindDialogTemplate(HINSTANCE hResource, UINT id);
void RegisterMenuTemplate(HINSTANCE hResource, UINT id, std::vector<MenuTemplateItem> items);
std::optional<std::vector<MenuTemplateItem>> FindMenuTemplate(HINSTANCE hResource, UINT id);

}  // namespace standin

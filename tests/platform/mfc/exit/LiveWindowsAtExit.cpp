// A process that ends while windows of the class library are still alive. Window objects of
// static storage are made before the first window, so they are destroyed at exit after
// everything the class library and the window manager set up on first use; a temporary object,
// a subclassed window and a window whose class the program registered outlive main too. The
// process must end cleanly: exit status 0, and nothing the sanitizers object to.
// Menus and brushes of static storage go the same way.
//   LiveWindowsAtExit MODE
//   MODE: static-objects | temporary | subclassed | destroy-at-exit | menus-and-brushes

#include <afxcmn.h>
#include <afxwin.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

CWnd g_frame;
CComboBox g_combo;
CListCtrl g_list;

// Destroys its window when it goes, and must hear of it: WM_DESTROY arrives at exit too.
class NoisyWnd : public CWnd {
 public:
  ~NoisyWnd() override {
    const bool live = GetSafeHwnd() != nullptr;
    DestroyWindow();
    if (live && destroyed != 1) std::_Exit(3);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_DESTROY) ++destroyed;
    return CWnd::WindowProc(message, wParam, lParam);
  }
  int destroyed = 0;
};
NoisyWnd g_noisy;
CMenu g_menu;
CBrush g_brush;

bool MakeFrameWithControls() {
  return g_frame.CreateEx(0, nullptr, L"Frame at exit", WS_POPUP, RECT{0, 0, 300, 200}, nullptr, 0) &&
         g_combo.Create(WS_CHILD | CBS_DROPDOWN, RECT{0, 0, 100, 20}, &g_frame, 101) &&
         g_list.Create(WS_CHILD | LVS_REPORT, RECT{0, 30, 200, 150}, &g_frame, 102) &&
         g_combo.AddString(L"kept") == 0 && g_list.InsertColumn(0, L"Name", LVCFMT_LEFT, 80) == 0;
}

HWND PlainWindow(const wchar_t* caption) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.lpszClassName = L"Tessarine.ExitProbe";
  RegisterClassW(&windowClass);
  return CreateWindowExW(0, windowClass.lpszClassName, caption, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                         nullptr, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "";
  if (std::strcmp(mode, "static-objects") == 0) {
    if (!MakeFrameWithControls()) return 2;
  } else if (std::strcmp(mode, "temporary") == 0) {
    // Only named by a temporary object of the class library, which it keeps to the end.
    CWnd* named = CWnd::FromHandle(PlainWindow(L"named"));
    if (named == nullptr || named->GetSafeHwnd() == nullptr) return 2;
    if (!MakeFrameWithControls()) return 2;
    (void)g_frame.GetDlgItem(101);  // a temporary too, for the combo box
  } else if (std::strcmp(mode, "subclassed") == 0) {
    static CWnd subclasser;
    if (!g_frame.SubclassWindow(PlainWindow(L"subclassed")) ||
        !subclasser.SubclassWindow(PlainWindow(L"late")))
      return 2;
  } else if (std::strcmp(mode, "destroy-at-exit") == 0) {
    if (!g_noisy.CreateEx(0, nullptr, L"noisy", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0)) return 2;
    if (!MakeFrameWithControls()) return 2;
  } else if (std::strcmp(mode, "menus-and-brushes") == 0) {
    if (!g_menu.CreatePopupMenu() || !g_menu.AppendMenu(MF_STRING, 1, L"Kept") ||
        !g_brush.CreateSolidBrush(RGB(1, 2, 3)))
      return 2;
    (void)CMenu::FromHandle(g_menu.m_hMenu);  // a temporary menu object too
    (void)CBrush::FromHandle(static_cast<HBRUSH>(g_brush.m_hObject));
    if (!MakeFrameWithControls()) return 2;
  } else {
    std::fprintf(stderr,
                 "usage: LiveWindowsAtExit "
                 "static-objects|temporary|subclassed|destroy-at-exit|menus-and-brushes\n");
    return 2;
  }
  return 0;
}

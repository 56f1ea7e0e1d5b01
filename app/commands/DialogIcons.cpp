#include "app/commands/DialogIcons.h"

#include "app/commands/TessarineApp.h"

void SetDialogIcons(CWnd& dialog) {
  // Shared icons: they live as long as the module, so the dialog never destroys them.
  dialog.SetIcon(LoadIconW(g_hInstance, MAKEINTRESOURCEW(IDR_TESSARINE)), TRUE);
  dialog.SetIcon(
      static_cast<HICON>(LoadImageW(g_hInstance, MAKEINTRESOURCEW(IDR_TESSARINE), IMAGE_ICON,
                                    GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED)),
      FALSE);
}

#pragma once
// The extended dialog, the base the class wizard gives new dialogs; it behaves as CDialog.

#include <afxwin.h>

class CDialogEx : public CDialog {
  DECLARE_DYNAMIC(CDialogEx)

 public:
  CDialogEx() = default;
  explicit CDialogEx(UINT nIDTemplate, CWnd* pParentWnd = nullptr) : CDialog(nIDTemplate, pParentWnd) {}
};

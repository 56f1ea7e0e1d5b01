#pragma once
// "Tessarine for ProjectWise": what to do with the ProjectWise document whose range is imported.

#include <afxwin.h>

#include <cstdint>
#include <string>

class CTessarinePWConfirmDialog : public CDialog {
 public:
  // The choices, as the component's document actions know them.
  static constexpr std::int32_t kCheckIn = 1009;
  static constexpr std::int32_t kUpdateServerCopy = 1010;
  static constexpr std::int32_t kFree = 1012;
  static constexpr std::int32_t kCancel = 1013;

  explicit CTessarinePWConfirmDialog(CWnd* pParent = nullptr);

  std::wstring m_message;
  std::int32_t m_choice = kCancel;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnUpdateServerCopy();
  afx_msg void OnFree();

  DECLARE_MESSAGE_MAP()
};

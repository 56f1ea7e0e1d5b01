#pragma once
// Dialogs and data exchange. A dialog is made from the dialog template registered under its
// template id (standin/DialogTemplates.h) for the current resource module.

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  CDialog() = default;
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

  // Makes the dialog and its controls without showing it (modeless). FALSE when the template is
  // missing or OnInitDialog's window could not be made.
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  // Makes the dialog and asks the user driver how it ends, as often as the dialog stays open
  // (a refused OK keeps it open). Returns IDOK, IDCANCEL or the value given to EndDialog; -1
  // when the dialog could not be made.
  virtual INT_PTR DoModal();
  // Ends a modal dialog with the result once the handler running returns.
  void EndDialog(int nResult);

  UINT GetTemplateId() const { return m_nIDTemplate; }

 protected:
  virtual BOOL OnInitDialog();
  // OK: takes the controls' values (UpdateData) and ends the dialog with IDOK when they are
  // accepted.
  virtual void OnOK();
  virtual void OnCancel();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // Makes the dialog window from the template as a child (pages) or a popup.
  BOOL CreateFromTemplate(UINT nIDTemplate, CWnd* pParentWnd, DWORD dwStyle);

  UINT m_nIDTemplate = 0;
  CWnd* m_pParentWnd = nullptr;

 private:
  friend class CPropertySheet;
  // One round of the modal loop: asks the driver and acts on the answer.
  void AskUserOnce();
  bool m_bModal = false;
  bool m_bEnded = false;
  int m_nModalResult = -1;
};

// The direction and the dialog of a data exchange. Fail tells the user nothing: the DDX and DDV
// functions have already shown why the value is refused.
class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
      : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;

  // The control the exchange last touched (for the failure focus); its window.
  HWND PrepareCtrl(int nIDC);
  HWND PrepareEditCtrl(int nIDC);
  [[noreturn]] void Fail();

 private:
  HWND m_hWndLastControl = nullptr;
};

void DDX_Text(CDataExchange* pDX, int nIDC, std::wstring& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, std::wstring& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDV_MaxChars(CDataExchange* pDX, const std::wstring& value, int nChars);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);

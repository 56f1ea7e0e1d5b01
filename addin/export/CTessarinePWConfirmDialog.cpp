/*
 * Runs the modal ProjectWise choice dialog. Each of its three action buttons stores its action
 * code in m_choice and closes with IDOK. Closing it any other way leaves m_choice at kCancel.
 * m_message is filled in before the dialog runs and is shown in the message text by data exchange.
 */
#include "addin/export/CTessarinePWConfirmDialog.h"

#include "addin/export/AddinIds.h"

BEGIN_MESSAGE_MAP(CTessarinePWConfirmDialog, CDialog)
ON_BN_CLICKED(IDC_UPDATE_SERVER_COPY, &CTessarinePWConfirmDialog::OnUpdateServerCopy)
ON_BN_CLICKED(IDC_FREE, &CTessarinePWConfirmDialog::OnFree)
END_MESSAGE_MAP()

CTessarinePWConfirmDialog::CTessarinePWConfirmDialog(CWnd* pParent) : CDialog(IDD_PW_CONFIRM, pParent) {}

void CTessarinePWConfirmDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // Copies m_message into the message control when the dialog opens, and back when the data is
  // saved.
  DDX_Text(pDX, IDC_MESSAGE_TEXT, m_message);
}

BOOL CTessarinePWConfirmDialog::OnInitDialog() {
  return CDialog::OnInitDialog();
}

// The default button, or Enter, means check in.
void CTessarinePWConfirmDialog::OnOK() {
  m_choice = kCheckIn;
  EndDialog(IDOK);
}

void CTessarinePWConfirmDialog::OnUpdateServerCopy() {
  m_choice = kUpdateServerCopy;
  EndDialog(IDOK);
}

void CTessarinePWConfirmDialog::OnFree() {
  m_choice = kFree;
  EndDialog(IDOK);
}

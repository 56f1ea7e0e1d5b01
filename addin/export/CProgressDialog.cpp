/*
 * Creates the modeless progress window, fills its text and drives its bar. StartBar must come
 * before StepIt, and the bar only works once OnInitDialog has attached it to its control.
 */
#include "addin/export/CProgressDialog.h"

#include "addin/export/AddinIds.h"
#include "addin/export/AddinMessages.h"

BOOL CProgressDialog::Create() {
  if (!CDialog::Create(IDD_PROGRESS, nullptr)) return FALSE;
  ShowWindow(SW_SHOW);
  return TRUE;
}

BOOL CProgressDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // Attaches m_progress to the dialog's bar control, so the bar calls below reach the real
  // control.
  m_progress.SubclassDlgItem(IDC_PROGRESS_BAR, this);
  SetDlgItemText(IDC_MESSAGE_TEXT, addin_messages::kWaitingForData);
  CenterWindow();
  return TRUE;
}

void CProgressDialog::SetMessage(const std::wstring& text) {
  SetDlgItemText(IDC_MESSAGE_TEXT, text.c_str());
}

// SetRange32 takes the full int range, so totals above 65535 (up to 500000 cells) are kept.
void CProgressDialog::StartBar(int total) {
  m_progress.SetRange32(0, total);
  m_progress.SetPos(0);
  m_progress.SetStep(1);
}

void CProgressDialog::StepIt() {
  m_progress.StepIt();
}

#pragma once
// The progress window of an import: a bar that advances once per cell sent and a text saying what
// is being read. Modeless, without a caption, centred when it opens.

#include <afxcmn.h>
#include <afxwin.h>

#include <string>

class CProgressDialog : public CDialog {
 public:
  CProgressDialog() = default;

  // Makes and shows the window (no parent).
  BOOL Create();
  void SetMessage(const std::wstring& text);
  // The bar's range 0 to total, position 0, step 1.
  void StartBar(int total);
  void StepIt();

  CProgressCtrl m_progress;

 protected:
  BOOL OnInitDialog() override;
};

#pragma once
// The add-in's hidden signal window, a modeless dialog owned by the add-in object, through which
// everything the import sends reaches the application's session window (the peer). The peer is
// looked up once, when the window is initialised, and kept for the window's life: a session window
// made later is never found, and without a peer every sender does nothing.

#include <afxwin.h>

class CXTSAddin;

class CSignalDialog : public CDialog {
 public:
  CSignalDialog() = default;
  ~CSignalDialog() override;

  // Makes the hidden window (no parent) captioned with the signal caption and looks up the peer.
  BOOL Create(CXTSAddin* owner = nullptr);
  BOOL DestroyWindow() override;
  HWND GetPeer() const { return m_peer; }
  CXTSAddin* GetOwner() const { return m_owner; }

  // WM_IMPORT_BEGIN with the rows and columns of the area whose cell records follow.
  void SendImportBegin(int rows, int columns);
  // One record as WM_COPYDATA of kind TRANSFER_KIND_RECORD; false, sending nothing, without a peer
  // or for a null record or a negative size.
  bool SendData(const void* record, int size);
  // One 8-bit text line with its NUL as WM_COPYDATA of kind TRANSFER_KIND_TEXT; 1 when sent, 0
  // for a null text or without a peer.
  int SendText(const char* text);
  // WM_IMPORT_END with IMPORT_END_COMPLETE or IMPORT_END_DISCONNECT.
  void SendImportEnd(int code);
  // WM_IMPORT_FAILED, once, when an import that sent a begin breaks off before its end; nothing
  // for an import that sent no begin.
  void SendImportFailed();

 protected:
  BOOL OnInitDialog() override;

 private:
  HWND m_peer = nullptr;
  CXTSAddin* m_owner = nullptr;
  // A begin was sent that no end or failure has closed.
  bool m_importOpen = false;
};

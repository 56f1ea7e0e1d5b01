#pragma once
// The add-in's hidden signal window, through which everything the import sends reaches the
// application's session window (the peer). The peer is looked up once, when the window is
// created, and kept for the window's life: a session window made later is never found, and
// without a peer every sender does nothing.

#include <windows.h>

class CSignalDialog {
 public:
  CSignalDialog() = default;
  ~CSignalDialog();
  CSignalDialog(const CSignalDialog&) = delete;
  CSignalDialog& operator=(const CSignalDialog&) = delete;

  // Creates the hidden window captioned with the signal caption and looks up the peer.
  BOOL Create();
  void DestroyWindow();
  HWND GetSafeHwnd() const { return m_hWnd; }
  HWND GetPeer() const { return m_peer; }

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

 private:
  HWND m_peer = nullptr;
  HWND m_hWnd = nullptr;
};

/*
 * Sends an import's messages to the session window found when the signal window initialises. A
 * begin, a record per cell and text lines go out, then an end or a failure. m_importOpen ties the
 * failure message to a begin that has not been closed yet. Every send is a blocking SendMessage,
 * so the peer handles each message before the call returns.
 */
#include "addin/export/CSignalDialog.h"

#include <cstring>

#include "addin/export/AddinIds.h"
#include "common/TransferProtocol.h"

// The window is destroyed here as well, for an owner that deletes the dialog without destroying it
// first.
CSignalDialog::~CSignalDialog() {
  DestroyWindow();
}

BOOL CSignalDialog::Create(CXTSAddin* owner) {
  // A second Create keeps the existing window and its first owner.
  if (m_hWnd != nullptr) return TRUE;
  m_owner = owner;
  return CDialog::Create(IDD_SIGNAL, nullptr);
}

BOOL CSignalDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // Found by caption once; if no window has that caption now, the peer stays null.
  m_peer = FindWindowW(nullptr, kSessionWindowCaption);
  return TRUE;
}

BOOL CSignalDialog::DestroyWindow() {
  // Cleared first, so that even with no window left every sender returns without sending.
  m_peer = nullptr;
  return m_hWnd != nullptr ? CDialog::DestroyWindow() : FALSE;
}

void CSignalDialog::SendImportBegin(int rows, int columns) {
  if (m_peer == nullptr) return;
  // Marks the import as open, so that a later SendImportFailed is sent.
  m_importOpen = true;
  ::SendMessageW(m_peer, WM_IMPORT_BEGIN, static_cast<WPARAM>(rows), static_cast<LPARAM>(columns));
}

bool CSignalDialog::SendData(const void* record, int size) {
  // A negative size would become a huge cbData that the receiver reads far past the record.
  if (m_peer == nullptr || record == nullptr || size < 0) return false;
  // SendMessage returns only after the receiver has handled the data, so the record only has to
  // live for this call.
  COPYDATASTRUCT data{TRANSFER_KIND_RECORD, static_cast<DWORD>(size), const_cast<void*>(record)};
  ::SendMessageW(m_peer, WM_COPYDATA, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(&data));
  return true;
}

int CSignalDialog::SendText(const char* text) {
  if (text == nullptr || m_peer == nullptr) return 0;
  // The size counts the NUL, so the receiver gets a terminated string.
  COPYDATASTRUCT data{TRANSFER_KIND_TEXT, static_cast<DWORD>(std::strlen(text) + 1), const_cast<char*>(text)};
  ::SendMessageW(m_peer, WM_COPYDATA, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(&data));
  return 1;
}

void CSignalDialog::SendImportEnd(int code) {
  if (m_peer == nullptr) return;
  m_importOpen = false;
  ::SendMessageW(m_peer, WM_IMPORT_END, 0, static_cast<LPARAM>(code));
}

void CSignalDialog::SendImportFailed() {
  // Only sent once, and only after a begin that no end has closed.
  if (m_peer == nullptr || !m_importOpen) return;
  m_importOpen = false;
  ::SendMessageW(m_peer, WM_IMPORT_FAILED, 0, 0);
}

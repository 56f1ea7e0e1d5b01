#include "addin/export/CSignalDialog.h"

#include <cstring>

#include "common/TransferProtocol.h"

namespace {

constexpr wchar_t kWindowClass[] = L"TessarineMSCE.SignalWindow";

LRESULT CALLBACK SignalWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hWnd, message, wParam, lParam);
}

bool RegisterWindowClass() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = SignalWindowProc;
  windowClass.lpszClassName = kWindowClass;
  // A second signal window in the same process finds the class already there.
  return RegisterClassW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

CSignalDialog::~CSignalDialog() {
  DestroyWindow();
}

BOOL CSignalDialog::Create() {
  if (m_hWnd != nullptr) return TRUE;
  if (!RegisterWindowClass()) return FALSE;
  m_hWnd = CreateWindowExW(0, kWindowClass, kSignalWindowCaption, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                           nullptr);
  if (m_hWnd == nullptr) return FALSE;
  m_peer = FindWindowW(nullptr, kSessionWindowCaption);
  return TRUE;
}

void CSignalDialog::DestroyWindow() {
  if (m_hWnd != nullptr) ::DestroyWindow(m_hWnd);
  m_hWnd = nullptr;
  m_peer = nullptr;
}

void CSignalDialog::SendImportBegin(int rows, int columns) {
  if (m_peer == nullptr) return;
  SendMessageW(m_peer, WM_IMPORT_BEGIN, static_cast<WPARAM>(rows), static_cast<LPARAM>(columns));
}

bool CSignalDialog::SendData(const void* record, int size) {
  // A negative size would become a huge cbData that the receiver reads far past the record.
  if (m_peer == nullptr || record == nullptr || size < 0) return false;
  COPYDATASTRUCT data{TRANSFER_KIND_RECORD, static_cast<DWORD>(size), const_cast<void*>(record)};
  SendMessageW(m_peer, WM_COPYDATA, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(&data));
  return true;
}

int CSignalDialog::SendText(const char* text) {
  if (text == nullptr || m_peer == nullptr) return 0;
  COPYDATASTRUCT data{TRANSFER_KIND_TEXT, static_cast<DWORD>(std::strlen(text) + 1), const_cast<char*>(text)};
  SendMessageW(m_peer, WM_COPYDATA, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(&data));
  return 1;
}

void CSignalDialog::SendImportEnd(int code) {
  if (m_peer == nullptr) return;
  SendMessageW(m_peer, WM_IMPORT_END, 0, static_cast<LPARAM>(code));
}

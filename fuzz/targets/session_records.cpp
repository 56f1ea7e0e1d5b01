// What the session window receives from the add-in during an import: the begin message with the
// range's rows and columns (first two input bytes), then blocks of WM_COPYDATA, each a kind byte
// (record or text line), a two-byte size and that many bytes.
#include <Mstn/ISessionMgr.h>
#include <excelcom/Excel.h>
#include <objbase.h>
#include <windows.h>

#include <algorithm>

#include "FuzzSupport.h"
#include "app/link/CSignalDlg.h"
#include "app/link/SessionEnvironment.h"
#include "app/link/TessarinePrimitiveTool.h"
#include "app/model/table/Tessarine.h"
#include "app/session/CurrentSetup.h"
#include "app/session/FunctionState.h"
#include "app/session/RegistryRoot.h"
#include "app/session/SessionState.h"
#include "common/TransferProtocol.h"
#include "standin/MessageLoop.h"
#include "standin/Transcript.h"

namespace {

// The add-in's class is registered, so the session starts as it does with the add-in installed.
void RegisterAddinClass() {
  HKEY key = nullptr;
  RegCreateKeyExW(HKEY_CLASSES_ROOT, L"CLSID\\{3C8E51A7-6B2F-4D90-8E1C-5A7F2B94D0E6}", 0, nullptr, 0,
                  KEY_ALL_ACCESS, nullptr, &key, nullptr);
  RegCloseKey(key);
}

// The workstation a session starts on, and a window to send from.
HWND PrepareWorkstation() {
  tessarine::fuzz::ScratchHome();
  CoInitialize(nullptr);
  excelcom::InstallExcel();
  Bentley::MstnPlatform::ISessionMgr::ResetSession();
  RegisterAddinClass();
  SetNorvoRegistryRoot();
  SetFunctionState(kFuncCreate);
  SetCurrentSetup(&g_tableModel.m_setup);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.lpszClassName = L"Tessarine.FuzzSender";
  RegisterClassW(&windowClass);
  return CreateWindowExW(0, windowClass.lpszClassName, L"fuzz sender", 0, 0, 0, 0, 0, nullptr, nullptr,
                         nullptr, nullptr);
}

void Send(HWND session, HWND sender, const std::uint8_t* data, std::size_t size) {
  SendMessageW(session, WM_IMPORT_BEGIN, data[0] % 64, data[1] % 64);
  std::size_t at = 2;
  while (at + 3 <= size) {
    const ULONG_PTR kind = data[at] & 1 ? TRANSFER_KIND_TEXT : TRANSFER_KIND_RECORD;
    const std::size_t length = std::min<std::size_t>(data[at + 1] | data[at + 2] << 8, size - at - 3);
    std::vector<BYTE> bytes(data + at + 3, data + at + 3 + length);
    COPYDATASTRUCT copy{kind, static_cast<DWORD>(bytes.size()), bytes.data()};
    SendMessageW(session, WM_COPYDATA, reinterpret_cast<WPARAM>(sender), reinterpret_cast<LPARAM>(&copy));
    at += 3 + length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const HWND sender = PrepareWorkstation();
  static TessarinePrimitiveTool tool;
  standin::TranscriptClear();  // what the reader tells the user, kept only per input
  // One session serves every input, started again when an input ended it. Starting one costs
  // tens of milliseconds, too slow to fuzz with.
  HWND session = FindWindowW(nullptr, kSessionWindowCaption);
  if (session == nullptr) {
    g_tableModel.Reset();
    if (InitEnvironment(&g_tableModel, &tool) != 1) return 0;
    session = FindWindowW(nullptr, kSessionWindowCaption);
  }
  if (size >= 2 && session != nullptr) Send(session, sender, data, size);
  // Every begin message after the first queues another table, as importing several areas does:
  // a new session now and then keeps what the session holds bounded.
  static int inputs = 0;
  if (++inputs % 256 == 0) ExitEnvironment();
  standin::PumpMessages();
  return 0;
}

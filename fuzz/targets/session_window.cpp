// The session window receiving what the add-in sends: the input as a record block of its own
// size, then made up to a cell record and to a shape record (so that every field reaches the table
// model), the table drawn, and the input as a text line.
#include <Mstn/ISessionMgr.h>
#include <standin/Transcript.h>
#include <windows.h>

#include <vector>

#include "FuzzDrawing.h"
#include "FuzzSupport.h"
#include "app/link/CSignalDlg.h"
#include "app/link/SessionEnvironment.h"
#include "app/model/table/Tessarine.h"
#include "app/session/CurrentSetup.h"
#include "app/session/FunctionState.h"
#include "app/session/SessionState.h"
#include "common/TransferProtocol.h"

namespace {

void Send(HWND peer, ULONG_PTR kind, std::vector<BYTE> bytes) {
  COPYDATASTRUCT data{kind, static_cast<DWORD>(bytes.size()), bytes.data()};
  SendMessageW(peer, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

// The bytes cut or padded to a record's size.
std::vector<BYTE> AsRecord(std::span<const std::uint8_t> bytes, std::size_t size) {
  std::vector<BYTE> record(bytes.begin(), bytes.end());
  record.resize(size);
  return record;
}

HWND StartSession() {
  tessarine::fuzz::ScratchHome();
  Bentley::MstnPlatform::ISessionMgr::ResetSession();
  HKEY key = nullptr;
  RegCreateKeyExW(HKEY_CLASSES_ROOT, L"CLSID\\{3C8E51A7-6B2F-4D90-8E1C-5A7F2B94D0E6}", 0, nullptr, 0,
                  KEY_ALL_ACCESS, nullptr, &key, nullptr);
  RegCloseKey(key);
  SetFunctionState(kFuncEdit);  // every begin fills the one table, as in an edit
  if (InitEnvironment(&g_tableModel, nullptr) != 1) return nullptr;
  // An end posts nothing: no Excel is there to finish the output.
  g_excelSession->SetMultiImport(true);
  return g_excelSession->GetSafeHwnd();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const HWND peer = StartSession();
  if (peer == nullptr) return 0;
  const std::span<const std::uint8_t> bytes(data, size);
  g_tableModel.Reset();
  SetCurrentSetup(&g_tableModel.m_setup);
  SendMessageW(peer, WM_IMPORT_BEGIN, 1, 2);
  Send(peer, TRANSFER_KIND_RECORD, std::vector<BYTE>(bytes.begin(), bytes.end()));
  Send(peer, TRANSFER_KIND_RECORD, AsRecord(bytes, kCellTransferRecordSize));
  Send(peer, TRANSFER_KIND_RECORD, AsRecord(bytes, kCellTransferRecordSize));
  Send(peer, TRANSFER_KIND_RECORD, AsRecord(bytes, kShapeTransferRecordSize));
  SendMessageW(peer, WM_IMPORT_END, 0, IMPORT_END_COMPLETE);
  // What arrived is drawn as the output step would draw it.
  tessarine::fuzz::DrawIntoOrphanCell(g_tableModel);
  Send(peer, TRANSFER_KIND_TEXT, std::vector<BYTE>(bytes.begin(), bytes.end()));
  standin::TranscriptClear();
  return 0;
}

#pragma once
// A fresh session for the tests of the session environment, the session window and the output:
// the add-in registered, Excel installed, a new design file, the table model emptied, an empty
// transcript; and a sender window that plays the add-in, sending records exactly as it does.

#include <Mstn/ISessionMgr.h>
#include <excelcom/Excel.h>
#include <gtest/gtest.h>
#include <standin/MessageLoop.h>
#include <standin/Transcript.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/link/CSignalDlg.h"
#include "app/link/SessionEnvironment.h"
#include "app/link/TessarinePrimitiveTool.h"
#include "app/model/table/Tessarine.h"
#include "app/session/CurrentSetup.h"
#include "app/session/FunctionState.h"
#include "app/session/RegistryRoot.h"
#include "app/session/SessionState.h"
#include "common/TransferProtocol.h"
#include "common/TransferRecordCodec.h"
#include "support/FreshSimHome.h"
#include "support/TestWorkbooks.h"
#include "support/TranscriptSearch.h"

namespace tessarine::test {

inline constexpr wchar_t kAddinClassKeyPath[] = L"CLSID\\{3C8E51A7-6B2F-4D90-8E1C-5A7F2B94D0E6}";
inline constexpr wchar_t kAddinRegistrationKey[] =
    L"Software\\Microsoft\\Office\\Excel\\Addins\\TessarineMSCE.XTSAddinMS";

// A DWORD value, or -1 when it is missing.
inline long RegistryDword(HKEY root, const wchar_t* path, const wchar_t* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return -1;
  DWORD value = 0, size = sizeof value, type = 0;
  const LSTATUS status = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  return status == ERROR_SUCCESS && type == REG_DWORD ? static_cast<long>(value) : -1;
}

inline void SetRegistryLoadBehavior(DWORD value) {
  HKEY key = nullptr;
  RegCreateKeyExW(HKEY_CURRENT_USER, kAddinRegistrationKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                  nullptr);
  RegSetValueExW(key, L"LoadBehavior", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
}

inline std::wstring RegistryText(HKEY root, const wchar_t* path, const wchar_t* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return L"<no key>";
  WCHAR text[1024] = {};
  DWORD size = sizeof text - sizeof(WCHAR), type = 0;
  const LSTATUS status = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? std::wstring(text) : L"<no value>";
}

// The add-in's side of the transfer: a hidden window that finds the session window by its caption
// and sends to it with SendMessageW, as the add-in's signal window does.
class AddinSender {
 public:
  AddinSender() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.lpszClassName = L"Tessarine.TestAddinSender";
    RegisterClassW(&windowClass);
    m_hWnd = CreateWindowExW(0, windowClass.lpszClassName, L"test sender", 0, 0, 0, 0, 0, nullptr, nullptr,
                             nullptr, nullptr);
  }
  ~AddinSender() { DestroyWindow(m_hWnd); }
  AddinSender(const AddinSender&) = delete;
  AddinSender& operator=(const AddinSender&) = delete;

  static HWND Peer() { return FindWindowW(nullptr, kSessionWindowCaption); }

  void Begin(int rows, int columns) { SendMessageW(Peer(), WM_IMPORT_BEGIN, rows, columns); }
  void End(LPARAM code) { SendMessageW(Peer(), WM_IMPORT_END, 0, code); }
  void Failed() { SendMessageW(Peer(), WM_IMPORT_FAILED, 0, 0); }
  void Cell(const CellTransferRecord& record) { Bytes(EncodeCellTransferRecord(record)); }
  void Shape(const ShapeTransferRecord& record) { Bytes(EncodeShapeTransferRecord(record)); }
  void Bytes(std::vector<BYTE> bytes, ULONG_PTR kind = TRANSFER_KIND_RECORD) {
    COPYDATASTRUCT data{kind, static_cast<DWORD>(bytes.size()), bytes.data()};
    SendMessageW(Peer(), WM_COPYDATA, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(&data));
  }
  // A text line as the add-in sends it: the text in the thread's ANSI code page, with its NUL.
  void Text(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_THREAD_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::vector<char> line(static_cast<size_t>(std::max(size, 1)), '\0');
    WideCharToMultiByte(CP_THREAD_ACP, 0, text.c_str(), -1, line.data(), size, nullptr, nullptr);
    COPYDATASTRUCT data{TRANSFER_KIND_TEXT, static_cast<DWORD>(line.size()), line.data()};
    SendMessageW(Peer(), WM_COPYDATA, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(&data));
  }

 private:
  HWND m_hWnd = nullptr;
};

// A cell record of a plain cell at a grid position of 48 x 15 points.
inline CellTransferRecord CellRecord(const std::wstring& address, int row, int column,
                                     const std::wstring& text) {
  CellTransferRecord record;
  record.CellAddress = address;
  record.MergeAreaAddress = address;
  record.Left = 48.0 * column;
  record.Top = 15.0 * row;
  record.Width = record.MergeWidth = 48;
  record.Height = record.MergeHeight = 15;
  record.FontSize = 11;
  record.FontName = L"Calibri";
  record.Text = text;
  record.HorizontalAlignment = -4131;
  record.VerticalAlignment = -4107;
  record.Orientation = -4128;
  record.FillColorIndex = -4142;
  record.Underline = -4142;
  record.RangeAddress = L"$A$1:$B$2";
  record.SheetName = L"Sheet1";
  return record;
}

// The tool that owns a session, as the place tool does: ending it ends the session.
class TestOwnerTool : public TessarinePrimitiveTool {
 public:
  void EndTool() override {
    ++m_ended;
    if (m_exitsSession) ExitEnvironment();
  }
  int m_ended = 0;
  bool m_exitsSession = true;
};

class SessionTest : public testing::Test {
 protected:
  void SetUp() override {
    SimHome();
    CoInitialize(nullptr);
    excelcom::InstallExcel();
    Bentley::MstnPlatform::ISessionMgr::ResetSession();
    RegisterAddin(true);
    SetNorvoRegistryRoot();
    SetFunctionState(kFuncCreate);
    g_tableModel.Reset();
    SetCurrentSetup(&g_tableModel.m_setup);
    standin::TranscriptClear();
  }
  void TearDown() override {
    ExitEnvironment();
    standin::PumpMessages();
    while (excelcom::RunningExcelCount() > 0 && excelcom::UserClosesExcel()) {
    }
    RegisterAddin(false);
    g_waitingForPoint = 0;
    g_activeTool = nullptr;
    CoUninitialize();
  }

  static void RegisterAddin(bool registered) {
    if (registered) {
      HKEY key = nullptr;
      RegCreateKeyExW(HKEY_CLASSES_ROOT, kAddinClassKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                      nullptr);
      RegCloseKey(key);
    } else {
      RegDeleteKeyW(HKEY_CLASSES_ROOT, kAddinClassKeyPath);
    }
  }

  // The session as the place tool starts it, with this test's owner tool.
  void StartCreateSession() {
    ASSERT_EQ(InitEnvironment(&g_tableModel, &m_tool), 1);
    ASSERT_NE(g_excelSession, nullptr);
  }

  TestOwnerTool m_tool;
  AddinSender m_sender;
};

// A session test with a workbook of its own to link to: Stored.xlsx in the test's home, a copy of
// a workbook holding a merged block.
class StoredWorkbookTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    m_book = SimHome() / "Stored.xlsx";
    std::filesystem::copy_file(TestWorkbook("merged-block.xlsx"), m_book,
                               std::filesystem::copy_options::overwrite_existing);
  }

  std::filesystem::path m_book;
};

}  // namespace tessarine::test

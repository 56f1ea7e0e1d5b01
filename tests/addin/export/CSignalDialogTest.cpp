/*
 * Checks how CSignalDialog talks to a session window. A window built on ReceiverProc stands in for
 * that window and records, in arrival order, each import begin, end or failure message and each
 * WM_COPYDATA payload. ReceiverProc writes through g_received without a check, so SetUp points it
 * at the fixture's vector before any window exists, and TearDown destroys the window before
 * clearing the pointer. The signal dialog looks for its peer when it is created, so a test that
 * expects messages opens the session first. The tests cover message order and payloads, when a
 * failure is reported, and which sends are refused or dropped.
 */
#include "addin/export/CSignalDialog.h"
#include "addin/export/CXTSAddin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin/export/StandInSessionWindow.h"
#include "common/TransferProtocol.h"
#include "common/TransferRecordCodec.h"

namespace {

// One message as it arrived; for WM_COPYDATA, kind holds dwData and bytes holds a copy of the
// payload, while lParam is stored as 0.
struct Received {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  ULONG_PTR kind;
  std::vector<BYTE> bytes;
};

std::vector<Received>* g_received = nullptr;

LRESULT CALLBACK ReceiverProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_IMPORT_BEGIN || message == WM_IMPORT_END || message == WM_IMPORT_FAILED) {
    g_received->push_back({message, wParam, lParam, 0, {}});
    return 0;
  }
  if (message == WM_COPYDATA) {
    // The COPYDATASTRUCT belongs to the sender and is valid only while the message is being
    // handled, so its bytes are copied here rather than kept by pointer.
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    const auto* bytes = static_cast<const BYTE*>(data->lpData);
    g_received->push_back({message, wParam, 0, data->dwData, std::vector<BYTE>(bytes, bytes + data->cbData)});
    // Returning TRUE tells the sender that the data was taken.
    return TRUE;
  }
  return DefWindowProcW(hWnd, message, wParam, lParam);
}

// A stand-in for the application's session window, recording what reaches it.
class SessionWindowTest : public testing::Test {
 protected:
  void SetUp() override { g_received = &m_received; }
  void TearDown() override {
    if (m_session != nullptr) DestroyWindow(m_session);
    g_received = nullptr;
  }
  void OpenSession() {
    m_session = tessarine::test::CreateStandInSessionWindow(ReceiverProc, L"TestSessionWindow");
    ASSERT_NE(m_session, nullptr);
  }

  HWND m_session = nullptr;
  std::vector<Received> m_received;
};

TEST_F(SessionWindowTest, OneCellImportArrivesInOrder) {
  OpenSession();
  CSignalDialog signal;
  ASSERT_TRUE(signal.Create());
  EXPECT_EQ(signal.GetPeer(), m_session);
  EXPECT_EQ(FindWindowW(nullptr, kSignalWindowCaption), signal.GetSafeHwnd());

  CellTransferRecord cell;
  cell.CellAddress = L"$A$1";
  cell.Text = L"42";
  const std::vector<BYTE> record = EncodeCellTransferRecord(cell);
  // SendText returns 1 when the text is sent and 0 when nothing is sent, and the text arrives with
  // its terminating zero byte.
  EXPECT_EQ(signal.SendText("C:\\opt.tso is loaded."), 1);
  signal.SendImportBegin(1, 1);
  EXPECT_TRUE(signal.SendData(record.data(), static_cast<int>(record.size())));
  signal.SendImportEnd(IMPORT_END_COMPLETE);

  ASSERT_EQ(m_received.size(), 4u);
  EXPECT_EQ(m_received[0].message, static_cast<UINT>(WM_COPYDATA));
  EXPECT_EQ(m_received[0].kind, TRANSFER_KIND_TEXT);
  // The wParam of WM_COPYDATA is the sending window, which here is the signal window itself.
  EXPECT_EQ(m_received[0].wParam, reinterpret_cast<WPARAM>(signal.GetSafeHwnd()));
  EXPECT_EQ(std::string(m_received[0].bytes.begin(), m_received[0].bytes.end()),
            std::string("C:\\opt.tso is loaded.") + '\0');
  EXPECT_EQ(m_received[1].message, WM_IMPORT_BEGIN);
  EXPECT_EQ(m_received[1].wParam, 1u);
  EXPECT_EQ(m_received[1].lParam, 1);
  EXPECT_EQ(m_received[2].kind, TRANSFER_KIND_RECORD);
  EXPECT_EQ(m_received[2].bytes, record);
  CellTransferRecord decoded;
  ASSERT_TRUE(DecodeCellTransferRecord(m_received[2].bytes, decoded));
  EXPECT_EQ(decoded.Text, L"42");
  EXPECT_EQ(m_received[3].message, WM_IMPORT_END);
  EXPECT_EQ(m_received[3].wParam, 0u);
  EXPECT_EQ(m_received[3].lParam, IMPORT_END_COMPLETE);
}

// The failure notice closes a begun import once; an import that sent no begin, or ended, is not
// reported.
TEST_F(SessionWindowTest, AFailureIsToldOnlyForAnImportThatBegan) {
  // Trace: the first failure comes before any begin and is dropped; both begins go out; the next
  // failure closes them and is sent with wParam and lParam 0; the second failure finds nothing
  // open; the third begin and the end go out; the last failure follows an end and is dropped,
  // which leaves five messages.
  OpenSession();
  CSignalDialog signal;
  ASSERT_TRUE(signal.Create());
  signal.SendImportFailed();
  signal.SendImportBegin(1, 2);
  signal.SendImportBegin(1, 1);
  signal.SendImportFailed();
  signal.SendImportFailed();
  signal.SendImportBegin(1, 1);
  signal.SendImportEnd(IMPORT_END_COMPLETE);
  signal.SendImportFailed();

  std::vector<UINT> messages;
  for (const Received& each : m_received) messages.push_back(each.message);
  EXPECT_EQ(messages, (std::vector<UINT>{WM_IMPORT_BEGIN, WM_IMPORT_BEGIN, WM_IMPORT_FAILED, WM_IMPORT_BEGIN,
                                         WM_IMPORT_END}));
  EXPECT_EQ(m_received[2].wParam, 0u);
  EXPECT_EQ(m_received[2].lParam, 0);
}

TEST_F(SessionWindowTest, WithoutAPeerNothingIsSent) {
  CSignalDialog signal;
  ASSERT_TRUE(signal.Create());
  // With a null peer, SendData returns false, SendText returns 0, and the void sends return
  // without posting anything.
  EXPECT_EQ(signal.GetPeer(), nullptr);
  // A session window made after the signal window is never found.
  OpenSession();
  const BYTE record[4] = {};
  signal.SendImportBegin(2, 3);
  EXPECT_FALSE(signal.SendData(record, 4));
  signal.SendImportFailed();
  EXPECT_EQ(signal.SendText("x"), 0);
  signal.SendImportEnd(IMPORT_END_DISCONNECT);
  EXPECT_TRUE(m_received.empty());
}

TEST_F(SessionWindowTest, BadArgumentsAreNotSentAndAGonePeerFailsSilently) {
  OpenSession();
  CSignalDialog signal;
  ASSERT_TRUE(signal.Create());
  // A null text, a null buffer or a negative size is refused before anything is sent, even though
  // a peer exists.
  EXPECT_EQ(signal.SendText(nullptr), 0);
  const BYTE record[4] = {};
  EXPECT_FALSE(signal.SendData(nullptr, 4));
  EXPECT_FALSE(signal.SendData(record, -1));
  EXPECT_TRUE(m_received.empty());
  // m_session is cleared so that TearDown does not destroy the window a second time; the end sent
  // to the destroyed window reaches nobody and raises no error.
  DestroyWindow(m_session);
  m_session = nullptr;
  signal.SendImportEnd(IMPORT_END_DISCONNECT);
  EXPECT_TRUE(m_received.empty());
}

TEST_F(SessionWindowTest, DestroyedSignalWindowIsGone) {
  CSignalDialog signal;
  ASSERT_TRUE(signal.Create());
  signal.DestroyWindow();
  // After DestroyWindow the object holds no handle and the caption no longer names a window, so a
  // second signal window can be created.
  EXPECT_EQ(signal.GetSafeHwnd(), nullptr);
  EXPECT_EQ(FindWindowW(nullptr, kSignalWindowCaption), nullptr);
  CSignalDialog again;
  EXPECT_TRUE(again.Create());
}

TEST_F(SessionWindowTest, TheSignalWindowIsAHiddenDialogWithoutParentKnowingItsOwner) {
  // The owner is allocated with new and its life is ended with Release rather than delete.
  auto* owner = new CXTSAddin;
  CSignalDialog signal;
  // Create(owner) sets only the owner: the window has no parent and stays hidden, yet FindWindowW
  // still finds it by caption. No session is opened here, so the expected peer, m_session, is
  // null.
  ASSERT_TRUE(signal.Create(owner));
  EXPECT_EQ(signal.GetOwner(), owner);
  EXPECT_EQ(FindWindowW(nullptr, kSignalWindowCaption), signal.GetSafeHwnd());
  EXPECT_EQ(signal.GetParent(), nullptr);
  EXPECT_FALSE(signal.IsWindowVisible());
  EXPECT_EQ(signal.GetPeer(), m_session);
  owner->Release();
}

}  // namespace

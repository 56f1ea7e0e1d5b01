/*
 * SetUp points CRegistry at a Norvo root, deletes the whole Software\Norvo tree, clears the
 * transcript and recreates an empty folder named after the running test, so no test sees another's
 * options or files. The static helpers reach a page's controls by resource id through GetDlgItem,
 * and they read stored options with sentinel defaults so that a missing value can be told from one
 * that was written. StepDriver steps answer each question the sheet, its dialogs and its message
 * boxes ask, and Press builds the plain answer most steps give.
 */
#pragma once
// The options sheet driven as a user drives it: a fresh registry under Software\Norvo for each
// test, the drawing-info mapping a session publishes, and a user driver that runs one step of the
// test for each question the sheet, its dialogs and message boxes ask.

#include <afxdlgs.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "addin/options/COptionsSheet.h"
#include "common/CRegistry.h"
#include "common/DrawingInfo.h"
#include "platform/mfc/DialogTestSupport.h"
#include "standin/SimHome.h"
#include "standin/Transcript.h"
#include "standin/UserActions.h"
#include "standin/UserDriver.h"
#include "support/FreshSimHome.h"

namespace sheettest {

// A missing key is ignored. RegDeleteKeyW cannot remove a key that still has subkeys, so the
// children are removed first, depth first.
inline void DeleteTree(HKEY parent, const std::wstring& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(parent, path.c_str(), 0, KEY_READ | KEY_WRITE, &key) != ERROR_SUCCESS) return;
  // Child names are collected before any is deleted, because deleting during enumeration by index
  // would shift the later indices.
  std::vector<std::wstring> children;
  for (DWORD index = 0;; ++index) {
    WCHAR name[260];
    DWORD length = 260;
    // Enumeration stops at the first failure, normally when there are no more subkeys.
    if (RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    children.push_back(name);
  }
  for (const std::wstring& child : children) DeleteTree(key, child);
  RegCloseKey(key);
  RegDeleteKeyW(parent, path.c_str());
}

// The text a session publishes: levels (the active one marked) and 256 colour numbers.
inline std::wstring DrawingInfoText(const std::vector<std::wstring>& levels,
                                    const std::vector<DWORD>& colours) {
  // For example, levels {L"0", L"1"} and colours {7} give "<level tag>|0|1|\n<colour tag>|7|\n",
  // with every entry followed by "|".
  std::wstring text = std::wstring(kDrawingInfoLevelTag) + L"|";
  for (const std::wstring& level : levels) text += level + L"|";
  text += L"\n" + std::wstring(kDrawingInfoColorTag) + L"|";
  for (DWORD colour : colours) text += std::to_wstring(colour) + L"|";
  return text + L"\n";
}

// A published mapping for the life of the object, as a session keeps it.
class PublishedDrawingInfo {
 public:
  explicit PublishedDrawingInfo(const std::wstring& text) {
    // Two bytes for each UTF-16 unit plus a terminator; for example, a 5-character text needs 12
    // bytes.
    const DWORD size = static_cast<DWORD>((text.size() + 1) * 2);
    m_mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE | SEC_COMMIT, 0, size,
                                   kDrawingInfoMappingName);
    auto* bytes = static_cast<BYTE*>(MapViewOfFile(m_mapping, FILE_MAP_WRITE, 0, 0, 0));
    // The units are written low byte first, little-endian, and the pass at index == size writes
    // the terminating zero.
    for (std::size_t index = 0; index <= text.size(); ++index) {
      const unsigned unit = index < text.size() ? static_cast<unsigned>(text[index]) : 0u;
      bytes[2 * index] = static_cast<BYTE>(unit & 0xFF);
      bytes[2 * index + 1] = static_cast<BYTE>(unit >> 8);
    }
    // Only the view is released; the open handle keeps the named mapping readable until the
    // destructor closes it.
    UnmapViewOfFile(bytes);
  }
  ~PublishedDrawingInfo() { CloseHandle(m_mapping); }
  // Copying is deleted so that only one object ever closes the handle.
  PublishedDrawingInfo(const PublishedDrawingInfo&) = delete;
  PublishedDrawingInfo& operator=(const PublishedDrawingInfo&) = delete;

 private:
  HANDLE m_mapping = nullptr;
};

using ::test::StepDriver;

// The id is the button or control the step presses, and it has no text to go with it.
inline standin::Answer Press(int id) {
  return {id, L""};
}

class SheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root is set before the tree is deleted, so the tree removed is the one every CRegistry
    // read and write in the test will use.
    CRegistry::SetRoot(HKEY_CURRENT_USER, L"Norvo");
    DeleteTree(HKEY_CURRENT_USER, L"Software\\Norvo");
    standin::TranscriptClear();
    // The folder name is the running test's name, and it is removed and recreated so it starts
    // empty every time.
    m_folder = tessarine::test::SimHome() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
  }

  // Every helper here expects id to be a child control of page.
  static std::wstring Text(CWnd* page, int id) {
    std::wstring text;
    page->GetDlgItem(id)->GetWindowText(text);
    return text;
  }
  static CComboBox* Combo(CWnd* page, int id) { return static_cast<CComboBox*>(page->GetDlgItem(id)); }
  static void Type(CWnd* page, int id, const std::wstring& text) {
    standin::TypeText(page->GetDlgItem(id)->m_hWnd, text);
  }
  static void Click(CWnd* page, int id) { standin::ClickButton(page->GetDlgItem(id)->m_hWnd); }
  static void Choose(CWnd* page, int id, int index) {
    standin::SelectItem(page->GetDlgItem(id)->m_hWnd, index);
  }
  static bool Checked(CWnd* page, int id) {
    return static_cast<CButton*>(page->GetDlgItem(id))->GetCheck() == BST_CHECKED;
  }
  static bool Enabled(CWnd* page, int id) { return page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
  static std::vector<std::wstring> Items(CWnd* page, int id) {
    std::vector<std::wstring> items;
    CComboBox* combo = Combo(page, id);
    for (int index = 0; index < combo->GetCount(); ++index) {
      std::wstring text;
      combo->GetLBText(index, text);
      items.push_back(text);
    }
    return items;
  }
  // "<missing>" and -999 are the answers when nothing was stored, and tests compare against them
  // to prove that nothing was written.
  static std::wstring ReadText(const wchar_t* section, const wchar_t* name) {
    return CRegistry::ReadString(section, name, L"<missing>");
  }
  static int ReadInt(const wchar_t* section, const wchar_t* name) {
    return CRegistry::ReadInt(section, name, -999);
  }
  std::wstring Path(const std::string& name) const { return standin::WidePath(m_folder / name); }

  std::filesystem::path m_folder;
};

}  // namespace sheettest

#pragma once
// A fresh MicroStation session with the application's registry settings of the font map dialogs
// cleared, and a user driver that answers each question with the test's next step.

#include "ApplicationIcons.h"
#include "app/commands/TessarineApp.h"
#include "app/model/fonts/FontLookup.h"
#include "app/session/CurrentSetup.h"
#include "app/session/RegistryRoot.h"
#include "common/CRegistry.h"
#include "platform/mfc/DialogTestSupport.h"
#include "support/FreshSimHome.h"

#include <DgnPlatform/ConfigurationManager.h>
#include <Mstn/ActiveParams.h>
#include <Mstn/ISessionMgr.h>
#include <afxcmn.h>
#include <afxwin.h>
#include <gtest/gtest.h>
#include <standin/Icons.h>
#include <standin/Shell.h>
#include <standin/Transcript.h>
#include <standin/UserActions.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace tessarine::test {

using Step = std::function<standin::Answer(const standin::Question&)>;

class FontMapDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    // The test program carries the application's resources, as the application's module does.
    g_hInstance = GetModuleHandleW(nullptr);
    Bentley::MstnPlatform::ISessionMgr::ResetSession();
    SetCurrentSetup(nullptr);
    standin::TranscriptClear();
    standin::ClearShellRequests();
    Bentley::DgnPlatform::ConfigurationManager::UndefineVariable(L"NORVO_TS_AFM");
    SetNorvoRegistryRoot();
    for (const wchar_t* name : {L"ShowFontMap", L"UseSameTextStyle", L"SameTextStyle", L"AutoLoadFontMap",
                                L"TextWFactor", L"FontMapDlgInitFolder", L"DefaultTextStyle"})
      CRegistry::DeleteValue(kOptionsBaseKey, name);
    ClearRegistryFontMap();
    // Verdana is the active font of these tests, so the active font's display name is known.
    Bentley::MstnPlatform::ActiveParams::SetValue(
        static_cast<Bentley::UInt32>(GetFontNumberByName(L"Verdana", 2)),
        Bentley::MstnPlatform::ACTIVEPARAM_FONT);
  }
  void TearDown() override { SetCurrentSetup(nullptr); }

  static void ClearRegistryFontMap() {
    CRegistry::WriteString(L"TessarineMS\\FontMap", static_cast<LPCWSTR>(nullptr),
                           static_cast<LPCWSTR>(nullptr));
  }
  static void SetRegistryFont(const std::wstring& pair, const std::wstring& displayName) {
    CRegistry::WriteString(L"TessarineMS\\FontMap", pair, displayName);
  }
  // The registry's font map as value name to display name.
  static std::map<std::wstring, std::wstring> RegistryFontMap() {
    std::vector<std::wstring> names;
    std::vector<std::wstring> values;
    CRegistry::Enumerate(HKEY_CURRENT_USER, L"Software\\Norvo\\TessarineMS\\FontMap", false, names, values);
    std::map<std::wstring, std::wstring> map;
    for (std::size_t i = 0; i < names.size(); ++i) map[names[i]] = values[i];
    return map;
  }
  static std::wstring Setting(const wchar_t* name) {
    return CRegistry::ReadString(kOptionsBaseKey, name, L"-");
  }
  static int IntSetting(const wchar_t* name) { return CRegistry::ReadInt(kOptionsBaseKey, name, -1); }

  // Answers the questions in order with the steps; a question beyond them is cancelled.
  void Script(std::deque<Step> steps) {
    m_steps = std::move(steps);
    // The driver it replaces goes first, so the new one is the one installed.
    m_driver.reset();
    m_driver = std::make_unique<::test::FunctionDriver>([this](const standin::Question& question) {
      m_asked.push_back(question);
      if (m_steps.empty())
        return standin::Answer{
            question.kind == standin::QuestionKind::kMessageBox ? question.defaultId : IDCANCEL, L""};
      Step step = std::move(m_steps.front());
      m_steps.pop_front();
      return step(question);
    });
  }
  bool AllStepsTaken() const { return m_steps.empty(); }

  // The control of the dialog now asking.
  static HWND Control(int id) { return ::GetDlgItem(GetForegroundWindow(), id); }
  static void Click(int id) { standin::ClickButton(Control(id)); }
  static void Type(int id, const std::wstring& text) { standin::TypeText(Control(id), text); }
  static void ChooseInCombo(int id, const std::wstring& text) {
    auto* combo = static_cast<CComboBox*>(CWnd::FromHandle(Control(id)));
    const int index = combo->FindStringExact(-1, text.c_str());
    ASSERT_NE(index, CB_ERR) << "no " << std::string(text.begin(), text.end());
    standin::SelectItem(Control(id), index);
  }
  static void SelectRows(int listId, std::initializer_list<int> rows) {
    bool first = true;
    for (int row : rows) {
      const POINT point = standin::ListCellCenter(Control(listId), row, 0);
      if (first)
        standin::ClickList(Control(listId), point, false);
      else
        standin::CtrlClickList(Control(listId), point);
      first = false;
    }
  }
  static std::wstring Cell(int listId, int row, int column) {
    return static_cast<CListCtrl*>(CWnd::FromHandle(Control(listId)))->GetItemText(row, column);
  }
  static int Rows(int listId) {
    return static_cast<CListCtrl*>(CWnd::FromHandle(Control(listId)))->GetItemCount();
  }
  static std::wstring Caption() {
    wchar_t text[256] = {};
    GetWindowTextW(GetForegroundWindow(), text, 256);
    return text;
  }

  // The machine's ProjectWise component: the folder of its library, or none for an empty folder.
  static void SetProjectWiseFolder(const std::wstring& folder) {
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Norvo\\NorvoMSCE\\Tessarine", 0, nullptr, 0, KEY_WRITE,
                    nullptr, &key, nullptr);
    if (folder.empty())
      RegDeleteValueW(key, L"TessarinePWPath");
    else
      RegSetValueExW(key, L"TessarinePWPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                     static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  }

  // The dialog now asking shows the application's icon.
  static void ExpectApplicationIcons() { tessarine::test::ExpectApplicationIcons(GetForegroundWindow()); }

  static standin::Answer Answer(int id, std::wstring text = L"") {
    return standin::Answer{id, std::move(text)};
  }

  std::vector<standin::Question> m_asked;

 private:
  std::deque<Step> m_steps;
  std::unique_ptr<::test::FunctionDriver> m_driver;
};

}  // namespace tessarine::test

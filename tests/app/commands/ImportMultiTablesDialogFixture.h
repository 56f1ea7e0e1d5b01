#pragma once
// The Import Multiple Ranges dialog run modally in a fresh MicroStation session, with a user
// driver that answers each question with the test's next step, and helpers that act on the
// dialog's controls as the user does.

#include "ApplicationIcons.h"
#include "app/commands/CImportMultiTablesDialog.h"
#include "app/commands/TessarineApp.h"
#include "app/session/RegistryRoot.h"
#include "common/CRegistry.h"
#include "platform/mfc/DialogTestSupport.h"
#include "support/FreshSimHome.h"

#include <Mstn/ISessionMgr.h>
#include <gtest/gtest.h>
#include <standin/Transcript.h>
#include <standin/UserActions.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace tessarine::test {

class ImportMultiTablesDialogTest : public testing::Test {
 protected:
  using D = CImportMultiTablesDialog;
  using Step = ::test::StepDriver::Step;

  void SetUp() override {
    // The test program carries the application's resources, as the application's module does.
    g_hInstance = GetModuleHandleW(nullptr);
    Bentley::MstnPlatform::ISessionMgr::ResetSession();
    standin::TranscriptClear();
    SetNorvoRegistryRoot();
  }

  // Runs the dialog, answering its questions with the steps in order; a question beyond them
  // is cancelled (a message box takes its default).
  INT_PTR Run(std::deque<Step> steps) {
    ::test::StepDriver driver;
    for (Step& step : steps) driver.Then(std::move(step));
    const INT_PTR result = m_dialog.DoModal();
    m_allStepsTaken = driver.Done();
    return result;
  }
  bool AllStepsTaken() const { return m_allStepsTaken; }

  // Registry rows, as the value names under the list's key.
  static std::set<std::wstring> RegistryRows() {
    std::vector<std::wstring> names;
    std::vector<std::wstring> values;
    CRegistry::Enumerate(HKEY_CURRENT_USER, L"Software\\Norvo\\TessarineMS\\MultiImportList", false, names,
                         values);
    return {names.begin(), names.end()};
  }
  static void StoreRegistryRow(const std::wstring& name) {
    CRegistry::WriteString(L"TessarineMS\\MultiImportList", name, L"");
  }

  // A file that exists, under the test's home.
  static std::wstring Workbook(const std::string& name) {
    const std::filesystem::path path = SimHome() / name;
    std::ofstream(path) << "workbook";
    return path.wstring();
  }
  static std::string FileBytes(const std::wstring& path) {
    std::ifstream in{std::filesystem::path(path), std::ios::binary};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteFile(const std::wstring& path, const std::string& bytes) {
    std::ofstream(std::filesystem::path(path), std::ios::binary) << bytes;
  }

  HWND Control(int id) { return ::GetDlgItem(m_dialog.m_hWnd, id); }
  void Click(int id) { standin::ClickButton(Control(id)); }
  void Type(int id, const std::wstring& text) { standin::TypeText(Control(id), text); }
  // Offers the worksheet in the box, as browsing does, and chooses it.
  void ChooseWorksheet(const std::wstring& name) {
    const int index = m_dialog.m_worksheets.AddString(name.c_str());
    standin::SelectItem(Control(D::IDC_WORKSHEET), index);
  }
  void Add(const std::wstring& workbook, const std::wstring& worksheet, const std::wstring& range) {
    Type(D::IDC_WORKBOOK, workbook);
    ChooseWorksheet(worksheet);
    Type(D::IDC_RANGE, range);
    Click(D::IDC_ADD);
  }
  void SelectRows(std::initializer_list<int> rows) {
    const HWND list = Control(D::IDC_RANGE_LIST);
    bool first = true;
    for (int row : rows) {
      const POINT point = standin::ListCellCenter(list, row, 0);
      if (first)
        standin::ClickList(list, point, false);
      else
        standin::CtrlClickList(list, point);
      first = false;
    }
  }
  // Double-clicks the cell, types the text into the edit box that opens and presses Enter.
  void EditCell(int row, int column, const std::wstring& text) {
    const HWND list = Control(D::IDC_RANGE_LIST);
    standin::ClickList(list, standin::ListCellCenter(list, row, column), true);
    const HWND edit = ::GetDlgItem(list, CEditableListCtrl::kEditBoxId);
    ASSERT_NE(edit, nullptr);
    standin::TypeText(edit, text);
    standin::PressKey(edit, VK_RETURN);
  }
  std::wstring Cell(int row, int column) const { return m_dialog.m_rangeList.GetItemText(row, column); }
  int Rows() const { return m_dialog.m_rangeList.GetItemCount(); }
  // The rows as shown, "workbook*worksheet*range" each.
  std::vector<std::wstring> Shown() const {
    std::vector<std::wstring> shown;
    for (int row = 0; row < Rows(); ++row)
      shown.push_back(Cell(row, 0) + L"*" + Cell(row, 1) + L"*" + Cell(row, 2));
    return shown;
  }

  static standin::Answer Answer(int id, std::wstring text = L"") {
    return standin::Answer{id, std::move(text)};
  }
  // A step that expects a message box with the text (title "Norvo Tessarine") and presses OK.
  static Step Told(std::wstring text) {
    return [text](const standin::Question& question) {
      EXPECT_EQ(question.kind, standin::QuestionKind::kMessageBox);
      EXPECT_EQ(question.text, text);
      EXPECT_EQ(question.caption, L"Norvo Tessarine");
      return Answer(IDOK);
    };
  }

  CImportMultiTablesDialog m_dialog;

 private:
  bool m_allStepsTaken = false;
};

}  // namespace tessarine::test

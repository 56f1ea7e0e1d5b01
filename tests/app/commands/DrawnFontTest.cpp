// The font the user picks in the font map dialog is the font the table's text is drawn with.

#include "app/commands/CFontMapDlg.h"
#include "app/commands/FontMapDialogHook.h"
#include "app/model/DrawFixture.h"
#include "app/model/drawing/DrawTable.h"
#include "app/model/fonts/FontMap.h"
#include "app/model/fonts/PrepareFontMap.h"
#include "app/session/FunctionState.h"
#include "app/session/RegistryRoot.h"
#include "common/CRegistry.h"
#include "platform/mfc/DialogTestSupport.h"

#include <DgnPlatform/TextBlock.h>
#include <standin/UserActions.h>

namespace {

using D = CFontMapDlg;

class DrawnFontTest : public tessarine::test::DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    SetNorvoRegistryRoot();
    for (const wchar_t* name : {L"ShowFontMap", L"UseSameTextStyle", L"AutoLoadFontMap"})
      CRegistry::DeleteValue(kOptionsBaseKey, name);
    CRegistry::WriteString(L"TessarineMS\\FontMap", static_cast<LPCWSTR>(nullptr),
                           static_cast<LPCWSTR>(nullptr));
    InstallFontMapDialog();
    SetFunctionState(kFuncCreate);
    Options().UseFontOpt = 0;
  }

  // The font numbers of the runs of the table's texts, in drawing order.
  std::vector<std::uint32_t> DrawnFontNumbers() const {
    std::vector<std::uint32_t> numbers;
    for (const auto* text : ChildrenOfType(Bentley::DgnPlatform::TEXT_ELM))
      for (const auto& paragraph : text->textBlock->GetParagraphs())
        for (const auto& node : paragraph.nodes) numbers.push_back(node.properties.GetFontNumber());
    return numbers;
  }
};

TEST_F(DrawnFontTest, TextIsDrawnInTheFontPickedForItsExcelFont) {
  CTessarineRow row;
  row.m_cells.push_back(MakeCell(1, 1, 0, 0, 60, 20, L"Door"));
  row.m_cells.push_back(MakeCell(1, 2, 60, 0, 60, 20, L"Width"));
  row.m_cells[0].GetFont()->m_name = L"Calibri";
  row.m_cells[1].GetFont()->m_name = L"Arial";
  m_table->m_rows.push_back(std::move(row));
  AddFontToMap(Options().FontMap, L"Calibri", false, false);
  AddFontToMap(Options().FontMap, L"Arial", false, false);

  ::test::FunctionDriver user([](const standin::Question& question) {
    if (question.caption != L"Font Map") return standin::Answer{IDCANCEL, L""};
    const HWND dialog = GetForegroundWindow();
    const HWND list = ::GetDlgItem(dialog, D::IDC_FONT_LIST);
    standin::ClickList(list, standin::ListCellCenter(list, 0, 0), false);
    auto* fonts = static_cast<CComboBox*>(CWnd::FromHandle(::GetDlgItem(dialog, D::IDC_FONT_COMBO)));
    standin::SelectItem(fonts->m_hWnd, fonts->FindStringExact(-1, L"(SHX) romans"));
    standin::ClickButton(::GetDlgItem(dialog, D::IDC_UPDATE));
    return standin::Answer{IDOK, L""};
  });
  ASSERT_EQ(DrawTable(*m_table, m_cell, nullptr), 1);

  const std::vector<std::uint32_t> numbers = DrawnFontNumbers();
  ASSERT_EQ(numbers.size(), 2u);
  EXPECT_EQ(numbers[0], static_cast<std::uint32_t>(GetFontNumberByName(L"romans", kFontKindShx)));
  EXPECT_EQ(numbers[1], static_cast<std::uint32_t>(GetActiveFontNumber()));
}

}  // namespace

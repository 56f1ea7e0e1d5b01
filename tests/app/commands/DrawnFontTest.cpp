// The font the user picks in the font map dialog is the font the table's text is drawn with.

#include "InstalledFontMapDialog.h"
#include "app/commands/CFontMapDlg.h"
#include "app/model/DrawFixture.h"
#include "app/model/drawing/DrawTable.h"
#include "app/model/fonts/FontMap.h"
#include "app/model/fonts/PrepareFontMap.h"
#include "app/model/table/CharRuns.h"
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
    SetFunctionState(kFuncCreate);
    Options().UseFontOpt = 0;
  }

  // The font numbers of the runs of the table's texts, in drawing order.
  std::vector<std::uint32_t> DrawnFontNumbers() const {
    std::vector<std::uint32_t> numbers;
    for (const auto& child : Children()) {
      // A text of several runs is a text node.
      if (child->type != Bentley::DgnPlatform::TEXT_ELM && child->type != Bentley::DgnPlatform::TEXT_NODE_ELM)
        continue;
      for (const auto& paragraph : child->textBlock->GetParagraphs())
        for (const auto& node : paragraph.nodes) numbers.push_back(node.properties.GetFontNumber());
    }
    return numbers;
  }

  // Picks the MicroStation font for the dialog's row of an Excel font and style, then OK.
  static standin::Answer MapRow(const std::wstring& font, const std::wstring& style, const wchar_t* msFont) {
    const HWND dialog = GetForegroundWindow();
    auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(::GetDlgItem(dialog, D::IDC_FONT_LIST)));
    int row = 0;
    while (row < list->GetItemCount() &&
           (list->GetItemText(row, 0) != font || list->GetItemText(row, 1) != style))
      ++row;
    EXPECT_LT(row, list->GetItemCount()) << "no row for the pair";
    standin::ClickList(list->m_hWnd, standin::ListCellCenter(list->m_hWnd, row, 0), false);
    auto* fonts = static_cast<CComboBox*>(CWnd::FromHandle(::GetDlgItem(dialog, D::IDC_FONT_COMBO)));
    standin::SelectItem(fonts->m_hWnd, fonts->FindStringExact(-1, msFont));
    standin::ClickButton(::GetDlgItem(dialog, D::IDC_UPDATE));
    return standin::Answer{IDOK, L""};
  }

  tessarine::test::InstalledFontMapDialog m_fontMapDialog;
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

// A cell whose characters are in several fonts: its runs took their fonts when the records arrived,
// before the user mapped them; each run is drawn in the font its own font and style were mapped to.
TEST_F(DrawnFontTest, EachRunOfACellIsDrawnInTheFontPickedForItsFont) {
  CTessarineRow row;
  row.m_cells.push_back(MakeCell(1, 1, 0, 0, 120, 20, L"Width mm"));
  CAutoFont& font = *row.m_cells[0].GetFont();
  font.m_name = L"Calibri";
  ASSERT_EQ(ParseCharFontRuns(font.m_runs, L"Calibri|11|b0|i0|u0|s0|5:Arial|11|b1|i0|u0|s0|7", L"Width mm"),
            1);
  AddTextFontsToMap(Options().FontMap, font);
  m_table->m_rows.push_back(std::move(row));

  ::test::FunctionDriver user([](const standin::Question& question) {
    if (question.caption != L"Font Map") return standin::Answer{IDCANCEL, L""};
    return MapRow(L"Arial", L"Bold", L"(SHX) romans");
  });
  ASSERT_EQ(DrawTable(*m_table, m_cell, nullptr), 1);

  const std::vector<std::uint32_t> numbers = DrawnFontNumbers();
  ASSERT_EQ(numbers.size(), 2u);
  EXPECT_EQ(numbers[0], static_cast<std::uint32_t>(GetActiveFontNumber()));
  EXPECT_EQ(numbers[1], static_cast<std::uint32_t>(GetFontNumberByName(L"romans", kFontKindShx)));
}

}  // namespace

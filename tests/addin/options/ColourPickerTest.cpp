// The colours a picker offers, and how it draws an item: swatch, name and the selection's colours.

#include "addin/options/CColourPickerCB.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "standin/Drawing.h"
#include "standin/UserActions.h"
#include "support/FreshSimHome.h"

namespace {

using standin::DrawnShape;

// The static table has 255 entries. The first seven carry colour names and the rest are named by
// their 1-based position, so position 7 is "8" and position 254 is "255".
TEST(ColourTablesTest, TheStaticTableNamesItsFirstSevenColoursAndNumbersTheRest) {
  const std::vector<ColourEntry>& table = ColourIndexTable();
  ASSERT_EQ(table.size(), 255u);
  const struct {
    std::size_t position;
    const wchar_t* name;
    COLORREF colour;
  } cases[] = {{0, L"Red", RGB(255, 0, 0)},   {1, L"Yellow", RGB(255, 255, 0)},
               {4, L"Blue", RGB(0, 0, 255)},  {6, L"White", RGB(255, 255, 255)},
               {7, L"8", RGB(128, 128, 128)}, {16, L"17", 0x26264C},
               {128, L"129", 0x212613},       {254, L"255", 0xFCFCFC}};
  for (const auto& c : cases) {
    EXPECT_EQ(table[c.position].name, c.name) << c.position;
    EXPECT_EQ(table[c.position].colour, c.colour) << c.position;
  }
}

TEST(ColourTablesTest, TheDefaultDesignColoursAreThoseOfTheSharedColourTable) {
  // Only lines starting with a digit are data rows, so a header line is skipped.
  std::ifstream file(std::filesystem::path(TESSARINE_SOURCE_DIR) / "data" / "dgn-default-colors.csv");
  ASSERT_TRUE(file);
  std::string line;
  std::size_t rows = 0;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] < '0' || line[0] > '9') continue;
    std::istringstream fields(line);
    unsigned index = 0, red = 0, green = 0, blue = 0;
    char comma = 0;
    // Each row is index, red, green, blue, and the char reads consume the commas.
    fields >> index >> comma >> red >> comma >> green >> comma >> blue;
    ASSERT_LT(index, 256u);
    EXPECT_EQ(DefaultDesignColours[index], RGB(red, green, blue)) << index;
    ++rows;
  }
  EXPECT_EQ(rows, 256u);
}

TEST(ColourTablesTest, DrawingColoursAreNamedByTheirNumbersAndKeepTheirLowBits) {
  // Three colours still give 256 entries. The listed ones are named by position and keep only
  // their low 24 bits, so 0x1FF0000 becomes 0xFF0000.
  const std::vector<ColourEntry> entries = NumberedColours({16777215, 0x1FF0000, 255});
  ASSERT_EQ(entries.size(), 256u);
  EXPECT_EQ(entries[0].name, L"0");
  EXPECT_EQ(entries[0].colour, 0xFFFFFFu);
  EXPECT_EQ(entries[1].colour, 0xFF0000u);
  EXPECT_EQ(entries[2].name, L"2");
  // Beyond a short list the entries stay black and unnamed.
  EXPECT_EQ(entries[3].name, L"");
  EXPECT_EQ(entries[255].colour, 0u);
}

class ColourPickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The parent gets the font as well, so the owner-drawn items take their 13-pixel height from
    // MS Shell Dlg 8.
    ASSERT_TRUE(m_parent.Create(nullptr, L"Border", WS_POPUP, RECT{0, 0, 300, 200}, nullptr, 0));
    ASSERT_TRUE(m_font.CreatePointFont(80, L"MS Shell Dlg"));
    m_parent.SetFont(&m_font);
    HWND combo = CreateWindowExW(
        0, L"ComboBox", L"", WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 0, 0, 120,
        150, m_parent.m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(260)), nullptr, nullptr);
    // Once subclassed, the picker has filled itself from the static table, as the next test shows.
    ASSERT_TRUE(m_picker.SubclassWindow(combo));
    m_picker.SetFont(&m_font);
  }
  // The shapes drawn for one item.
  std::vector<DrawnShape> ShapesOfItem(const standin::Drawing& drawing, LONG top, LONG bottom) const {
    // An item's shapes are those whose top lies in [top, bottom), which separates the 13-pixel
    // rows 0 to 13 and 13 to 26.
    std::vector<DrawnShape> shapes;
    for (const DrawnShape& shape : drawing.shapes)
      if (shape.rect.top >= top && shape.rect.top < bottom) shapes.push_back(shape);
    return shapes;
  }

  CWnd m_parent;
  CFont m_font;
  CColourPickerCB m_picker;
};

TEST_F(ColourPickerTest, AttachedToItsDialogItemItOffersTheStaticTable) {
  ASSERT_EQ(m_picker.GetCount(), 255);
  // The first item is selected as soon as the picker is attached.
  EXPECT_EQ(m_picker.GetCurSel(), 0);
  std::wstring name;
  m_picker.GetLBText(254, name);
  EXPECT_EQ(name, L"255");
  EXPECT_EQ(m_picker.GetItemData(0), static_cast<DWORD_PTR>(RGB(255, 0, 0)));
  // The stored value is the position: 255 is none of the static table's.
  EXPECT_EQ(m_picker.SetCurSel(255), CB_ERR);
  EXPECT_EQ(m_picker.GetCurSel(), CB_ERR);
}

TEST_F(ColourPickerTest, EachItemShowsASwatchOfItsColourBesideItsName) {
  m_picker.FillFromArray(NumberedColours({RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 128, 0)}), 3);
  m_picker.SetCurSel(1);
  m_picker.SetFocus();
  standin::Drawing drawing;
  // One item is painted per colour filled in.
  ASSERT_EQ(standin::PaintOwnerDrawCombo(m_picker.m_hWnd, &drawing), 3);
  // MS Shell Dlg 8 gives 13-pixel items: the swatch is inset by 2 and as wide as the item is high
  // less 2; the name starts 2 pixels after that.
  const std::vector<DrawnShape> plain = ShapesOfItem(drawing, 0, 13);
  // The unselected item draws a background fill, its name, a swatch fill and the swatch frame, in
  // that order.
  ASSERT_EQ(plain.size(), 4u);
  EXPECT_EQ(plain[0].kind, DrawnShape::Kind::kFill);
  EXPECT_EQ(plain[0].colour, 0xFFFFFFu);  // the window colour
  EXPECT_EQ(plain[1].kind, DrawnShape::Kind::kText);
  EXPECT_EQ(plain[1].text, L"0");
  EXPECT_EQ(plain[1].colour, 0u);  // the window-text colour
  EXPECT_EQ(plain[1].rect.left, 13);
  EXPECT_EQ(plain[1].rect.top, 2);
  EXPECT_FALSE(plain[1].opaque);
  EXPECT_EQ(plain[2].kind, DrawnShape::Kind::kFill);
  EXPECT_EQ(plain[2].colour, 0xFFFFFFu);
  EXPECT_EQ(plain[2].rect.left, 2);
  EXPECT_EQ(plain[2].rect.top, 2);
  EXPECT_EQ(plain[2].rect.right, 11);
  EXPECT_EQ(plain[2].rect.bottom, 11);
  EXPECT_EQ(plain[3].kind, DrawnShape::Kind::kFrame);
  EXPECT_EQ(plain[3].colour, 0u);

  // The selected item: the highlight behind, its name in the inverse of the window-text colour,
  // the focus rectangle, and its swatch still in its own colour.
  const std::vector<DrawnShape> selected = ShapesOfItem(drawing, 13, 26);
  // The selected item has one shape more than a plain item: the focus rectangle drawn after the
  // highlight.
  ASSERT_EQ(selected.size(), 5u);
  EXPECT_EQ(selected[0].colour, RGB(0, 120, 215));
  EXPECT_EQ(selected[1].kind, DrawnShape::Kind::kFocusRect);
  EXPECT_EQ(selected[2].text, L"1");
  EXPECT_EQ(selected[2].colour, 0xFFFFFFu);
  EXPECT_EQ(selected[3].colour, RGB(255, 0, 0));

  // Writes the drawing as SVG under the simulated home so it can be inspected; nothing is checked
  // against it.
  std::ofstream(tessarine::test::SimHome() / "colour-picker.svg") << standin::DrawingToSvg(drawing);
}

TEST_F(ColourPickerTest, ADisabledItemIsDrawnInTheInactiveCaptionTextColour) {
  m_picker.FillFromArray(NumberedColours({RGB(255, 0, 0)}), 1);
  m_picker.EnableWindow(FALSE);
  standin::Drawing drawing;
  standin::PaintOwnerDrawCombo(m_picker.m_hWnd, &drawing);
  // The disabled item draws the same four shapes, but both the name and the swatch fill take the
  // inactive caption text colour, so the swatch no longer shows its own red.
  ASSERT_EQ(drawing.shapes.size(), 4u);
  EXPECT_EQ(drawing.shapes[1].colour, GetSysColor(COLOR_INACTIVECAPTIONTEXT));
  EXPECT_EQ(drawing.shapes[2].colour, GetSysColor(COLOR_INACTIVECAPTIONTEXT));
}

}  // namespace

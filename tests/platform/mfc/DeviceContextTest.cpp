// Device contexts that record what is drawn, owner-drawn combos painted into them, and the picture
// of a drawing.

#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>

#include "standin/Drawing.h"
#include "standin/UserActions.h"

namespace {

using standin::DrawnShape;

TEST(DeviceContextTest, RecordsFillsFramesFocusAndTextInOrder) {
  // A 100 by 20 drawing with no shapes yet; RecordingDC appends a shape to it for each call drawn
  // through its handle.
  standin::Drawing drawing{100, 20, {}};
  standin::RecordingDC recording(drawing);
  CDC* dc = CDC::FromHandle(recording.Handle());
  ASSERT_NE(dc, nullptr);
  CBrush blue(RGB(0, 0, 255));
  const RECT item{0, 0, 100, 20};
  dc->FillRect(&item, &blue);
  dc->FrameRect(&item, CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
  dc->FillRect(&item, CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))));
  dc->DrawFocusRect(&item);
  EXPECT_EQ(dc->SetTextColor(RGB(1, 2, 3)), 0u);
  // Each setter returns the previous value: black text and an opaque background.
  EXPECT_EQ(dc->SetBkMode(TRANSPARENT), OPAQUE);
  EXPECT_TRUE(dc->TextOut(5, 2, L"Red"));

  ASSERT_EQ(drawing.shapes.size(), 4u);  // the null brush fills nothing
  EXPECT_EQ(drawing.shapes[0].kind, DrawnShape::Kind::kFill);
  // COLORREF stores blue in its high byte, so RGB(0, 0, 255) reads 0xFF0000.
  EXPECT_EQ(drawing.shapes[0].colour, 0xFF0000u);
  EXPECT_EQ(drawing.shapes[1].kind, DrawnShape::Kind::kFrame);
  EXPECT_EQ(drawing.shapes[1].colour, 0u);
  EXPECT_EQ(drawing.shapes[2].kind, DrawnShape::Kind::kFocusRect);
  const DrawnShape& text = drawing.shapes[3];
  EXPECT_EQ(text.text, L"Red");
  EXPECT_EQ(text.colour, 0x030201u);
  EXPECT_FALSE(text.opaque);
  EXPECT_EQ(text.rect.left, 5);
  EXPECT_EQ(text.rect.top, 2);
  // With no font selected, text is recorded in the System face.
  EXPECT_EQ(text.fontFace, L"System");
}

TEST(DeviceContextTest, TextIsMeasuredInTheSelectedFont) {
  standin::Drawing drawing;
  standin::RecordingDC recording(drawing);
  CDC* dc = CDC::FromHandle(recording.Handle());
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(120, L"Arial"));  // 12 points: a 16-pixel em
  dc->SelectObject(&font);
  TEXTMETRICW metrics{};
  ASSERT_TRUE(dc->GetTextMetrics(&metrics));
  // The expected average width is half the 16-pixel em. Every character of "Level 1" is measured
  // at that width, 7 × 8 = 56.
  EXPECT_EQ(metrics.tmAveCharWidth, 8);
  EXPECT_EQ(metrics.tmHeight, 19);
  const SIZE extent = dc->GetTextExtent(L"Level 1");
  EXPECT_EQ(extent.cx, 7 * 8);
  EXPECT_EQ(extent.cy, 19);
  dc->TextOut(0, 0, L"x");
  EXPECT_EQ(drawing.shapes.back().fontFace, L"Arial");
  EXPECT_EQ(drawing.shapes.back().fontPointHeight, 120);
  EXPECT_EQ(CDC::FromHandle(reinterpret_cast<HDC>(0x1)), nullptr);
}

TEST(DeviceContextTest, AWindowsContextMeasuresInTheSystemFontUntilTheWindowsFontIsSelected) {
  CWnd parent;
  ASSERT_TRUE(parent.Create(nullptr, L"Parent", WS_POPUP, RECT{0, 0, 300, 200}, nullptr, 0));
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(60, L"Tahoma"));  // an 8-pixel em
  parent.SetFont(&font);
  CDC* dc = parent.GetDC();
  ASSERT_NE(dc, nullptr);
  // A window's DC starts in the system font, whose 7-pixel average width gives 21 for "abc", and
  // it does not pick up the font set with SetFont.
  EXPECT_EQ(dc->GetTextExtent(L"abc").cx, 3 * 7);  // the 10-point system font's 13-pixel em
  CFont* previous = dc->SelectObject(parent.GetFont());
  // Once the window's 6-point Tahoma is selected, the 8-pixel em gives 4 pixels a character, or 12
  // for "abc".
  EXPECT_EQ(dc->GetTextExtent(L"abc").cx, 12);
  // The earlier font is restored before the DC is released.
  dc->SelectObject(previous);
  EXPECT_EQ(parent.ReleaseDC(dc), 1);
}

TEST(DeviceContextTest, SvgShowsFillsFramesAndEscapedText) {
  standin::Drawing drawing{40, 10, {}};
  DrawnShape fill;
  fill.kind = DrawnShape::Kind::kFill;
  fill.rect = RECT{0, 0, 40, 10};
  fill.colour = RGB(0, 120, 215);
  DrawnShape text;
  text.kind = DrawnShape::Kind::kText;
  text.rect = RECT{2, 1, 20, 9};
  text.colour = RGB(255, 255, 255);
  text.text = L"A<B";
  text.fontFace = L"Tahoma";
  text.fontPointHeight = 60;
  drawing.shapes = {fill, text};
  const std::string svg = standin::DrawingToSvg(drawing);
  // RGB(0, 120, 215) becomes "#0078d7", with the red, green and blue bytes written in that order
  // as hex.
  EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"10\""),
            std::string::npos);
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"0\" width=\"40\" height=\"10\" fill=\"#0078d7\"/>"),
            std::string::npos);
  // The "<" in the text is escaped as "&lt;", and xml:space keeps its spaces.
  EXPECT_NE(svg.find("fill=\"#ffffff\" xml:space=\"preserve\">A&lt;B</text>"), std::string::npos);
  EXPECT_NE(svg.find("font-family=\"Tahoma, sans-serif\""), std::string::npos);
}

class CTracingCombo : public CComboBox {
 public:
  std::vector<UINT> m_states;
  std::vector<bool> m_hadContext;
  void DrawItem(LPDRAWITEMSTRUCT draw) override {
    m_states.push_back(draw->itemState);
    CDC* dc = CDC::FromHandle(draw->hDC);
    m_hadContext.push_back(dc != nullptr);
    // DrawItem fills only when the handle maps to a CDC, so a paint without a drawing still
    // records each item's state.
    if (dc != nullptr) dc->FillSolidRect(&draw->rcItem, static_cast<COLORREF>(draw->itemData));
  }
};

TEST(DeviceContextTest, AnOwnerDrawnComboIsPaintedIntoTheDrawingAtItsFontsHeight) {
  CWnd parent;
  ASSERT_TRUE(parent.Create(nullptr, L"Parent", WS_POPUP, RECT{0, 0, 300, 200}, nullptr, 0));
  CTracingCombo combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, RECT{0, 0, 80, 20}, &parent, 7));
  for (COLORREF colour : {RGB(255, 0, 0), RGB(0, 255, 0)}) combo.SetItemData(combo.AddString(L""), colour);
  combo.SetCurSel(1);
  // The focus is what adds ODS_FOCUS to the selected item's state.
  combo.SetFocus();
  standin::Drawing drawing;
  ASSERT_EQ(standin::PaintOwnerDrawCombo(combo.m_hWnd, &drawing), 2);
  EXPECT_EQ(combo.m_hadContext, (std::vector<bool>{true, true}));
  EXPECT_EQ(combo.m_states, (std::vector<UINT>{0u, static_cast<UINT>(ODS_SELECTED | ODS_FOCUS)}));
  // Without a font the system font's 10 points give 16-pixel items.
  EXPECT_EQ(drawing.width, 80);
  // Two 16-pixel items give a height of 32, and the width follows the combo's 80.
  EXPECT_EQ(drawing.height, 32);
  ASSERT_EQ(drawing.shapes.size(), 2u);
  EXPECT_EQ(drawing.shapes[1].rect.top, 16);
  EXPECT_EQ(drawing.shapes[1].colour, 0x00FF00u);

  combo.m_states.clear();
  combo.EnableWindow(FALSE);
  standin::PaintOwnerDrawCombo(combo.m_hWnd);
  // A disabled combo draws its items with ODS_DISABLED.
  EXPECT_EQ(combo.m_states[0] & ODS_DISABLED, static_cast<UINT>(ODS_DISABLED));
}

TEST(DeviceContextTest, SortedCombosPlaceAddedTextsInOrderAndKeepTheirDroppedWidth) {
  CWnd parent;
  ASSERT_TRUE(parent.Create(nullptr, L"Parent", WS_POPUP, RECT{0, 0, 300, 200}, nullptr, 0));
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWN | CBS_SORT, RECT{0, 0, 80, 20}, &parent, 8));
  for (const wchar_t* name : {L"Text", L"default", L"Borders", L"Zeta"}) combo.AddString(name);
  std::vector<std::wstring> names(4);
  for (int index = 0; index < 4; ++index) combo.GetLBText(index, names[static_cast<std::size_t>(index)]);
  // CBS_SORT orders added texts without regard to case, so "default" falls between "Borders" and
  // "Text".
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Borders", L"default", L"Text", L"Zeta"}));
  EXPECT_EQ(combo.InsertString(0, L"Zz"), 0);  // InsertString does not sort

  EXPECT_EQ(combo.GetDroppedWidth(), 80);
  EXPECT_EQ(combo.SetDroppedWidth(150), 150);
  // Asking for a width below the combo's own width leaves 80.
  EXPECT_EQ(combo.SetDroppedWidth(10), 80);  // never narrower than the combo
}

}  // namespace

/*
 * Edits the table that maps Excel point sizes to text height and width, kept as one "FontSizes"
 * string under the mode's page key. LoadFontSizes parses that string into rows at start, and OnAdd
 * and OnRemove change the rows. OnOK joins the rows back into one string and writes it before the
 * dialog closes.
 */
#include "addin/options/CFontSizesDialog.h"

#include <cwchar>
#include <cwctype>

#include "addin/options/OptionKeys.h"
#include "common/SizeListText.h"
#include "common/CRegistry.h"
#include "common/NoCase.h"
#include "resources/addin/OptionsResource.h"

namespace {

constexpr wchar_t kTitle[] = L"Tessarine";

// Decimal digits with at most one point, worth at least one point.
bool IsFontSize(const std::wstring& text) {
  if (text.empty()) return false;
  int points = 0;
  for (wchar_t c : text) {
    if (c == L'.') {
      if (++points > 1) return false;
    } else if (c < L'0' || c > L'9') {
      return false;
    }
  }
  // The text has passed the digit check, so wcstod reads all of it; "." alone reads 0 and "0.5"
  // reads 0.5, and both are refused.
  return std::wcstod(text.c_str(), nullptr) >= 1.0;
}

void SetRow(CEditableListCtrl& list, int item, const FontSizeEntry& entry) {
  list.SetItemText(item, 1, entry.height.c_str());
  list.SetItemText(item, 2, entry.width.c_str());
}

}  // namespace

BEGIN_MESSAGE_MAP(CFontSizesDialog, CDialog)
ON_BN_CLICKED(IDC_ADD_FONT_SIZE, &CFontSizesDialog::OnAdd)
ON_BN_CLICKED(IDC_REMOVE_FONT_SIZE, &CFontSizesDialog::OnRemove)
END_MESSAGE_MAP()

CFontSizesDialog::CFontSizesDialog(int mode, CWnd* pParent)
    : CDialog(IDD_FONT_SIZES, pParent), m_mode(mode) {}

void CFontSizesDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_FONT_POINTS, m_points);
  DDX_Text(pDX, IDC_TEXT_HEIGHT, m_height);
  DDX_Text(pDX, IDC_TEXT_WIDTH, m_width);
  DDX_Control(pDX, IDC_FONT_SIZE_LIST, m_list);
}

BOOL CFontSizesDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  m_list.InsertColumn(0, L"Excel Points", LVCFMT_CENTER, 80);
  m_list.InsertColumn(1, L"Height", LVCFMT_CENTER, 80);
  m_list.InsertColumn(2, L"Width", LVCFMT_CENTER, 80);
  m_list.m_nFirstEditableColumn = 1;
  LoadFontSizes();
  // The sizes Excel offers: by 1 up to 12, by 2 up to 28, then 36, 48 and 72.
  for (int size = 8; size <= 72;) {
    m_points.AddString(std::to_wstring(size).c_str());
    // The step changes at 12, 28, 36 and 48: 28 plus 8 gives 36, 36 plus 12 gives 48, 48 plus 24
    // gives 72, and the next value, 96, ends the loop.
    size += size < 12 ? 1 : size < 28 ? 2 : size < 36 ? 8 : size < 48 ? 12 : 24;
  }
  return TRUE;
}

void CFontSizesDialog::LoadFontSizes() {
  m_list.DeleteAllItems();
  for (const std::wstring& piece : SplitSizeList(CRegistry::ReadString(PageKey(m_mode), L"FontSizes", L""))) {
    const std::optional<FontSizeEntry> entry = ParseFontSizeEntry(piece);
    // Pieces the parser does not accept are skipped; the rest become rows in the order they were
    // stored.
    if (!entry) continue;
    SetRow(m_list, m_list.InsertItem(m_list.GetItemCount(), entry->points.c_str()), *entry);
  }
}

void CFontSizesDialog::SaveFontSizes() {
  std::vector<std::wstring> entries;
  for (int item = 0; item < m_list.GetItemCount(); ++item)
    entries.push_back(FormatFontSizeEntry(
        {m_list.GetItemText(item, 0), m_list.GetItemText(item, 1), m_list.GetItemText(item, 2)}));
  CRegistry::WriteString(PageKey(m_mode), L"FontSizes", JoinSizeList(entries));
}

void CFontSizesDialog::OnAdd() {
  // UpdateData(TRUE) pulls the height and width boxes into m_height and m_width; the point size is
  // read straight from the combo's edit text.
  if (!UpdateData(TRUE)) return;
  FontSizeEntry entry;
  m_points.GetWindowText(entry.points);
  entry.height = m_height;
  entry.width = m_width;
  if (!IsFontSize(entry.points)) {
    MessageBox(L"Invalid font size.", kTitle, MB_ICONINFORMATION);
    return;
  }
  // A height is required, and neither box may hold '*'; a width may be left empty.
  if (entry.height.empty() || entry.height.find(L'*') != std::wstring::npos ||
      entry.width.find(L'*') != std::wstring::npos) {
    MessageBox(L"Invalid text height.", kTitle, MB_ICONINFORMATION);
    return;
  }
  for (int item = 0; item < m_list.GetItemCount(); ++item) {
    // Sizes are matched as text, ignoring case, so 12 and 12.0 count as different entries. On a
    // match the user may choose to replace the row, and either way nothing is inserted.
    if (!EqualsNoCase(m_list.GetItemText(item, 0), entry.points)) continue;
    if (MessageBox(L"There is already a same point size. Do you want to replace it?", kTitle,
                   MB_YESNO | MB_ICONINFORMATION) == IDYES)
      SetRow(m_list, item, entry);
    return;
  }
  const double points = std::wcstod(entry.points.c_str(), nullptr);
  // The new row goes after every row whose size is not larger, within 0.000001: adding 12 to a
  // list of 8, 10 and 14 gives place 2.
  int place = 0;
  while (place < m_list.GetItemCount() &&
         std::wcstod(m_list.GetItemText(place, 0).c_str(), nullptr) - points <= 0.000001)
    ++place;
  SetRow(m_list, m_list.InsertItem(place, entry.points.c_str()), entry);
}

void CFontSizesDialog::OnRemove() {
  if (MessageBox(L"Are you sure you want to remove this point size?", kTitle,
                 MB_YESNO | MB_ICONINFORMATION) != IDYES)
    return;
  // Walking backwards means deleting a row leaves the indices of the rows still to be checked
  // unchanged.
  for (int item = m_list.GetItemCount() - 1; item >= 0; --item)
    if (m_list.GetItemState(item, LVIS_SELECTED) != 0) m_list.DeleteItem(item);
}

void CFontSizesDialog::OnOK() {
  SaveFontSizes();
  CDialog::OnOK();
}

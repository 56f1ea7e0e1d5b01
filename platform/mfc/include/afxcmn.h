#pragma once
// Common controls: the report-view list control, the spin button and the progress bar.

#include <afxwin.h>

#define LVS_REPORT 0x0001
#define LVS_SINGLESEL 0x0004
#define LVS_SHOWSELALWAYS 0x0008
#define LVS_EX_GRIDLINES 0x00000001
#define LVS_EX_FULLROWSELECT 0x00000020
#define LVS_EX_INFOTIP 0x00000400
#define LVS_EX_LABELTIP 0x00004000
#define LVCFMT_LEFT 0x0000
#define LVCFMT_RIGHT 0x0001
#define LVCFMT_CENTER 0x0002
#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002
#define LVNI_ALL 0x0000
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002
#define LVIR_BOUNDS 0
#define LVIR_ICON 1
#define LVIR_LABEL 2
#define LVHT_NOWHERE 0x0001
#define LVHT_ONITEMICON 0x0002
#define LVHT_ONITEMLABEL 0x0004
#define LVHT_ONITEM 0x000E
#define LVHT_BELOW 0x0010
#define LVN_FIRST (0U - 100U)
#define LVN_ITEMCHANGED (LVN_FIRST - 1)
#define LVN_DELETEITEM (LVN_FIRST - 3)
#define LVN_BEGINLABELEDITW (LVN_FIRST - 75)
#define LVN_ENDLABELEDITW (LVN_FIRST - 76)
#define LVN_KEYDOWN (LVN_FIRST - 55)
#define NM_FIRST 0U
#define NM_CLICK (NM_FIRST - 2)
#define NM_DBLCLK (NM_FIRST - 3)
#define NM_RCLICK (NM_FIRST - 5)
#define UDN_FIRST (0U - 721U)
#define UDN_DELTAPOS (UDN_FIRST - 1)

struct LVHITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
  int iSubItem;
  int iGroup;
};
typedef LVHITTESTINFO* LPLVHITTESTINFO;

// NM_CLICK, NM_DBLCLK and NM_RCLICK from a list control.
struct NMITEMACTIVATE {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
  UINT uKeyFlags;
};
typedef NMITEMACTIVATE* LPNMITEMACTIVATE;

// LVN_ITEMCHANGED and LVN_DELETEITEM.
struct NMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
};
typedef NMLISTVIEW* LPNMLISTVIEW;
#define LVIF_STATE 0x0008

struct NMUPDOWN {
  NMHDR hdr;
  int iPos;
  int iDelta;
};
typedef NMUPDOWN* LPNMUPDOWN;

// A report-view list: columns, and rows of texts (item text and sub-items) with a data value and
// a state each. Geometry is fixed so that cells have rectangles for in-place editing: a header
// of kHeaderHeight, rows of kRowHeight, columns as wide as set, all scrolled by the top row.
class CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)

 public:
  static constexpr int kHeaderHeight = 20;
  static constexpr int kRowHeight = 17;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  DWORD SetExtendedStyle(DWORD dwNewStyle);
  DWORD GetExtendedStyle() const;

  int InsertColumn(int nCol, LPCWSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                   int nSubItem = -1);
  BOOL DeleteColumn(int nCol);
  int GetColumnCount() const;
  int GetColumnWidth(int nCol) const;
  BOOL SetColumnWidth(int nCol, int cx);

  int InsertItem(int nItem, LPCWSTR lpszItem);
  BOOL DeleteItem(int nItem);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  BOOL SetItemText(int nItem, int nSubItem, LPCWSTR lpszText);
  std::wstring GetItemText(int nItem, int nSubItem) const;
  BOOL SetItemData(int nItem, DWORD_PTR dwData);
  DWORD_PTR GetItemData(int nItem) const;
  BOOL SetItemState(int nItem, UINT nState, UINT nMask);
  UINT GetItemState(int nItem, UINT nMask) const;
  UINT GetSelectedCount() const;
  // The next item after nItem (-1: from the top) with the flags' state; -1 when none.
  int GetNextItem(int nItem, int nFlags) const;

  BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
  BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, RECT& ref) const;
  // Which cell the point is on; the item, or -1 (flags LVHT_NOWHERE or LVHT_BELOW).
  int SubItemHitTest(LPLVHITTESTINFO pInfo) const;
  // Scrolls so the item is in view; the top row is then within reach of it.
  BOOL EnsureVisible(int nItem, BOOL bPartialOK);
  int GetTopIndex() const;
  int GetCountPerPage() const;
};

class CSpinButtonCtrl : public CWnd {
  DECLARE_DYNAMIC(CSpinButtonCtrl)

 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  void SetRange32(int nLower, int nUpper);
  void SetRange(short nLower, short nUpper) { SetRange32(nLower, nUpper); }
  void GetRange32(int& nLower, int& nUpper) const;
  // Sets the position, kept within the range, and shows it in the buddy; the previous one.
  int SetPos32(int nPos);
  int GetPos32(BOOL* lpbError = nullptr) const;
  int SetPos(int nPos) { return SetPos32(nPos); }
  int GetPos() const { return GetPos32(); }
  CWnd* SetBuddy(CWnd* pWndBuddy);
  CWnd* GetBuddy() const;
};

// A progress bar: a range, a position kept within it, and a step by which StepIt advances
// (wrapping to the range's start past its end, as the control does).
class CProgressCtrl : public CWnd {
  DECLARE_DYNAMIC(CProgressCtrl)

 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  void SetRange32(int nLower, int nUpper);
  void SetRange(short nLower, short nUpper) { SetRange32(nLower, nUpper); }
  void GetRange(int& nLower, int& nUpper) const;
  // The previous position.
  int SetPos(int nPos);
  int GetPos() const;
  // The previous step.
  int SetStep(int nStep);
  // The previous position.
  int StepIt();
};

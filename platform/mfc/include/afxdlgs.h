#pragma once
// Common dialogs and property sheets.

#include <afxwin.h>

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define ID_APPLY_NOW 0x3021

// The open or save dialog. The filter is the library's form: pairs of description and patterns
// separated by "|", ending with "||". The user driver answers with the path chosen; a name
// without an extension gets the default extension.
class CFileDialog : public CDialog {
  DECLARE_DYNAMIC(CFileDialog)

 public:
  CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt = nullptr, LPCWSTR lpszFileName = nullptr,
              DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR lpszFilter = nullptr,
              CWnd* pParentWnd = nullptr);

  INT_PTR DoModal() override;

  std::wstring GetPathName() const { return m_strPathName; }
  std::wstring GetFileName() const;
  std::wstring GetFileExt() const;
  std::wstring GetFileTitle() const;
  std::wstring GetFolderPath() const;

  // The filter's (description, patterns) pairs.
  const std::vector<std::pair<std::wstring, std::wstring>>& GetFilters() const { return m_filters; }

  // The dialog's title (empty: "Open" or "Save As"), starting folder and flags.
  std::wstring m_strTitle;
  std::wstring m_strInitialDir;
  DWORD m_dwFlags;

 protected:
  BOOL m_bOpenFileDialog;
  std::wstring m_strDefExt;
  std::wstring m_strFileName;
  std::wstring m_strPathName;
  std::vector<std::pair<std::wstring, std::wstring>> m_filters;
};

// Picks a folder: the driver answers with the folder's path.
class CFolderPickerDialog : public CFileDialog {
  DECLARE_DYNAMIC(CFolderPickerDialog)

 public:
  explicit CFolderPickerDialog(LPCWSTR lpszFolder = nullptr, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
  INT_PTR DoModal() override;
};

class CPropertySheet;

// A page of a property sheet: a child dialog made when first shown.
class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)

 public:
  explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);

  // The page's tab text: the template's caption unless set.
  std::wstring GetCaption() const;
  void SetCaption(const std::wstring& caption) { m_strCaption = caption; }

  // Marks the page changed (enables the sheet's Apply).
  void SetModified(BOOL bChanged = TRUE) { m_bModified = bChanged != FALSE; }
  BOOL IsModified() const { return m_bModified ? TRUE : FALSE; }

  // Called when the page becomes the active one (its window made and its members put into its
  // controls the first time). FALSE keeps the previous page.
  virtual BOOL OnSetActive();
  // Called when the page stops being active; the default takes the controls' values. FALSE
  // (a refused value) keeps the page active.
  virtual BOOL OnKillActive();
  // OK or Apply pressed: the default calls OnOK and clears the modified mark.
  virtual BOOL OnApply();
  virtual void OnReset();
  void OnOK() override;
  void OnCancel() override;

  CPropertySheet* GetParentSheet() const { return m_pSheet; }

 private:
  friend class CPropertySheet;
  CPropertySheet* m_pSheet = nullptr;
  std::wstring m_strCaption;
  bool m_bModified = false;
};

// A sheet of pages with OK, Cancel and Apply. The pages are added in order; only pages that
// were shown have windows, and only those take part in OK and Cancel.
class CPropertySheet : public CWnd {
  DECLARE_DYNAMIC(CPropertySheet)

 public:
  explicit CPropertySheet(LPCWSTR pszCaption = nullptr, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

  void AddPage(CPropertyPage* pPage);
  void RemovePage(int nPage);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CPropertyPage* GetPage(int nPage) const;
  CPropertyPage* GetActivePage() const;
  // The active page; before the sheet is shown, the page it will show first.
  int GetActiveIndex() const { return m_hWnd != nullptr ? m_nActive : static_cast<int>(m_nSelectPage); }
  int GetPageIndex(CPropertyPage* pPage) const;
  // Makes the page active (creating its window the first time); FALSE when the active page
  // refuses to be left or the new one refuses to become active.
  BOOL SetActivePage(int nPage);
  BOOL SetActivePage(CPropertyPage* pPage);
  void SetTitle(LPCWSTR lpszText);
  std::wstring GetTitle() const { return m_strCaption; }

  // Makes the sheet and the first page, then asks the user driver how it ends (OK, Cancel,
  // Apply, or any control id, which is pressed). IDOK or IDCANCEL; -1 when a page has no
  // template.
  virtual INT_PTR DoModal();
  void EndDialog(int nEndID);
  // Applies all shown pages (OK and Apply); FALSE when a page refused, which is then active.
  BOOL PressApply();

 protected:
  virtual BOOL OnInitDialog();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // The sheet's window with its OK, Cancel and Apply buttons, and the first page shown.
  BOOL CreateSheetWindow();
  void PressCancel();
  std::vector<CPropertyPage*> m_pages;
  std::wstring m_strCaption;
  CWnd* m_pParentWnd;
  int m_nActive = -1;
  UINT m_nSelectPage;
  bool m_bEnded = false;
  int m_nResult = IDCANCEL;
};

#pragma once
// The options property sheet: the Border, Text, Scale, Object & Font and Other pages, the
// drawing's levels and colours for their lists, the Template button that loads and saves option
// files, the option template that loads by itself, and help. OK and Apply write nothing until
// every page has accepted its values.

#include <afxdlgs.h>

#include <optional>
#include <string>
#include <vector>

#include "addin/options/CLevelColourPage.h"
#include "addin/options/CObjectPage.h"
#include "addin/options/COtherPage.h"
#include "addin/options/CScalePage.h"
#include "common/DrawingInfo.h"

class COptionsSheet : public CPropertySheet {
 public:
  // Reads the drawing's levels and colours when a session has published them.
  COptionsSheet(LPCWSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

  CBorderOptPage m_borderPage;
  CTextOptPage m_textPage;
  CScalePage m_scalePage;
  CObjectPage m_objectPage;
  COtherPage m_otherPage;
  CButton m_templateButton;
  // The function state the sheet is opened in: 0 create, 1 edit, 2 update.
  int m_mode = 0;

  const std::vector<std::wstring>& DrawingLevels() const { return m_drawingInfo.levels; }
  const std::vector<std::uint32_t>& DrawingColours() const { return m_drawingInfo.colors; }

  // Loads an option file into the pages; with a template-check value, the Other page's template
  // box takes it. FALSE, after telling the user, when the file cannot be read or is no option file.
  BOOL LoadOptionsFile(const std::wstring& path, std::optional<int> templateCheck = std::nullopt);
  // Fills a record from every page and only then writes the file; FALSE when a page refuses a
  // value (the file is then untouched) or the file cannot be written.
  BOOL SaveOptionsFile(const std::wstring& path);
  // The option record's values shown by every page, in page order.
  void ShowOptions(CTableOptions& options);
  // Every page's values into the record; FALSE at the first page that refuses, which is shown.
  BOOL CollectOptions(CTableOptions& options);
  // While creating with "AutoLoadOptTemplate" set, loads the template "TessarineOptFile" names.
  void AutoLoadTemplate();
  // Every page shows the registry's values again.
  void ReloadPages();

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnHelp();
  afx_msg void OnLoadFromFile();
  afx_msg void OnSaveToFile();
  afx_msg void OnTemplate();
  DECLARE_MESSAGE_MAP()

 private:
  std::vector<COptionsPage*> Pages();
  // Makes sure every page has its window and values, then returns to the page shown.
  void VisitEveryPage();
  // Each page checks its values; the first to refuse is shown and FALSE returned.
  BOOL CheckEveryPage();
  bool LoadedFromProjectWise();

  // Empty lists without the drawing-info mapping.
  DrawingInfo m_drawingInfo;
};

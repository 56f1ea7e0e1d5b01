#pragma once
// The hidden session window: the add-in delivers a worksheet range here, record by record, and
// the window builds the target table from it. Its handlers never call Excel; whatever needs Excel
// or the drawing is posted to the window itself and runs once the add-in's call has returned.

#include <afxdisp.h>
#include <afxwin.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "app/model/table/Tessarine.h"
#include "app/model/table/XlsLinkInfo.h"
#include "common/TransferRecords.h"

class TessarinePrimitiveTool;
class TessarineSetup;

class CSignalDlg : public CDialog {
 public:
  // The template of the window; only its caption is read (the add-in finds the window by it).
  static constexpr UINT IDD = 0x7A10;

  CSignalDlg();
  ~CSignalDlg() override;

  // Makes the hidden modeless window, a child of MicroStation's main window.
  BOOL CreateHidden();

  // Ends the window: at once, or, while one of its own handlers runs, as soon as the outermost
  // handler has returned, so a handler never runs on a deleted window. Either way the window is
  // destroyed (OnDestroy runs) and the object deleted. No message is handled after this call.
  void EndSession();

  // While on, the end of an import posts nothing, so several ranges can arrive before the output.
  void SetMultiImport(bool multiImport) { m_multiImport = multiImport; }
  // Posts the output step of the received tables.
  void RequestOutput();

  // Where the received tables end, so that an import that fails can be taken back whole.
  struct ImportMark {
    std::size_t queuedTables = 0;
    std::int32_t importCount = -1;
    CTessarine* targetTable = nullptr;
  };
  ImportMark MarkImports() const { return {m_queuedTables.size(), m_importCount, m_pTargetTable}; }
  // Drops whatever an import began after the mark: its queued tables, or what it put into the
  // first table, and names the target of the mark again.
  void DiscardImportsSince(const ImportMark& mark);
  // True once an import of a create has begun a table that was not taken back.
  bool HasImportedTable() const { return m_importCount >= 0; }

  // Whether every place and size of the record, converted to units of resolution, can be drawn
  // (see IsDrawableLength).
  static bool HasDrawableGeometry(const CellTransferRecord& record);
  static bool HasDrawableGeometry(const ShapeTransferRecord& record);
  // Fills one cell from a cell record.
  void ParseCellRecord(CAutoCell& cell, const CellTransferRecord& record);
  // The drawing object of a shape record, or null for a kind that is not drawn; may add free text
  // cells to the target table. Negates the record's rotation and shrinks an oval's geometry.
  void ParseShapeRecord(std::unique_ptr<CAutoShape>& object, ShapeTransferRecord& record);
  // 1, with the cell filled, when the shape carries text; else 0.
  int ShapeTextToCell(CAutoCell& cell, const ShapeTransferRecord& record);

  std::uint8_t m_endFlags = 0;
  CTessarine* m_pTargetTable = nullptr;
  std::vector<std::unique_ptr<CTessarine>> m_queuedTables;
  std::vector<std::unique_ptr<CTessarine>> m_placedTables;
  CXlsLinkInfo m_link;
  COleDispatchDriver m_excel;
  std::int32_t m_excelVersion = 9;
  TessarinePrimitiveTool* m_pOwnerTool = nullptr;
  CTessarineRow m_rowBuffer;
  std::int32_t m_columnCount = 0;
  std::int32_t m_cellsInRow = 0;
  bool m_importRunning = false;
  bool m_multiImport = false;
  std::int32_t m_importCount = -1;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  afx_msg BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnImportBegin(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnImportEnd(WPARAM wParam, LPARAM lParam);
  // The add-in's word that the running import broke off: nothing of it is kept.
  afx_msg LRESULT OnImportFailed(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOutputToDgn(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnAddinDisconnected(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

 private:
  // The begin of an import rather than of a further area of the running one: the first begin
  // after an end or a failure notice, or a begin that finds the running area short of rows (the
  // add-in sends no end after a failure, so without the notice an import that broke off ends only
  // when the next one begins).
  bool BeginsNewImport() const { return !m_importRunning || m_rowsReceived < m_areaRows; }
  // Takes back what an earlier import of a create left, so the tables placed come from one import.
  void StartCreateImport();
  void ReceiveCellRecord(const CellTransferRecord& record);
  void ReceiveShapeRecord(ShapeTransferRecord& record);
  // The end of a row: a row with cells goes to the target, and the row buffer starts again.
  void CompleteRow(const CellTransferRecord& lastRecord);
  // Ends what owns the session: the owner tool, else the installed edit tool, else the session
  // itself with MicroStation's default command.
  void EndOwner();
  // The output of a create or edit; 1 after an error already shown.
  LRESULT OutputTable();
  LRESULT OutputFirstOfSeveralRanges();
  void ReleaseExcel();
  void DeleteOwnedTables();

  int m_handlerDepth = 0;
  bool m_endPending = false;
  // The rows the running area announced and the rows completed so far.
  std::int32_t m_areaRows = 0;
  std::int32_t m_rowsReceived = 0;
  // Where the tables stood when the running import of a create began.
  ImportMark m_importMark;
};

// The factor from a font size in points to a text height in master units for a setup.
double GetFontScaleFactor(const TessarineSetup& setup);

// The link of a table of a multi-range import: its own workbook, sheet and range, with the
// workbook file's modification time as its save time.
CXlsLinkInfo OwnWorkbookLink(const CTessarine& table);

// A new orphan "Cell_Tessarine" cell in g_cellElement: origin 0, no rotation, 2D, active model.
void CreateTableCell();

// An element handle for an element id of a model; invalid when the model has no such element.
Bentley::DgnPlatform::ElementHandle ElementHandleFromId(std::uint64_t elementId,
                                                        Bentley::DgnPlatform::DgnModelRefP model);

// The ProjectWise document path of the session Excel's active workbook, or empty.
void GetWorkbookPathOnProjectWise(CSignalDlg& window, std::wstring& path);

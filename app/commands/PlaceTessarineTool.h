#pragma once
// The tool of the create command. Installing it starts a session with Excel; once the session
// window has the table drawn into the "Cell_Tessarine" cell, the tool shows the cell at the
// cursor and each data point places one table, the further areas of the selection one after
// another. With the option that splits a table into side-by-side columns, the first two data
// points give the corners of the two columns.

#include <DgnView/DgnTool.h>

#include <memory>

#include "app/link/TessarinePrimitiveTool.h"
#include "app/model/table/Tessarine.h"
#include "app/model/table/XlsLinkInfo.h"

class PlaceTessarineTool : public Bentley::DgnPlatform::DgnPrimitiveTool, public TessarinePrimitiveTool {
 public:
  PlaceTessarineTool(int toolId, int toolPrompt) : DgnPrimitiveTool(toolId, toolPrompt) {}

  // The session window ends the tool this way when the add-in disconnects.
  void EndTool() override { _ExitTool(); }

 protected:
  void _OnPostInstall() override;
  void _ExitTool() override;
  void _OnCleanup() override;
  bool _OnResetButton(Bentley::DgnPlatform::DgnButtonEventCR event) override;
  bool _OnDataButton(Bentley::DgnPlatform::DgnButtonEventCR event) override;
  void _OnRestartTool() override;
  void _OnDynamicFrame(Bentley::DgnPlatform::DgnButtonEventCR event) override;

 protected:
  // Places the prepared cell at the point and attaches the pictures of its table.
  void PlaceCell(const Bentley::DPoint3d& point);
  // Draws the table into a new cell with the link and keeps it with the session window until the
  // session ends: its pictures are attached when the next data point places the cell.
  void PrepareTableCell(std::unique_ptr<CTessarine> table, const CXlsLinkInfo& link);

 private:
  // Takes the data point as a column corner; false when the table is not ready to be placed yet.
  bool TakeColumnCorner(Bentley::DPoint3d& point);
  // Draws the area queued last into a new cell; false when the queue is empty.
  bool PrepareQueuedTable();
  // Ends the session when this tool owns it.
  void EndOwnSession();
};

// Installs a new place tool (the create command's body after its checks).
void InstallPlaceTessarineTool();

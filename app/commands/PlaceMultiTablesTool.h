#pragma once
// The tool of the command that imports several ranges: it asks for the list in the Import
// Multiple Ranges dialog, has the add-in import each listed range in one session, and then places
// the tables one data point after another, in the order of the list, each linked to its own
// workbook. Dynamics, reset and the end of the tool are the place tool's.

#include <vector>

#include "app/commands/PlaceTessarineTool.h"
#include "app/model/table/XlsLinkInfo.h"

class PlaceMultiTablesTool : public PlaceTessarineTool {
 public:
  PlaceMultiTablesTool(int toolId, int toolPrompt) : PlaceTessarineTool(toolId, toolPrompt) {}

 protected:
  void _OnPostInstall() override;
  bool _OnDataButton(Bentley::DgnPlatform::DgnButtonEventCR event) override;
  void _OnRestartTool() override;

 private:
  // Starts the session and imports every row; false when the tool has ended.
  bool ImportRows(std::vector<CXlsLinkInfo>& rows);
  // Draws the table listed next into a new cell; false when none is left.
  bool PrepareNextTable();
};

// Installs a new multi-table tool (the body of the command).
void InstallPlaceMultiTablesTool();

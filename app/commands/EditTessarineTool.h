#pragma once
// The tool of the edit command: the user picks a placed table, Excel opens its workbook with the
// linked range selected, and when the user finishes there the session window redraws the table
// at its old place and ends this tool.

#include <DgnView/DgnElementSetTool.h>

#include "app/link/TessarinePrimitiveTool.h"

class EditTessarineTool : public Bentley::DgnPlatform::DgnElementSetTool, public TessarinePrimitiveTool {
 public:
  EditTessarineTool() : DgnElementSetTool(0, 0) {}

  void EndTool() override { _ExitTool(); }

 protected:
  void _OnPostInstall() override;
  void _ExitTool() override;
  void _OnCleanup() override;
  bool _OnResetButton(Bentley::DgnPlatform::DgnButtonEventCR event) override;
  void _OnRestartTool() override;
  bool _OnPostLocate(Bentley::DgnPlatform::HitPathCP path, Bentley::WStringR cantAcceptReason) override;
  Bentley::StatusInt _OnElementModify(Bentley::DgnPlatform::EditElementHandleR element) override;

 private:
  // Starts the edit session for the picked table; the step reached is kept for the message of an
  // unexpected failure.
  Bentley::StatusInt StartEdit(Bentley::DgnPlatform::EditElementHandleR element, int& step);

  bool m_savedAccuSnap = false;
};

// Installs a new edit tool, which becomes the installed edit tool (g_activeTool).
void InstallEditTessarineTool();

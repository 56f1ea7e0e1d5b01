#pragma once
// The tool of the command that updates picked tables: the user picks tables (Ctrl for more),
// accepts, and every picked table is updated from its workbook in one Excel session.

#include "app/commands/TablePickTool.h"

class UpdateTessarineTool : public TablePickTool {
 public:
  void EndTool() override { _ExitTool(); }

 protected:
  void _ExitTool() override;
  void _OnCleanup() override;
  void _OnRestartTool() override;
  Bentley::StatusInt _OnElementModify(Bentley::DgnPlatform::EditElementHandleR) override {
    return Bentley::ERROR;
  }
  bool _OnModifyComplete(Bentley::DgnPlatform::DgnButtonEventCR event) override;
};

// Installs a new update tool (the command's body after its checks).
void InstallUpdateTessarineTool();

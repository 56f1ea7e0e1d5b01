#pragma once
// The tool of the Manage Link command: the user picks tables (Ctrl for more), accepts, and the
// Link Manager opens on their links. It starts no Excel session.

#include "app/commands/TablePickTool.h"

class ManageLinkTool : public TablePickTool {
 protected:
  void _OnRestartTool() override;
  Bentley::StatusInt _OnElementModify(Bentley::DgnPlatform::EditElementHandleR) override {
    return Bentley::SUCCESS;
  }
  bool _OnModifyComplete(Bentley::DgnPlatform::DgnButtonEventCR event) override;
};

// Installs a new manage link tool (the command's body).
void InstallManageLinkTool();

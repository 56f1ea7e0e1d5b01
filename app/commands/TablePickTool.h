#pragma once
// The behaviour the tools that act on picked tables share: tables are picked one by one, Ctrl
// adds further picks, a data point on nothing asks for the accept, and AccuSnap is off while the
// tool runs.

#include <DgnView/DgnElementSetTool.h>

#include <functional>

#include "app/link/TessarinePrimitiveTool.h"

class TablePickTool : public Bentley::DgnPlatform::DgnElementSetTool, public TessarinePrimitiveTool {
 public:
  TablePickTool() : DgnElementSetTool(0, 0) {}

 protected:
  void _OnPostInstall() override;
  bool _OnPostLocate(Bentley::DgnPlatform::HitPathCP path, Bentley::WStringR cantAcceptReason) override;
  bool _WantAdditionalLocate(Bentley::DgnPlatform::DgnButtonEventCP event) override;
  bool _OnModifierKeyTransition(bool wentDown, int key) override;
  void _SetupAndPromptForNextAction() override;
  bool _OnDataButton(Bentley::DgnPlatform::DgnButtonEventCR event) override;
  bool _OnResetButton(Bentley::DgnPlatform::DgnButtonEventCR event) override;

  void RestoreAccuSnap();
  // The completion both tools share: prints how many tables were picked and, when there are any,
  // runs the tool's action on them, shows a failure it raises, and ends the tool.
  void CompletePicks(const std::function<void(Bentley::DgnPlatform::ElementAgenda&)>& action);

 private:
  bool m_acceptPending = false;
  bool m_savedAccuSnap = false;
};

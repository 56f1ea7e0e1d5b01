/*
 * Installs a fresh tool each time the command runs and installs another on restart. On accept, it
 * gathers the link of each picked table into one link set and shows the Link Manager on it
 * modally.
 */
#include "app/commands/ManageLinkTool.h"

#include "app/commands/CXlsLinkManDlg.h"
#include "app/link/CXlsLinkMan.h"
#include "app/link/LegacyLinkage.h"
#include "app/link/TableCellStore.h"

#include <afxstat_.h>

using namespace Bentley::DgnPlatform;

void InstallManageLinkTool() {
  auto* tool = new ManageLinkTool();
  tool->InstallTool();
}

void ManageLinkTool::_OnRestartTool() {
  InstallManageLinkTool();
}

bool ManageLinkTool::_OnModifyComplete(DgnButtonEventCR /*event*/) {
  // The Link Manager is a dialog of the application's own module.
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CompletePicks([](ElementAgenda& agenda) {
    CXlsLinkMan links;
    for (const EditElementHandle& element : agenda) {
      CXlsLinkInfo link;
      // An element is skipped only when neither reader finds link data; the legacy reader runs
      // only when the current one returns 0.
      if (ReadLinkData(element, &link, 0) == 0 && ReadLegacyLinkData(element, &link, 0) == 0) continue;
      links.AddLink(link, static_cast<std::uint64_t>(element.GetElementId()));
    }
    CXlsLinkManDlg dialog(links);
    dialog.DoModal();
  });
  return true;
}

#include "app/commands/ManageLinkTool.h"

#include "app/commands/CXlsLinkManDlg.h"
#include "app/link/CXlsLinkMan.h"
#include "app/link/ComErrorText.h"
#include "app/link/LegacyLinkage.h"
#include "app/link/TableCellStore.h"
#include "app/session/UserMessages.h"

#include <afxstat_.h>
#include <comdef.h>
#include <Mstn/MdlApi/msoutput.fdf>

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
  ElementAgenda& agenda = GetElementAgenda();
  mdlOutput_printf(MSG_MESSAGE, L"Select %d tables.", static_cast<int>(agenda.GetCount()));
  if (agenda.IsEmpty()) return true;
  try {
    CXlsLinkMan links;
    for (const EditElementHandle& element : agenda) {
      CXlsLinkInfo link;
      if (ReadLinkData(element, &link, 0) == 0 && ReadLegacyLinkData(element, &link, 0) == 0) continue;
      links.AddLink(link, static_cast<std::uint64_t>(element.GetElementId()));
    }
    CXlsLinkManDlg dialog(links);
    dialog.DoModal();
  } catch (CException* e) {
    const std::wstring text = ComErrorText(e);
    e->Delete();
    ShowMicroStationMessageBox(text);
  } catch (const _com_error& e) {
    ShowMicroStationMessageBox(ComErrorText(e));
  } catch (...) {
    ShowMicroStationMessageBox(L"Error raise in Tessarine_Update_Accept");
  }
  _ExitTool();
  return true;
}

// A tiny MicroStation application for the loading tests: it reports through the message center
// what MicroStation and the class library did to it, binds key-ins to handlers, shows a dialog
// of its resource file, runs a tool of its own and registers the system callbacks.

#include <afxwin.h>

#include "DgnView/DgnTool.h"
#include "Mstn/MstnPlatformAPI.h"

using namespace Bentley;
using namespace Bentley::DgnPlatform;
using namespace Bentley::MstnPlatform;

namespace {

constexpr UInt32 kMessages = 0;
constexpr UInt32 kMissingCommandTable = 4;
constexpr UINT kGreetingDialog = 100;

class CTestMdlApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    CWinApp::InitInstance();
    bool ownState = AfxGetApp() == this && AfxGetModuleState() == AfxGetStaticModuleState() &&
                    AfxGetInstanceHandle() != nullptr && m_hInstance == AfxGetInstanceHandle();
    mdlOutput_printf(MSG_MESSAGE, L"InitInstance in its own module state: %ls", ownState ? L"yes" : L"no");
    WChar refuse[8];
    return mdlSystem_getCfgVar(refuse, L"TESTAPP_REFUSE_INIT", 8) == SUCCESS ? FALSE : TRUE;
  }
  int ExitInstance() override {
    mdlOutput_printf(MSG_MESSAGE, L"ExitInstance");
    return 0;
  }
};

CTestMdlApp theApp;

class TestPlaceTool : public DgnPrimitiveTool {
 public:
  TestPlaceTool() : DgnPrimitiveTool(0, 0) {}
  void _OnPostInstall() override { mdlOutput_prompt(L"Enter a point"); }
  void _OnCleanup() override { mdlOutput_printf(MSG_MESSAGE, L"place tool cleaned up"); }
  bool _OnDataButton(DgnButtonEventCR ev) override {
    mdlOutput_printf(MSG_MESSAGE, L"placed at %g %g", ev.GetPoint().x, ev.GetPoint().y);
    _ExitTool();
    return true;
  }
  void _OnRestartTool() override { (new TestPlaceTool)->InstallTool(); }
};

void TestApp_Echo(WCharCP unparsed) {
  mdlOutput_printf(MSG_MESSAGE, L"echo [%ls]", unparsed);
}

void TestApp_Greeting(WCharCP) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CDialog greeting(kGreetingDialog);
  greeting.DoModal();
}

void TestApp_Place(WCharCP) {
  (new TestPlaceTool)->InstallTool();
}

void TestApp_Orphan(WCharCP) {
  mdlOutput_printf(MSG_MESSAGE, L"orphan ran");
}

void OnNewDesignFile(WCharCP fileName, NewDesignFileReason reason) {
  mdlOutput_printf(MSG_MESSAGE, L"new design file %d %ls", static_cast<int>(reason), fileName);
}

bool OnUnload(UnloadProgramReason reason) {
  WChar stay[8];
  bool refuse = mdlSystem_getCfgVar(stay, L"TESTAPP_STAY", 8) == SUCCESS;
  mdlOutput_printf(MSG_MESSAGE, L"unload %d", static_cast<int>(reason));
  return refuse;
}

RscFileHandle g_resources = 0;

// 0x0199... is registered but no key-in names it; the key-in table names 0x0104... with no handler.
MdlCommandNumber g_commandNumbers[] = {
    {TestApp_Echo, 0x0101000000000000ULL},
    {TestApp_Greeting, 0x0102000000000000ULL},
    {TestApp_Place, 0x0103000000000000ULL},
    {TestApp_Orphan, 0x0199000000000000ULL},
    {nullptr, 0},
};

}  // namespace

extern "C" __attribute__((visibility("default"))) void MdlMain(int argc, WCharCP argv[]) {
  mdlOutput_printf(MSG_MESSAGE, L"MdlMain %d %ls", argc, argc > 1 ? argv[1] : L"-");
  mdlResource_openFile(&g_resources, nullptr, RSC_READONLY);
  mdlSystem_registerCommandNumbers(g_commandNumbers);
  if (mdlParse_loadCommandTable(g_resources) == nullptr)
    mdlOutput_rscPrintf(MSG_ERROR, g_resources, kMessages, kMissingCommandTable);
  SystemCallback::SetNewDesignFileFunction(OnNewDesignFile);
  SystemCallback::SetUnloadProgramFunction(OnUnload);
}

// MicroStation's entry into the application: the resource file, the command numbers bound to
// the handlers, the key-in table, and the design-file callback.

#include <Mstn/SystemCallback.h>
#include <Mstn/MdlApi/msoutput.fdf>
#include <Mstn/MdlApi/msparse.fdf>
#include <Mstn/MdlApi/msrsrc.fdf>

#include "app/commands/CommandHandlers.h"
#include "app/commands/FontMapDialogHook.h"
#include "app/commands/NewDesignFile.h"
#include "app/session/UserMessages.h"

namespace {

// The message list and message number printed when the command table fails to load.
constexpr Bentley::UInt32 kMessageListId = 0;
constexpr int kCommandTableNotLoaded = 4;

// Set by mdlResource_openFile in MdlMain, opened read-only.
RscFileHandle g_resourceFile = 0;

// The top byte is always 0x01 and the index fills the next byte, so Command(0x12) gives
// 0x0112000000000000.
constexpr CommandNumber Command(unsigned index) {
  return CommandNumber{0x01} << 56 | CommandNumber{index} << 48;
}

// The table ends with a null entry. Indices such as 0x0A and 0x13 have no handler here.
const MdlCommandNumber kCommandNumbers[] = {
    {Tessarine_Create, Command(0x01)},
    {Tessarine_Edit, Command(0x02)},
    {Tessarine_Update_Table, Command(0x03)},
    {Tessarine_Help, Command(0x04)},
    {Tessarine_Website, Command(0x05)},
    {Tessarine_What_New, Command(0x06)},
    {Tessarine_FAQ, Command(0x07)},
    {Tessarine_Support, Command(0x08)},
    {Tessarine_Demo, Command(0x09)},
    {Tessarine_About, Command(0x0C)},
    {Tessarine_Check_Version, Command(0x0E)},
    {Tessarine_Manage_Link, Command(0x0F)},
    {Tessarine_Auto_Update, Command(0x10)},
    {Tessarine_Update_All, Command(0x11)},
    {Tessarine_Font_Map, Command(0x12)},
    {OnNewDesignFileKeyin, Command(0x14)},
    {Tessarine_Replace_Link, Command(0x15)},
    {Tessarine_Import_Multi_Tables, Command(0x16)},
    {nullptr, 0},
};

}  // namespace

// A failed command table load only prints an error; initialisation still runs and the function
// still returns 0.
int MdlMain(int, Bentley::WCharCP[]) {
  mdlResource_openFile(&g_resourceFile, nullptr, RSC_READONLY);
  mdlSystem_registerCommandNumbers(kCommandNumbers);
  if (mdlParse_loadCommandTable(0) == nullptr)
    mdlOutput_rscPrintf(MSG_ERROR, 0, kMessageListId, kCommandTableNotLoaded);
  InitTessarine();
  return 0;
}

// Always returns 1, and MdlMain ignores the result.
int InitTessarine() {
  SetHelperMessageReporter(ShowHelperMessage);
  Bentley::MstnPlatform::SystemCallback::SetNewDesignFileFunction(OnNewDesignFile);
  InstallFontMapDialog();
  return 1;
}

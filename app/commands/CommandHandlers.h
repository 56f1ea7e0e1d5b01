#pragma once
// The entry points of the application: MicroStation calls MdlMain once when it loads the
// library, and each key-in command of the application arrives at one of the handlers, with the
// rest of the key-in, which none of them reads.

#include <Bentley/Bentley.h>

#define TESSARINE_ENTRY extern "C" __attribute__((visibility("default")))

TESSARINE_ENTRY int MdlMain(int argc, Bentley::WCharCP argv[]);
// Hooks the application into MicroStation's design-file events; returns 1.
TESSARINE_ENTRY int InitTessarine();

TESSARINE_ENTRY void Tessarine_Create(Bentley::WCharCP unparsed);
TESSARINE_ENTRY void Tessarine_Edit(Bentley::WCharCP unparsed);
TESSARINE_ENTRY void Tessarine_Update_Table(Bentley::WCharCP unparsed);
TESSARINE_ENTRY void Tessarine_Help(Bentley::WCharCP unparsed);
TESSARINE_ENTRY void Tessarine_Website(Bentley::WCharCP unparsed);
TESSARINE_ENTRY void Tessarine_What_New(Bentley::WCharCP unparsed);
TESSARINE_ENTRY void Tessarine_FAQ(Bentley::WCharCP unparsed);
TESSARINE_ENTRY void Tessarine_Support(Bentley::WCharCP unparsed);
TESSARINE_ENTRY void Tessarine_Demo(Bentley::WCharCP unparsed);
TESSARINE_ENTRY void Tessarine_About(Bentley::WCharCP unparsed);
TESSARINE_ENTRY void Tessarine_Check_Version(Bentley::WCharCP unparsed);
TESSARINE_ENTRY void Tessarine_Manage_Link(Bentley::WCharCP unparsed);
TESSARINE_ENTRY void Tessarine_Auto_Update(Bentley::WCharCP unparsed);
TESSARINE_ENTRY void Tessarine_Update_All(Bentley::WCharCP unparsed);
TESSARINE_ENTRY void Tessarine_Font_Map(Bentley::WCharCP unparsed);

// Handlers bound to key-ins but not exported.
void Tessarine_Replace_Link(Bentley::WCharCP unparsed);
void Tessarine_Import_Multi_Tables(Bentley::WCharCP unparsed);
// A key-in bound to the callback's command number gives no reason; it does nothing then.
void OnNewDesignFileKeyin(Bentley::WCharCP unparsed);

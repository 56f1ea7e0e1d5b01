/*
 * Builds one text of the active drawing's level names, with the active level marked, and its
 * element colours. The text is converted to UTF-16LE bytes and copied into a named page-file
 * mapping whose handle the session keeps in g_drawingInfoMapping. The held handle keeps the
 * mapping alive after the view is unmapped. CloseDrawingInfoMapping drops it, and
 * PublishDrawingInfo closes any earlier handle before it creates the next.
 */
#include "app/link/DrawingInfoMapping.h"

#include "app/session/FunctionState.h"
#include "app/session/RegistryRoot.h"
#include "common/DrawingInfo.h"
#include "common/Utf16Text.h"

#include <DgnPlatform/DgnFile.h>
#include <Mstn/ActiveParams.h>
#include <Mstn/ISessionMgr.h>
#include <windows.h>
#include <Mstn/MdlApi/mscolor.fdf>
#include <Mstn/MdlApi/msdialog.fdf>
#include <Mstn/MdlApi/msmodel.fdf>

#include <cstring>

namespace {

HANDLE g_drawingInfoMapping = nullptr;

constexpr wchar_t kSourceName[] = L"acadfunc";

void ShowMappingFailure(int line) {
  wchar_t message[256];
  // The message names this source and the line of the failed call, so the two failure points can
  // be told apart.
  std::swprintf(message, 256, L"Failed to create file-mapping object: %ls: %d.", kSourceName, line);
  mdlDialog_openMessageBox(DIALOGID_MsgBoxOK, message, MSGBOX_ICON_INFORMATION);
}

}  // namespace

HANDLE GetDrawingInfoMapping() {
  return g_drawingInfoMapping;
}

void CloseDrawingInfoMapping() {
  if (g_drawingInfoMapping != nullptr) CloseHandle(g_drawingInfoMapping);
  g_drawingInfoMapping = nullptr;
}

void BuildLevelList(std::wstring& text) {
  text = std::wstring(kDrawingInfoLevelTag) + L"|";
  Bentley::UInt32 activeLevel = Bentley::DgnPlatform::LEVEL_NULL_ID;
  Bentley::MstnPlatform::ActiveParams::GetValue(activeLevel, Bentley::MstnPlatform::ACTIVEPARAM_LEVEL);
  Bentley::DgnPlatform::DgnModelP model = Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelP();
  const Bentley::DgnPlatform::DgnFileP file = Bentley::MstnPlatform::ISessionMgr::GetActiveDgnFile();
  // Without an active model or file, the line is only the tag, "|" and LF. For example, levels
  // Default (active) and Walls give the tag, then "|*Default|Walls|", then LF.
  if (model != nullptr && file != nullptr) {
    const Bentley::DgnPlatform::LevelCache& levels = file->GetLevelCache();
    for (auto level = levels.begin(); level != levels.end(); ++level) {
      if ((*level).GetLevelId() == activeLevel) text += L"*";
      text += (*level).GetName();
      text += L"|";
    }
  }
  text += L"\n";
}

void BuildColorTable(std::wstring& text) {
  text = std::wstring(kDrawingInfoColorTag) + L"|";
  Bentley::DgnPlatform::DgnModelRefP modelRef = mdlModelRef_getActive();
  for (Bentley::UInt32 index = 0; index < kDrawingInfoColorCount; ++index) {
    Bentley::DgnPlatform::RgbColorDef rgb;
    mdlColor_elementColorToRGB(&rgb, index, modelRef);
    // Each colour is packed as red + green*256 + blue*65536: pure red (255, 0, 0) gives 255, and
    // pure blue (0, 0, 255) gives 16711680.
    text += std::to_wstring(rgb.red + rgb.green * 256 + rgb.blue * 65536) + L"|";
  }
  text += L"\n";
}

void PublishDrawingInfo() {
  SetNorvoRegistryRoot();
  if (GetFunctionState() == kFuncUpdate) return;

  std::wstring levels;
  std::wstring colors;
  BuildLevelList(levels);
  BuildColorTable(colors);
  const std::vector<BYTE> bytes = ToUtf16LeBytes(levels + colors, true);

  // The earlier handle is closed first, because while a handle to a mapping of this name is open,
  // CreateFileMappingW hands back that existing object instead of one sized for the new text.
  CloseDrawingInfoMapping();
  g_drawingInfoMapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE | SEC_COMMIT, 0,
                                            static_cast<DWORD>(bytes.size()), kDrawingInfoMappingName);
  if (g_drawingInfoMapping == nullptr) {
    ShowMappingFailure(__LINE__);
    return;
  }
  // The view covers exactly the text's bytes; it is unmapped once they are copied, while the
  // handle stays held.
  void* view = MapViewOfFile(g_drawingInfoMapping, FILE_MAP_WRITE, 0, 0, bytes.size());
  if (view == nullptr) {
    ShowMappingFailure(__LINE__);
    return;
  }
  std::memcpy(view, bytes.data(), bytes.size());
  UnmapViewOfFile(view);
}

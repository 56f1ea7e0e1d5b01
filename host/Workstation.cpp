#include "Workstation.h"

#include <excelcom/Excel.h>
#include <standin/AtomicFile.h>
#include <standin/MdlApplications.h>
#include <standin/MessageLoop.h>
#include <standin/MstnDriver.h>
#include <standin/SimHome.h>
#include <standin/Transcript.h>
#include <windows.h>

#include <charconv>
#include <ostream>

#include "CommandLineText.h"
#include "DgnPlatform/DgnFileJson.h"
#include "DgnPlatform/DgnSvgRenderer.h"
#include "DgnView/DgnElementSetTool.h"
#include "Mstn/ISessionMgr.h"
#include "UsableFolder.h"

namespace tsim::host {
namespace {

using namespace Bentley;
using namespace Bentley::DgnPlatform;
using Bentley::MstnPlatform::ISessionMgr;

// What setup does for an add-in or component: regsvr32 calls its registration entry point.
bool RegisterAddin(const std::filesystem::path& library, std::string& error) {
  HMODULE module = LoadLibraryW(standin::WidePath(library).c_str());
  if (module == nullptr) {
    error = "cannot load " + library.string();
    return false;
  }
  using RegisterServer = HRESULT (*)();
  auto entry = reinterpret_cast<RegisterServer>(GetProcAddress(module, "DllRegisterServer"));
  const HRESULT result = entry != nullptr ? entry() : E_NOTIMPL;
  FreeLibrary(module);
  if (FAILED(result)) {
    error = library.string() + " could not be registered";
    return false;
  }
  return true;
}

constexpr wchar_t kApplicationName[] = L"TESSARINE";

// What setup records for the product: the folder it was installed in, where the help file lies;
// and the folder of the ProjectWise component, when that is installed.
void RecordFolder(const wchar_t* name, const std::filesystem::path& folder) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Norvo\\NorvoMSCE\\Tessarine", 0, nullptr, 0, KEY_WRITE,
                      nullptr, &key, nullptr) != ERROR_SUCCESS)
    return;
  const std::wstring path = standin::WidePath(folder);
  RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                 static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
}

// What the user does in MicroStation, written as the Excel stand-in writes what the user does in
// Excel, so the transcript tells both sides of the story in order.
void Say(const std::wstring& text) {
  standin::TranscriptWrite(L"MicroStation", L"the user " + text);
}

// A point as the user gives it: X,Y in master units, each number in its shortest exact form.
std::wstring PointText(double x, double y) {
  char text[64];
  char* end = std::to_chars(text, text + sizeof text / 2, x).ptr;
  *end++ = ',';
  end = std::to_chars(end, text + sizeof text, y).ptr;
  return Wide(std::string(text, end));
}

// MicroStation tells the user when a button reaches no tool; the scenario goes on.
void NoToolTook(const std::wstring& what) {
  standin::TranscriptWrite(L"MicroStation", what + L" reached no tool");
}

}  // namespace

Workstation::Workstation(std::filesystem::path deliverables) : m_deliverables(std::move(deliverables)) {}

Workstation::~Workstation() {
  if (!m_started) return;
  standin::mstn::UnloadAllApplications();
  OleUninitialize();
}

bool Workstation::Start(const WorkstationSetup& setup, std::string& error) {
  m_started = true;
  // MicroStation's user-interface thread is an OLE apartment, as the clipboard and COM need.
  OleInitialize(nullptr);
  if (setup.excelInstalled) excelcom::InstallExcel();
  // Tessarine's setup registers the add-in whether or not Excel is there.
  if (setup.addinRegistered && !RegisterAddin(m_deliverables / "TessarineMSCE.so", error)) return false;
  RecordFolder(L"Path", m_deliverables);
  if (setup.projectWiseInstalled) {
    if (!RegisterAddin(m_deliverables / "TessarinePW.x64.dll", error)) return false;
    RecordFolder(L"TessarinePWPath", m_deliverables);
  }
  standin::mstn::NewDesignFile(standin::SimHomeFolder() / "drawing.dgn", setup.model3d);
  return LoadApplication(error);
}

bool Workstation::LoadApplication(std::string& error) {
  const standin::mstn::LoadResult result =
      standin::mstn::LoadApplication(kApplicationName, m_deliverables / "Tessarine.so");
  if (!result.loaded) error = "MicroStation cannot load Tessarine: " + Utf8(result.error);
  return result.loaded;
}

bool Workstation::KeyIn(const std::wstring& keyin, std::string& error) {
  Say(L"keys in " + keyin);
  if (standin::mstn::Keyin(keyin)) return true;
  error = "MicroStation does not know the key-in \"" + Shown(Utf8(keyin)) + "\"";
  return false;
}

bool Workstation::DataPoint(double x, double y, std::string&) {
  Say(L"enters a data point at " + PointText(x, y));
  if (!standin::mstn::DataPoint(x, y)) NoToolTook(L"the data point");
  return true;
}

void Workstation::MoveCursor(double x, double y) {
  Say(L"moves the cursor to " + PointText(x, y));
  standin::mstn::MoveCursor(x, y);
}

bool Workstation::ReopenDesignFile(std::string& error) {
  Say(L"saves the design file, closes it and opens it again");
  const std::filesystem::path saved = standin::SimHomeFolder() / "reopened.dgn.json";
  WString why;
  std::wstring openError;
  if (DgnFileJson::SaveUnderOwnName(*ISessionMgr::GetActiveDgnFile(), saved, why) == SUCCESS &&
      standin::mstn::OpenDesignFile(saved, openError))
    return true;
  error = "the design file cannot be saved and opened again: " + Utf8(why) + Utf8(openError);
  return false;
}

bool Workstation::SaveDesignFileCopy(const std::filesystem::path& path, std::string& error) {
  Say(L"saves a copy of the design file as " + standin::WidePath(path));
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  WString why;
  if (DgnFileJson::Save(*ISessionMgr::GetActiveDgnFile(), path, why) == SUCCESS) return true;
  error = "the design file cannot be saved as " + path.string() + ": " + Utf8(why);
  return false;
}

bool Workstation::OpenDesignFile(const std::filesystem::path& path, std::string& error) {
  Say(L"opens the design file " + standin::WidePath(path));
  std::wstring openError;
  if (standin::mstn::OpenDesignFile(path, openError)) return true;
  error = "the design file " + path.string() + " cannot be opened: " + Utf8(openError);
  return false;
}

bool Workstation::PickTable(std::size_t n, bool ctrl, std::string& error) {
  std::size_t seen = 0;
  for (ElementRefP element : ISessionMgr::GetActiveDgnModelP()->GetElements()) {
    MSElementDescrCP descr = element->GetElementDescrCP();
    if (descr->type != CELL_HEADER_ELM || *descr->cellName != L"Cell_Tessarine" || ++seen != n) continue;
    Say(L"picks table " + std::to_wstring(n) + (ctrl ? L" with Ctrl held" : L""));
    if (!standin::mstn::PickElement(element->GetElementId(), ctrl ? MODIFIER_CTRL : 0))
      NoToolTook(L"the data point");
    return true;
  }
  error = "the model has no table " + std::to_string(n);
  return false;
}

std::size_t Workstation::FrameSize() const {
  return standin::mstn::LastDynamicFrame().size();
}

std::wstring Workstation::AwaitedInput() const {
  DgnTool* tool = standin::mstn::ActiveTool();
  if (tool == nullptr) return L"";
  auto* picking = dynamic_cast<DgnElementSetTool*>(tool);
  return picking != nullptr && picking->GetElementAgenda().IsEmpty() ? L"an element to be picked"
                                                                     : L"a data point";
}

bool Workstation::Reset(std::string&) {
  Say(L"presses reset");
  if (!standin::mstn::Reset()) NoToolTook(L"the reset");
  return true;
}

void Workstation::Pump() {
  standin::PumpMessages();
}

std::size_t Workstation::TableCount() const {
  std::size_t tables = 0;
  for (ElementRefP element : ISessionMgr::GetActiveDgnModelP()->GetElements()) {
    MSElementDescrCP descr = element->GetElementDescrCP();
    if (descr->type == CELL_HEADER_ELM && *descr->cellName == L"Cell_Tessarine") ++tables;
  }
  return tables;
}

bool Workstation::WriteOutputs(const std::filesystem::path& folder, std::ostream& out,
                               std::vector<std::string>& errors) const {
  // A folder that cannot be written fails each file alike: said once. The run checks it before
  // its first step; this is for a folder taken away meanwhile.
  if (const std::error_code unusable = MakeUsableFolder(folder)) {
    errors.push_back(standin::CannotWriteText(folder, unusable));
    return false;
  }
  const std::filesystem::path drawing = folder / "drawing.dgn.json";
  const std::filesystem::path picture = folder / "drawing.svg";
  const std::filesystem::path transcript = folder / "transcript.txt";
  DgnFile const& file = *ISessionMgr::GetActiveDgnFile();
  std::string written;
  // Each file is written whatever became of the others: the transcript is the record of what the
  // user was shown, which a drawing that cannot be written must not take with it.
  WString drawingWhy;
  if (DgnFileJson::Save(file, drawing, drawingWhy) == SUCCESS)
    written += "design file: " + drawing.string() + '\n';
  else
    errors.push_back(Utf8(drawingWhy));
  WString pictureWhy;
  if (DgnSvgRenderer::RenderToFile(file, picture, pictureWhy) == SUCCESS)
    written += "picture:     " + picture.string() + '\n';
  else
    errors.push_back(Utf8(pictureWhy));
  std::string lines;
  for (const std::wstring& line : standin::TranscriptLines()) lines += Utf8(line) + '\n';
  if (const std::error_code failed = standin::WriteFileAtomically(transcript, lines))
    errors.push_back(standin::CannotWriteText(transcript, failed));
  else
    written += "transcript:  " + transcript.string() + '\n';
  out << written;
  return errors.empty();
}

}  // namespace tsim::host

/*
 * Hosts COM add-ins registered as subkeys of kComAddInsKey. LoadComAddIns records each one and
 * connects those whose LoadBehavior is kLoadAtStartup: it creates them in process and calls
 * OnConnection, then OnStartupComplete. When InstalledExcelHasRibbon, a connected add-in offering
 * IRibbonExtensibility gives its custom UI XML, which is kept in ribbonXml and logged tab by tab.
 * RibbonButtons reparses that XML on every call. PressRibbonButton and LoadButtonImage find a
 * button by id or label and invoke its named callback on the add-in with a ribbon control object.
 * DisconnectComAddIns sends the shutdown notifications and drops each connection and Object.
 */
#include "com/ComAddInHost.h"

#include <msaddndr.h>
#include <mso.h>
#include <standin/Transcript.h>
#include <pugixml.hpp>

#include <utility>

#include "com/Names.h"
#include "com/RegistryAccess.h"
#include "com/TextCodec.h"

namespace excelcom {
namespace {

// LoadBehavior 3 connects at start-up; 2 is written back when creation or connection fails, so
// LoadComAddIns will not connect the add-in next time.
constexpr DWORD kLoadAtStartup = 3;
constexpr DWORD kUnloadedAfterFailure = 2;

// An empty array for the add-in interface's "custom" arguments.
class CustomArgs {
 public:
  // A zero-length VARIANT vector; if creation fails the pointer stays null and the destructor
  // skips it.
  CustomArgs() : m_array(SafeArrayCreateVector(VT_VARIANT, 0, 0)) {}
  ~CustomArgs() {
    if (m_array) SafeArrayDestroy(m_array);
  }
  // Copying is deleted so the array is destroyed exactly once.
  CustomArgs(const CustomArgs&) = delete;
  CustomArgs& operator=(const CustomArgs&) = delete;
  // Returns the member's address because the add-in interface takes a SAFEARRAY**.
  SAFEARRAY** get() { return &m_array; }

 private:
  SAFEARRAY* m_array;
};

// Writes only into an existing subkey; if it cannot be opened for writing, nothing is written and
// nothing is reported.
void SetLoadBehavior(const std::wstring& progId, DWORD value) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, (std::wstring(kComAddInsKey) + L"\\" + progId).c_str(), 0, KEY_WRITE,
                    &key) != ERROR_SUCCESS)
    return;
  RegSetValueExW(key, L"LoadBehavior", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
}

std::wstring Attribute(const pugi::xml_node& node, const char* name) {
  return FromUtf8(node.attribute(name).value());
}

// Appends, never clears, one RibbonButton per button under a group under a tab, matching by local
// name so any namespace prefix is accepted.
void ReadRibbon(const std::shared_ptr<ComAddInState>& addIn, std::vector<RibbonButton>& buttons) {
  std::string xml = ToUtf8(addIn->ribbonXml);
  pugi::xml_document document;
  // Invalid XML logs one line and adds no buttons.
  if (!document.load_string(xml.c_str())) {
    standin::TranscriptWrite(L"Excel",
                             L"the custom UI of " + addIn->progId + L" is not valid XML; no ribbon shown");
    return;
  }
  for (auto tab : document.select_nodes("//*[local-name()='tab']")) {
    for (auto group : tab.node().select_nodes(".//*[local-name()='group']")) {
      for (auto button : group.node().select_nodes(".//*[local-name()='button']")) {
        // Each button carries its tab and group labels, and shares ownership of the add-in state
        // so callbacks can reach its connection.
        RibbonButton b{Attribute(button.node(), "id"),       Attribute(button.node(), "label"),
                       Attribute(button.node(), "onAction"), Attribute(button.node(), "getImage"),
                       Attribute(button.node(), "imageMso"), Attribute(tab.node(), "label"),
                       Attribute(group.node(), "label"),     addIn};
        buttons.push_back(std::move(b));
      }
    }
  }
}

// Called only after Connect has stored the connection, which this queries.
void AskForRibbon(const std::shared_ptr<ComAddInState>& addIn) {
  IRibbonExtensibility* ribbon = nullptr;
  if (FAILED(addIn->connection->QueryInterface(IID_IRibbonExtensibility, reinterpret_cast<void**>(&ribbon))))
    return;
  BSTR xml = nullptr;
  BSTR ribbonId = SysAllocString(L"Microsoft.Excel.Workbook");
  // Only S_OK with a non-null string replaces ribbonXml. SysFreeString accepts null, so xml is
  // freed either way.
  if (ribbon->GetCustomUI(ribbonId, &xml) == S_OK && xml) addIn->ribbonXml.assign(xml, SysStringLen(xml));
  SysFreeString(ribbonId);
  SysFreeString(xml);
  ribbon->Release();
  std::vector<RibbonButton> buttons;
  ReadRibbon(addIn, buttons);
  // One line a tab, naming its buttons: what the user can press from then on.
  std::wstring line;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // Buttons of one tab come out together, so a change of tab starts a new line. Tabs A with x, y
    // and B with z give the lines ribbon tab "A": x, y and ribbon tab "B": z.
    const bool newTab = i == 0 || buttons[i].tab != buttons[i - 1].tab;
    line += newTab ? L"ribbon tab \"" + buttons[i].tab + L"\": " : L", ";
    line += buttons[i].label;
    // Flushed when the next button belongs to another tab or this is the last button; exchange
    // also empties line for the next tab.
    if (i + 1 == buttons.size() || buttons[i + 1].tab != buttons[i].tab)
      standin::TranscriptWrite(L"Excel", std::exchange(line, std::wstring()));
  }
}

void Connect(const ExcelRef& excel, const std::shared_ptr<ComAddInState>& addIn) {
  CLSID clsid;
  _IDTExtensibility2* extensibility = nullptr;
  HRESULT hr = CLSIDFromProgID(addIn->progId.c_str(), &clsid);
  if (SUCCEEDED(hr))
    hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID__IDTExtensibility2,
                          reinterpret_cast<void**>(&extensibility));
  // Either step failing (no CLSID for the ProgID, or no in-process object) marks the add-in with
  // LoadBehavior 2 and leaves its connection null.
  if (FAILED(hr)) {
    SetLoadBehavior(addIn->progId, kUnloadedAfterFailure);
    standin::TranscriptWrite(L"Excel", L"COM add-in " + addIn->progId + L" could not be loaded");
    return;
  }
  // The add-in receives its own COMAddIn object; this function's reference is released right
  // after, so the add-in keeps it only by taking its own reference.
  IDispatch* comAddIn = NewComAddIn(excel, addIn);
  CustomArgs custom;
  hr = extensibility->OnConnection(excel->application, ext_cm_Startup, comAddIn, custom.get());
  comAddIn->Release();
  if (FAILED(hr)) {
    extensibility->Release();
    SetLoadBehavior(addIn->progId, kUnloadedAfterFailure);
    standin::TranscriptWrite(L"Excel", L"COM add-in " + addIn->progId + L" failed to connect");
    return;
  }
  // The reference from CoCreateInstance becomes the stored connection, released in
  // DisconnectComAddIns.
  addIn->connection = extensibility;
  standin::TranscriptWrite(L"Excel", L"COM add-in connected: " + addIn->progId);
  extensibility->OnStartupComplete(custom.get());
  if (InstalledExcelHasRibbon()) AskForRibbon(addIn);
}

// The first button, in RibbonButtons order, whose id matches exactly or whose label matches
// through SameText.
const RibbonButton* FindButton(const std::vector<RibbonButton>& buttons, const std::wstring& idOrLabel) {
  for (const auto& b : buttons)
    if (b.id == idOrLabel || SameText(b.label, idOrLabel)) return &b;
  return nullptr;
}

HRESULT CallByName(const ExcelRef& excel, const RibbonButton& button, const std::wstring& callback,
                   VARIANT* result) {
  IDispatch* target = button.owner->connection;
  // A disconnected owner, or a button without that callback attribute, gives DISP_E_MEMBERNOTFOUND
  // without calling anything.
  if (!target || callback.empty()) return DISP_E_MEMBERNOTFOUND;
  DISPID id = DISPID_UNKNOWN;
  // Copied because GetIDsOfNames takes a non-const LPOLESTR.
  std::wstring name = callback;
  LPOLESTR names[] = {name.data()};
  HRESULT hr = target->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) return hr;
  VARIANT control;
  VariantInit(&control);
  control.vt = VT_DISPATCH;
  // The control is the only argument, with an empty tag; VariantClear afterwards releases the
  // reference NewRibbonControl returned.
  control.pdispVal = NewRibbonControl(excel, button.id, L"");
  DISPPARAMS params{&control, nullptr, 1, 0};
  EXCEPINFO exception{};
  hr = target->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, result, &exception,
                      nullptr);
  VariantClear(&control);
  // Exception strings the add-in may have filled are freed here and not passed on.
  SysFreeString(exception.bstrSource);
  SysFreeString(exception.bstrDescription);
  SysFreeString(exception.bstrHelpFile);
  return hr;
}

}  // namespace

// A state is made and listed for every subkey, connected or not, so COMAddIns counts unloaded
// add-ins too; a missing Description falls back to the ProgID.
void LoadComAddIns(const ExcelRef& excel) {
  for (const auto& progId : RegistrySubKeys(HKEY_CURRENT_USER, kComAddInsKey)) {
    std::wstring key = std::wstring(kComAddInsKey) + L"\\" + progId;
    auto addIn = std::make_shared<ComAddInState>();
    addIn->progId = progId;
    addIn->description = ReadRegistryString(HKEY_CURRENT_USER, key, L"Description").value_or(progId);
    excel->comAddIns.push_back(addIn);
    // A missing LoadBehavior reads as 0, which does not connect.
    if (ReadRegistryDword(HKEY_CURRENT_USER, key, L"LoadBehavior").value_or(0) == kLoadAtStartup)
      Connect(excel, addIn);
  }
}

// Releases in order: the shutdown notifications through _IDTExtensibility2, then the stored
// connection, then the Object the add-in set.
void DisconnectComAddIns(ExcelState& excel) {
  for (const auto& addIn : excel.comAddIns) {
    if (!addIn->connection) continue;
    _IDTExtensibility2* extensibility = nullptr;
    if (SUCCEEDED(addIn->connection->QueryInterface(IID__IDTExtensibility2,
                                                    reinterpret_cast<void**>(&extensibility)))) {
      CustomArgs custom;
      extensibility->OnBeginShutdown(custom.get());
      extensibility->OnDisconnection(ext_dm_HostShutdown, custom.get());
      extensibility->Release();
    }
    addIn->connection->Release();
    addIn->connection = nullptr;
    if (addIn->object) addIn->object->Release();
    addIn->object = nullptr;
    standin::TranscriptWrite(L"Excel", L"COM add-in disconnected: " + addIn->progId);
  }
}

// Built fresh from the stored XML each time; add-ins without a connection or without XML
// contribute no buttons.
std::vector<RibbonButton> RibbonButtons(const ExcelState& excel) {
  std::vector<RibbonButton> buttons;
  for (const auto& addIn : excel.comAddIns)
    if (addIn->connection && !addIn->ribbonXml.empty()) ReadRibbon(addIn, buttons);
  return buttons;
}

HRESULT PressRibbonButton(const ExcelRef& excel, const std::wstring& idOrLabel) {
  auto buttons = RibbonButtons(*excel);
  const RibbonButton* button = FindButton(buttons, idOrLabel);
  if (!button) return DISP_E_MEMBERNOTFOUND;
  // The transcript line is written before the callback runs, even if the callback then fails.
  standin::TranscriptWrite(L"Excel", L"the user presses \"" + button->label + L"\"");
  VARIANT result;
  VariantInit(&result);
  // The callback's result value is discarded; only its HRESULT is returned.
  HRESULT hr = CallByName(excel, *button, button->onAction, &result);
  VariantClear(&result);
  return hr;
}

HRESULT LoadButtonImage(const ExcelRef& excel, const std::wstring& idOrLabel) {
  auto buttons = RibbonButtons(*excel);
  const RibbonButton* button = FindButton(buttons, idOrLabel);
  if (!button) return DISP_E_MEMBERNOTFOUND;
  VARIANT result;
  VariantInit(&result);
  HRESULT hr = CallByName(excel, *button, button->getImage, &result);
  // Checked before VariantClear, which resets vt to VT_EMPTY.
  bool picture = (result.vt == VT_DISPATCH && result.pdispVal) || (result.vt == VT_UNKNOWN && result.punkVal);
  VariantClear(&result);
  // A failed callback outranks the picture check; success without an object gives S_FALSE.
  if (FAILED(hr)) return hr;
  return picture ? S_OK : S_FALSE;
}

}  // namespace excelcom

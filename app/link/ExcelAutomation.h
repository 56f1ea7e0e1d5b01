#pragma once
// The session's Excel: its creation, the reload of Excel's add-ins, and the calls that reach the
// add-in (ImportWorksheet) and the ProjectWise component through Excel's COM add-ins.
// The session window holds the Excel as `m_excel` and its major version as `m_excelVersion`;
// the template forms take any window with those members.

#include <afxdisp.h>

#include <string>

inline constexpr const wchar_t* kExcelProgId = L"Excel.Application";
inline constexpr const wchar_t* kTessarineAddinProgId = L"TessarineMSCE.XTSAddinMS";
inline constexpr const wchar_t* kProjectWiseAddinProgId = L"TessarinePW.Connect";
// The ProjectWise component's class and its own interface on its COM add-in's Object.
inline constexpr const wchar_t* kProjectWiseClassKey = L"CLSID\\{9F4B7E06-2D85-4A1C-8B3F-E07C62A95D14}";
inline constexpr IID kProjectWiseInterfaceId = {
    0xD5A17C3E, 0x92B0, 0x4E6F, {0x8C, 0x41, 0x7B, 0x2E, 0x09, 0xF6, 0xA3, 0xD8}};

// Keeps an Excel the session already holds (1); else creates "Excel.Application" and reads its
// version. The result is CreateDispatch's; a failure is left in `error` for the caller to report.
int CreateExcelApplication(COleDispatchDriver& excel, int& excelVersion, COleException* error);
template <class Window>
int CreateExcelApplication(Window& window, COleException* error) {
  return CreateExcelApplication(window.m_excel, window.m_excelVersion, error);
}

// Switches every installed Excel add-in off and on again; never reports.
void ReloadExcelAddIns(COleDispatchDriver& excel);
template <class Window>
void ReloadExcelAddIns(Window& window) {
  ReloadExcelAddIns(window.m_excel);
}

// The Object of Excel's COM add-in of that ProgID, AddRef'd; null when the add-in does not set
// one (not connected). Raises the class library's OLE exceptions, as when Excel does not list it.
LPDISPATCH GetComAddInObject(COleDispatchDriver& excel, const wchar_t* progId);

// The add-in's IXTSAddin.
class CXTSAddinDriver : public COleDispatchDriver {
 public:
  using COleDispatchDriver::COleDispatchDriver;
  // Returns after the add-in sent every message of the transfer.
  void ImportWorksheet(long bSelectedRange);
};

// True when the ProjectWise component's class is registered.
bool IsProjectWiseComponentRegistered();

// The component's own interface, asked of its COM add-in's Object (which is released); null
// when the add-in sets no Object or the Object lacks the interface.
LPDISPATCH GetProjectWiseInterface(COleDispatchDriver& excel);

class CTessarinePWDriver : public COleDispatchDriver {
 public:
  using COleDispatchDriver::COleDispatchDriver;
  // Opens a ProjectWise document as Excel's active workbook; non-zero on success, else the
  // component's error text in `errorText`.
  long OpenDocument(const std::wstring& path, long flag, std::wstring& errorText);
  // The ProjectWise document path behind the active workbook.
  std::wstring GetDocumentPath();
};

/*
 * Installs Excel in this model. It records the version text, writes the Excel.Application
 * registration under the machine's Classes key, and registers one class factory per process.
 * Through that factory, every creation of Excel.Application starts a new hidden instance for
 * automation. The version also decides whether the installed Excel has a ribbon.
 */
#include <excelcom/Excel.h>
#include <standin/ComObject.h>
#include <standin/Transcript.h>
#include <windows.h>

#include <cwchar>
#include <string>

#include "com/ExcelInstance.h"
#include "com/ExcelState.h"
#include "com/RegistryAccess.h"

namespace excelcom {
namespace {

// The class object of "Excel.Application": every creation is a new Excel, as each is a new
// process on Windows.
class ExcelClassFactory : public standin::StaticComObject<IClassFactory> {
 public:
  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // Aggregation is refused, and ppv has already been set to null.
    if (outer) return CLASS_E_NOAGGREGATION;
    // The instance starts hidden with no workbook. It stays in the running list even if the
    // QueryInterface below fails.
    ExcelRef excel = StartExcelInstance(false);
    return excel->application->QueryInterface(riid, ppv);
  }
  // Accepted with no effect.
  STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};

std::wstring& Version() {
  // "16.0" until InstallExcel sets another version.
  static std::wstring version = L"16.0";
  return version;
}

std::wstring ClsidText() {
  wchar_t text[40];
  // Forty characters hold the braced GUID text and its terminator.
  StringFromGUID2(kExcelApplicationClsid, text, 40);
  return text;
}

}  // namespace

const std::wstring& InstalledExcelVersion() {
  return Version();
}

bool InstalledExcelHasRibbon() {
  // wcstod reads the leading number. "16.0" gives 16, which has a ribbon; "11.0" gives 11, which
  // does not; text with no number gives 0.
  return std::wcstod(Version().c_str(), nullptr) >= 12.0;
}

void InstallExcel(const std::wstring& version) {
  Version() = version;
  // Static, so the factory outlives the call and is registered only once. Later installs only
  // change the version and rewrite the registry values.
  static ExcelClassFactory factory;
  static DWORD cookie = 0;
  const std::wstring clsid = ClsidText();
  // Setup registers the machine's classes; HKEY_CLASSES_ROOT shows them.
  const std::wstring classes = L"SOFTWARE\\Classes\\";
  const std::wstring classKey = classes + L"CLSID\\" + clsid;
  WriteRegistryString(HKEY_LOCAL_MACHINE, classes + L"Excel.Application", L"",
                      L"Microsoft Excel Application");
  WriteRegistryString(HKEY_LOCAL_MACHINE, classes + L"Excel.Application\\CLSID", L"", clsid);
  WriteRegistryString(HKEY_LOCAL_MACHINE, classKey, L"", L"Microsoft Excel Application");
  WriteRegistryString(HKEY_LOCAL_MACHINE, classKey + L"\\ProgID", L"", L"Excel.Application.16");
  WriteRegistryString(HKEY_LOCAL_MACHINE, classKey + L"\\LocalServer32", L"", L"EXCEL.EXE /automation");
  if (cookie == 0)
    CoRegisterClassObject(kExcelApplicationClsid, &factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie);
}

}  // namespace excelcom

// The checks before an import started from the ribbon: the save question for a workbook without a
// lasting file, and the ProjectWise document check.

#include "addin/export/PreImportChecks.h"

#include <CCOMAddIn.h>
#include <CCOMAddIns.h>
#include <CDialog0.h>
#include <CDialogs.h>
#include <CWorkbook.h>
#include <CWorkbooks.h>
#include <afxdisp.h>
#include <comdef.h>
#include <comutil.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "addin/export/AddinMessages.h"
#include "addin/export/CTessarinePWConfirmDialog.h"
#include "addin/export/CXTSAddin.h"
#include "addin/export/VariantValues.h"
#include "common/NoCase.h"

namespace {

// The ProjectWise component: its class, its COM add-in in Excel and its own interface.
constexpr wchar_t kComponentClassKey[] = L"CLSID\\{9F4B7E06-2D85-4A1C-8B3F-E07C62A95D14}";
constexpr wchar_t kComponentAddIn[] = L"TessarinePW.Connect";
constexpr IID IID_ITessarinePW = {
    0xD5A17C3E, 0x92B0, 0x4E6F, {0x8C, 0x41, 0x7B, 0x2E, 0x09, 0xF6, 0xA3, 0xD8}};
constexpr DISPID kQueryDocument = 2;
constexpr DISPID kDocumentAction = 3;
constexpr DISPID kHandOver = 5;
constexpr long kOnActiveDatasource = 0;
constexpr long kNotOnDatasource = 50000;
constexpr int kSaveAsDialog = 145;

// Case-insensitive suffix test; a text shorter than the suffix never matches.
bool EndsWithNoCase(const std::wstring& text, const std::wstring& end) {
  return text.size() >= end.size() && EqualsNoCase(text.substr(text.size() - end.size()), end);
}

// A call of the component's interface; arguments in their declared order.
HRESULT CallComponent(IDispatch* component, DISPID id, std::initializer_list<VARIANT> arguments,
                      VARIANT* result) {
  // IDispatch::Invoke takes its arguments in reverse order, so the declared order is flipped here.
  // The VARIANTs are copied bitwise, which leaves ownership with the caller's objects.
  std::vector<VARIANT> reversed(arguments.begin(), arguments.end());
  std::reverse(reversed.begin(), reversed.end());
  DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  return component->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, result, nullptr,
                           nullptr);
}

void DocumentAction(IDispatch* component, const std::wstring& document, long action) {
  const _variant_t text(document.c_str());
  CallComponent(component, kDocumentAction, {text, LongArgument(action)}, nullptr);
}

void HandOver(IDispatch* component, const std::wstring& text) {
  const _variant_t argument(text.c_str());
  CallComponent(component, kHandOver, {argument}, nullptr);
}

bool UserSaysYes(const std::wstring& question) {
  return AfxMessageBox(question.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// The failure text of a status, without its leading "*" and its trailing dots.
std::wstring FailureText(const std::wstring& text) {
  // E.g. "**Not found..." gives "Not found"; a text made only of stars gives empty.
  const size_t start = text.find_first_not_of(L'*');
  if (start == std::wstring::npos) return {};
  std::wstring failure = text.substr(start);
  while (!failure.empty() && failure.back() == L'.') failure.pop_back();
  return failure;
}

int AskProjectWise(CApplication& application) {
  CWorkbooks workbooks(application.get_Workbooks());
  // With no workbook open there is nothing to check, so the import goes on.
  if (workbooks.get_Count() < 1) return IDYES;
  CWorkbook workbook(application.get_ActiveWorkbook());
  CCOMAddIns addIns(application.get_COMAddIns());
  _variant_t name(kComponentAddIn);
  CCOMAddIn addIn(addIns.Item(&name));
  COleDispatchDriver object(addIn.get_Object());
  if (object.m_lpDispatch == nullptr) return IDYES;
  IDispatch* component = nullptr;
  // A component object without the expected interface lets the import go on. On success,
  // componentHolder takes the reference, so it is released when the function returns.
  if (FAILED(object.m_lpDispatch->QueryInterface(IID_ITessarinePW, reinterpret_cast<void**>(&component))) ||
      component == nullptr)
    return IDYES;
  COleDispatchDriver componentHolder(component);

  BSTR documentText = nullptr;
  VARIANT out;
  VariantInit(&out);
  // The document text comes back through a by-reference BSTR that the component fills. It is
  // copied and freed before the result is checked, so it is freed on failure too.
  out.vt = VT_BSTR | VT_BYREF;
  out.pbstrVal = &documentText;
  VARIANT statusValue;
  VariantInit(&statusValue);
  const HRESULT hr = CallComponent(component, kQueryDocument, {out}, &statusValue);
  std::wstring document = documentText != nullptr ? documentText : L"";
  SysFreeString(documentText);
  if (FAILED(hr)) return IDYES;
  // A status that cannot be read as a long becomes -1, which matches neither status branch below.
  const long status = TakeLong(statusValue).value_or(-1);

  // For a document open from the active data source, the workbook is saved first, then the dialog
  // choice picks the server action. Check-in and free mark the handed-over name with a trailing
  // "?", update keeps it plain, and any other choice cancels.
  if (status == kOnActiveDatasource && !document.empty()) {
    workbook.Save();
    CTessarinePWConfirmDialog dialog;
    dialog.m_message = FormatMessageText(addin_messages::kProjectWiseDocument, workbook.get_Name().c_str());
    dialog.DoModal();
    switch (dialog.m_choice) {
      case CTessarinePWConfirmDialog::kCheckIn:
        DocumentAction(component, document, CTessarinePWConfirmDialog::kUpdateServerCopy);
        document += L"?";
        break;
      case CTessarinePWConfirmDialog::kUpdateServerCopy:
        DocumentAction(component, document, CTessarinePWConfirmDialog::kUpdateServerCopy);
        break;
      case CTessarinePWConfirmDialog::kFree:
        DocumentAction(component, document, CTessarinePWConfirmDialog::kCancel);
        document += L"?";
        break;
      default:
        DocumentAction(component, document, CTessarinePWConfirmDialog::kCancel);
        break;
    }
    HandOver(component, document);
    return IDYES;
  }
  // A workbook outside the data source is handed over by its full local name only if the user
  // agrees; refusing stops the import.
  if (status == kNotOnDatasource) {
    if (!UserSaysYes(FormatMessageText(addin_messages::kNotOnDatasource, workbook.get_Name().c_str())))
      return IDNO;
    HandOver(component, workbook.get_FullName());
    return IDYES;
  }
  // A document text starting with '*' reports a failure; the user may go on with the local path
  // instead.
  if (!document.empty() && document.front() == L'*') {
    if (!UserSaysYes(FormatMessageText(addin_messages::kUseLocalPath, FailureText(document).c_str())))
      return IDNO;
    HandOver(component, workbook.get_FullName());
    return IDYES;
  }
  // Any other status, including -1 with no failure text, stops the import.
  return IDNO;
}

}  // namespace

// Acts only on an active workbook that was never saved or whose name ends in ".tmp" in any case.
// Once the user agrees, an unsaved one gets Excel's built-in Save As dialog, shown with every
// optional argument missing.
void CXTSAddin::ConfirmFinish() {
  try {
    LPDISPATCH active = m_application.get_ActiveWorkbook();
    if (active == nullptr) return;
    CWorkbook workbook(active);
    const std::wstring path = workbook.get_Path();
    const std::wstring name = workbook.get_Name();
    if (!path.empty() && !EndsWithNoCase(name, L".tmp")) return;
    if (!UserSaysYes(FormatMessageText(addin_messages::kSaveQuestion, name.c_str()))) return;
    if (workbook.get_Path().empty()) {
      CDialogs dialogs(m_application.get_Dialogs());
      VARIANT index = LongArgument(kSaveAsDialog);
      CDialog0 saveAs(dialogs.get_Item(index));
      VARIANT m = MissingArgument();
      saveAs.Show(m, m, m, m, m, m, m, m, m, m, m, m, m, m, m, m, m, m, m, m, m, m, m, m, m, m, m, m, m, m);
    } else {
      // A ".tmp" workbook is saved where it is.
      workbook.Save();
    }
  } catch (CException* e) {
    // OLE and dispatch exceptions report the error text of the HRESULT they carry; any other
    // exception gets a fixed text. The exception is deleted before the message box, which is shown
    // in either case.
    const bool comError =
        dynamic_cast<COleException*>(e) != nullptr || dynamic_cast<COleDispatchException*>(e) != nullptr;
    const std::wstring text = comError
                                  ? FormatMessageText(addin_messages::kConfirmFinishOleError,
                                                      _com_error(COleException::Process(e)).ErrorMessage())
                                  : std::wstring(addin_messages::kConfirmFinishUnknownError);
    e->Delete();
    AfxMessageBox(text.c_str(), MB_OK);
  }
}

int CheckProjectWiseDocument(CApplication& application) {
  HKEY key = nullptr;
  // The component's class is looked up first; without it the import goes on without touching
  // Excel's add-in list.
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, kComponentClassKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return IDYES;
  RegCloseKey(key);
  try {
    return AskProjectWise(application);
  } catch (CException* e) {
    // No such COM add-in in Excel, or the component failed: the import goes on without it.
    e->Delete();
    return IDYES;
  }
}

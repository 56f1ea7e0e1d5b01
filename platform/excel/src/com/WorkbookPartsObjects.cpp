/*
 * Small automation objects reached from a workbook or the application: built-in document
 * properties, the active window's zoom, the Save As dialog and a sheet's page setup. Each holds
 * the ExcelState and, where needed, the workbook and sheet references it was made with. Each call
 * checks that the workbook is open or that Excel is running, then reads or writes the shared state
 * directly. Dialogs.Item(145) leads to DialogObject::Show, which asks the user for a path and
 * saves through SaveWorkbookAs.
 */
#include "com/DispatchObject.h"
#include "com/ExcelObjects.h"
#include "com/ExcelTexts.h"
#include "com/Names.h"
#include "com/WorkbookLoading.h"

#include <standin/Transcript.h>
#include <standin/UserDriver.h>
#include <windows.h>

namespace excelcom {
namespace {

constexpr long kSaveAsDialog = 145;  // xlDialogSaveAs

// One built-in document property; Value is its default member.
class DocumentPropertyObject : public DispatchObject {
 public:
  DocumentPropertyObject(ExcelRef excel, WorkbookRef workbook, std::wstring name)
      : m_excel(std::move(excel)), m_workbook(std::move(workbook)), m_name(std::move(name)) {}

 private:
  // Only "Last Save Time" carries a value here; it has none before the first save, and reading it
  // then fails as it does in Excel.
  void Value(DispatchCall& call) {
    CheckOpen(*m_excel, *m_workbook);
    // Last Save Time gives a date only once lastSaveTime holds a value, which is set by loading a
    // file that has a saved date or by a successful save.
    if (SameText(m_name, L"Last Save Time") && m_workbook->lastSaveTime) {
      VARIANT v;
      VariantInit(&v);
      v.vt = VT_DATE;
      v.date = *m_workbook->lastSaveTime;
      return call.ReturnVariant(v);
    }
    // Title, Author and Subject always read as an empty string. Every other name fails with
    // E_FAIL, Creation Date and Last Author included.
    if (SameText(m_name, L"Title") || SameText(m_name, L"Author") || SameText(m_name, L"Subject"))
      return call.Return(L"");
    throw DispatchFailure(L"Automation error\nUnspecified error", E_FAIL);
  }
  // Name reads nothing of the workbook, so it works without the open check.
  void Name(DispatchCall& call) { call.Return(m_name); }

  ExcelRef m_excel;
  WorkbookRef m_workbook;
  std::wstring m_name;
  EXCELCOM_DISPATCH(DocumentPropertyObject);
};

const DispatchTable<DocumentPropertyObject>& DocumentPropertyObject::Table() {
  static const DispatchTable<DocumentPropertyObject> table{
      {L"Value", 0, kGet, &DocumentPropertyObject::Value},
      {L"Name", 3, kGet, &DocumentPropertyObject::Name},
  };
  return table;
}

class DocumentPropertiesObject : public DispatchObject {
 public:
  DocumentPropertiesObject(ExcelRef excel, WorkbookRef workbook)
      : m_excel(std::move(excel)), m_workbook(std::move(workbook)) {}

 private:
  // The names Item accepts; Count reports how many there are.
  static constexpr const wchar_t* kNames[] = {L"Title",          L"Subject",       L"Author",
                                              L"Last Save Time", L"Creation Date", L"Last Author"};
  void Item(DispatchCall& call) {
    CheckOpen(*m_excel, *m_workbook);
    std::wstring name = call.String(0);
    for (const wchar_t* known : kNames)
      if (SameText(known, name)) return call.Return(new DocumentPropertyObject(m_excel, m_workbook, known));
    throw DispatchFailure(E_INVALIDARG);
  }
  void Count(DispatchCall& call) { call.Return(static_cast<long>(std::size(kNames))); }

  ExcelRef m_excel;
  WorkbookRef m_workbook;
  EXCELCOM_DISPATCH(DocumentPropertiesObject);
};

const DispatchTable<DocumentPropertiesObject>& DocumentPropertiesObject::Table() {
  static const DispatchTable<DocumentPropertiesObject> table{
      {L"Item", 0, kGet, &DocumentPropertiesObject::Item},
      {L"Count", 4, kGet, &DocumentPropertiesObject::Count},
  };
  return table;
}

// The active window: its zoom belongs to the sheet it shows.
class WindowObject : public DispatchObject {
 public:
  explicit WindowObject(ExcelRef excel) : m_excel(std::move(excel)) {}

 private:
  void Zoom(DispatchCall& call) {
    CheckRunning(*m_excel);
    // The zoom is looked up on whatever sheet is active at the time of the call, not on a sheet
    // fixed when the Window object was made.
    auto sheet = m_excel->ActiveSheet();
    if (!sheet) throw DispatchFailure(UnableToGetPropertyText(L"Zoom", L"Window"), kExcelError1004);
    if (!call.IsPut()) return call.ReturnDouble(sheet->zoom);
    double zoom = call.PutDouble();
    // The bounds are inclusive: 10 and 400 are stored, while 9.5 or 401 raise the set error and
    // leave the zoom unchanged.
    if (zoom < 10 || zoom > 400)
      throw DispatchFailure(L"Unable to set the Zoom property of the Window class", kExcelError1004);
    sheet->zoom = zoom;
  }

  ExcelRef m_excel;
  EXCELCOM_DISPATCH(WindowObject);
};

const DispatchTable<WindowObject>& WindowObject::Table() {
  static const DispatchTable<WindowObject> table{
      {L"Zoom", 663, kGetPut, &WindowObject::Zoom},
  };
  return table;
}

// Excel's built-in dialogs; the stand-in knows Save As (xlDialogSaveAs, 145).
class DialogObject : public DispatchObject {
 public:
  DialogObject(ExcelRef excel, long id) : m_excel(std::move(excel)), m_id(id) {}

 private:
  void Show(DispatchCall& call);

  ExcelRef m_excel;
  long m_id;
  EXCELCOM_DISPATCH(DialogObject);
};

const DispatchTable<DialogObject>& DialogObject::Table() {
  static const DispatchTable<DialogObject> table{
      {L"Show", 496, kMethod, &DialogObject::Show},
  };
  return table;
}

// Save As asks the user for a file name; True when the workbook was saved, False when cancelled.
void DialogObject::Show(DispatchCall& call) {
  CheckRunning(*m_excel);
  // The dialog saves the workbook that is active when Show runs; with no active workbook the call
  // fails.
  auto workbook = m_excel->activeWorkbook;
  if (!workbook) throw DispatchFailure(L"Show method of Dialog class failed", kExcelError1004);
  standin::Question question;
  question.kind = standin::QuestionKind::kFileDialog;
  question.caption = L"Save As";
  question.text = workbook->Name();
  question.choices = {{IDOK, L"Save"}, {IDCANCEL, L"Cancel"}};
  // Cancel is the default choice, and the workbook's current name is offered as the starting text.
  question.defaultId = IDCANCEL;
  standin::TranscriptWrite(L"Excel", L"Save As: " + workbook->Name());
  standin::Answer answer = standin::AskUser(question);
  // An OK with empty text counts as a cancel. Both write a transcript line and return False
  // without saving.
  if (answer.id != IDOK || answer.text.empty()) {
    standin::TranscriptWrite(L"Excel", L"Save As: [Cancel]");
    return call.ReturnBool(false);
  }
  // A failed save propagates its error from here, so neither the final transcript line nor True is
  // produced.
  SaveWorkbookAs(*m_excel, *workbook, answer.text);
  standin::TranscriptWrite(L"Excel", L"Save As: " + answer.text);
  call.ReturnBool(true);
}

class DialogsObject : public DispatchObject {
 public:
  explicit DialogsObject(ExcelRef excel) : m_excel(std::move(excel)) {}

 private:
  void Item(DispatchCall& call) {
    CheckRunning(*m_excel);
    long id = call.Long(0);
    // Only the Save As id yields a dialog; any other id, such as 1, fails with DISP_E_BADINDEX.
    if (id != kSaveAsDialog) throw DispatchFailure(DISP_E_BADINDEX);
    call.Return(new DialogObject(m_excel, id));
  }

  ExcelRef m_excel;
  EXCELCOM_DISPATCH(DialogsObject);
};

const DispatchTable<DialogsObject>& DialogsObject::Table() {
  // The default member id 0 also routes to Item, so Dialogs(145) and Dialogs.Item(145) are the
  // same call.
  static const DispatchTable<DialogsObject> table{
      {L"_Default", 0, kGet, &DialogsObject::Item},
      {L"Item", 170, kGet, &DialogsObject::Item},
  };
  return table;
}

class PageSetupObject : public DispatchObject {
 public:
  PageSetupObject(ExcelRef excel, WorkbookRef workbook, SheetRef sheet)
      : m_excel(std::move(excel)), m_workbook(std::move(workbook)), m_sheet(std::move(sheet)) {}

 private:
  void PrintArea(DispatchCall& call) {
    // PageSetup reads and writes the worksheet it was created for, not the active one; the open
    // check is on its workbook.
    CheckOpen(*m_excel, *m_workbook);
    if (call.IsPut())
      m_sheet->sheet->SetPrintArea(call.PutString());
    else
      call.Return(m_sheet->sheet->PrintArea());
  }
  void PrintGridlines(DispatchCall& call) {
    CheckOpen(*m_excel, *m_workbook);
    if (call.IsPut())
      m_sheet->sheet->SetPrintGridlines(call.PutBool());
    else
      call.ReturnBool(m_sheet->sheet->PrintGridlines());
  }

  ExcelRef m_excel;
  WorkbookRef m_workbook;
  SheetRef m_sheet;
  EXCELCOM_DISPATCH(PageSetupObject);
};

const DispatchTable<PageSetupObject>& PageSetupObject::Table() {
  static const DispatchTable<PageSetupObject> table{
      {L"PrintGridlines", 1004, kGetPut, &PageSetupObject::PrintGridlines},
      {L"PrintArea", 1019, kGetPut, &PageSetupObject::PrintArea},
  };
  return table;
}

}  // namespace

IDispatch* NewDocumentProperties(ExcelRef excel, WorkbookRef workbook) {
  return new DocumentPropertiesObject(std::move(excel), std::move(workbook));
}

IDispatch* NewWindow(ExcelRef excel) {
  return new WindowObject(std::move(excel));
}

IDispatch* NewDialogs(ExcelRef excel) {
  return new DialogsObject(std::move(excel));
}

IDispatch* NewPageSetup(ExcelRef excel, WorkbookRef workbook, SheetRef sheet) {
  return new PageSetupObject(std::move(excel), std::move(workbook), std::move(sheet));
}

}  // namespace excelcom

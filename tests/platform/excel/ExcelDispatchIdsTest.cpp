/*
 * Checks that every member the add-in and its wrappers call answers GetIDsOfNames with the
 * dispatch id Excel itself uses for it. Cases() lists each object by name, a Getter that walks
 * from the Application to one live instance of it, and its expected name/id pairs. BuildWorkbook
 * makes a sheet in which every Getter's path leads to a real object. The fixture registers a COM
 * add-in and an .xlam option before Excel starts, then opens that workbook. The one test fetches
 * each object in turn and asks it for each name.
 */
#include <excelcom/Excel.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/excel/DispatchHelpers.h"
#include "platform/excel/DispatchIds.h"
#include "platform/excel/addin/TestComAddIn.h"
#include "support/FreshSimHome.h"

namespace tessarine::test {
namespace {

// Excel's own dispatch ids of the members its clients call, object by object: clients that call
// by id (the dispatch driver, the class wizard's wrappers) and clients that ask by name
// (GetIDsOfNames, as Office does for ribbon callbacks) must meet the same members.
struct Member {
  const wchar_t* name;
  // Expected id, compared exactly with what GetIDsOfNames returns for name.
  DISPID id;
};

using Getter = std::function<Obj(IDispatch* app)>;

struct ObjectCase {
  const char* object;
  // Must return a non-null object for the fixture's workbook, or the test stops at that case.
  Getter get;
  // Ids are looked up per object, so a number may repeat across objects: 101 is Italic on Font but
  // BeginArrowheadLength on LineFormat, and 7 is Object on COMAddIn but Chart on Shape.
  std::vector<Member> members;
};

Obj Sheet(IDispatch* app) {
  return Obj(Get(app, kActiveSheet));
}
Obj Cell(IDispatch* app, const wchar_t* address) {
  // Reads Range(address) on the active sheet; every cell case below uses B2, where BuildWorkbook
  // put its comment, name and conditional format.
  return Obj(Get(Sheet(app), kRange, {Var(address)}));
}
Obj Prop(IDispatch* object, DISPID id, std::vector<Var> args = {}) {
  return Obj(Get(object, id, std::move(args)));
}
Obj Shape(IDispatch* app, const wchar_t* name) {
  // Goes through Shapes.Item with the shape's name, "Box" or "Chart", as set in BuildWorkbook.
  return Prop(Prop(Sheet(app), kShapes), kItem, {Var(name)});
}

// A sheet with a commented cell under a defined name, a conditional format, a text box
// and a chart: every object the members below belong to can be reached in it.
std::unique_ptr<excelsim::Workbook> BuildWorkbook() {
  auto book = std::make_unique<excelsim::Workbook>();
  book->SetFile(L"", L"Ids.xlsx");
  excelsim::Worksheet& sheet = book->AddSheet(L"Data");
  // SetValue takes row then column, so (2, 2) is B2, the cell whose Comment, Name and
  // FormatConditions the cases below fetch.
  sheet.SetValue(2, 2, excelsim::CellValue::Text(L"ab"));
  sheet.SetComment(2, 2, {L"Ann", L"Note", {}});
  // Label covers exactly $B$2, so Range("B2").Name returns a Name object for the Name case.
  book->AddName({L"Label", L"Data!$B$2", -1, false});
  excelsim::ConditionalFormatting formatting;
  // Areas are first row, first column, last row, last column, so {2, 2, 2, 2} is B2 alone.
  formatting.appliesTo = {{2, 2, 2, 2}};
  excelsim::ConditionalRule rule;
  rule.type = excelsim::xlExpression;
  rule.formulas = {L"B2=\"ab\""};
  rule.priority = 1;
  formatting.rules = {rule};
  sheet.AddConditionalFormatting(formatting);
  excelsim::Shape box;
  box.name = L"Box";
  box.type = excelsim::msoTextBox;
  box.adjustments = {0.5};
  // One paragraph holding "One", with a single run starting at 0 of length 3 that covers all three
  // characters.
  box.text.paragraphs = {{L"One", {{0, 3, excelsim::Font{}}}, 1, 0, 0, 1, 1, 0, L"", 0}};
  sheet.AddShape(box);
  excelsim::Shape chart;
  chart.name = L"Chart";
  chart.type = excelsim::msoChart;
  chart.chart.kind = L"barChart";
  chart.chart.series = {{L"S", {1, 2}}};
  // The chart shape gives the Chart case an object to fetch through the shape's Chart member.
  sheet.AddShape(chart);
  return book;
}

// Built anew on each call, and each Getter navigates from the live Application, so cases hold no
// objects between tests.
std::vector<ObjectCase> Cases() {
  return {
      {"Application",
       [](IDispatch* app) {
         // Adds a reference for the returned Obj, so releasing it leaves the fixture's own
         // reference to m_app in place.
         app->AddRef();
         return Obj(app);
       },
       {{L"Evaluate", 1},
        {L"Selection", 147},
        {L"Quit", 302},
        {L"ActiveCell", 305},
        {L"ActiveSheet", 307},
        {L"ActiveWorkbook", 308},
        {L"DisplayAlerts", 343},
        {L"Interactive", 361},
        {L"Version", 392},
        {L"AddIns", 549},
        {L"Visible", 558},
        {L"Workbooks", 572},
        {L"ActiveWindow", 759},
        {L"Dialogs", 761},
        {L"COMAddIns", 1796},
        {L"Hwnd", 1950}}},
      {"Workbooks",
       [](IDispatch* app) { return Prop(app, kWorkbooks); },
       {{L"Count", 118}, {L"Item", 170}, {L"Add", 181}, {L"Open", 682}}},
      {"Workbook",
       [](IDispatch* app) { return Prop(app, kActiveWorkbook); },
       {{L"Name", 110},
        {L"Close", 277},
        {L"Save", 283},
        {L"Colors", 286},
        {L"FullName", 289},
        {L"Path", 291},
        {L"Activate", 304},
        {L"ActiveSheet", 307},
        {L"Names", 442},
        {L"Sheets", 485},
        {L"Worksheets", 494},
        {L"BuiltinDocumentProperties", 1176}}},
      {"Worksheets",
       [](IDispatch* app) { return Prop(Prop(app, kActiveWorkbook), kWorksheets); },
       {{L"Count", 118}, {L"Item", 170}}},
      {"Worksheet",
       Sheet,
       {{L"Evaluate", 1},
        {L"Name", 110},
        {L"Range", 197},
        {L"Cells", 238},
        {L"Activate", 304},
        {L"UsedRange", 412},
        {L"Visible", 558},
        {L"PageSetup", 998},
        {L"Shapes", 1377}}},
      {"PageSetup",
       [](IDispatch* app) { return Prop(Sheet(app), 998); },
       {{L"PrintGridlines", 1004}, {L"PrintArea", 1019}}},
      {"Range",
       [](IDispatch* app) { return Cell(app, L"B2"); },
       {{L"Value", 6},
        {L"Name", 110},
        {L"Count", 118},
        {L"Width", 122},
        {L"Height", 123},
        {L"Top", 126},
        {L"Left", 127},
        {L"Interior", 129},
        {L"Orientation", 134},
        {L"HorizontalAlignment", 136},
        {L"VerticalAlignment", 137},
        {L"Text", 138},
        {L"Font", 146},
        {L"Item", 170},
        {L"IndentLevel", 201},
        {L"MergeCells", 208},
        {L"Select", 235},
        {L"Address", 236},
        {L"Column", 240},
        {L"Columns", 241},
        {L"Row", 257},
        {L"Rows", 258},
        {L"WrapText", 276},
        {L"Activate", 304},
        {L"Find", 398},
        {L"Borders", 435},
        {L"Areas", 568},
        {L"Characters", 603},
        {L"MergeArea", 681},
        {L"Comment", 910},
        {L"FormatConditions", 1481}}},
      {"Areas",
       [](IDispatch* app) { return Prop(Cell(app, L"B2"), 568); },
       {{L"Count", 118}, {L"Item", 170}}},
      {"Name", [](IDispatch* app) { return Prop(Cell(app, L"B2"), 110); }, {{L"Name", 110}}},
      {"Font",
       [](IDispatch* app) { return Prop(Cell(app, L"B2"), 146); },
       {{L"Bold", 96},
        {L"Color", 99},
        {L"Italic", 101},
        {L"Size", 104},
        {L"Strikethrough", 105},
        {L"Underline", 106},
        {L"Name", 110},
        {L"Superscript", 178},
        {L"Subscript", 179}}},
      {"Characters",
       [](IDispatch* app) { return Prop(Cell(app, L"B2"), 603, {Var(1L)}); },
       {{L"Count", 118}, {L"Font", 146}}},
      {"Interior",
       [](IDispatch* app) { return Prop(Cell(app, L"B2"), 129); },
       {{L"Pattern", 95}, {L"ColorIndex", 97}, {L"PatternColorIndex", 98}, {L"Color", 99}}},
      {"Borders", [](IDispatch* app) { return Prop(Cell(app, L"B2"), 435); }, {{L"Item", 170}}},
      {"Border",
       [](IDispatch* app) { return Prop(Prop(Cell(app, L"B2"), 435), kItem, {Var(8L)}); },
       {{L"Color", 99}, {L"LineStyle", 119}, {L"Weight", 120}}},
      {"Comment", [](IDispatch* app) { return Prop(Cell(app, L"B2"), 910); }, {{L"Text", 138}}},
      {"FormatConditions",
       [](IDispatch* app) { return Prop(Cell(app, L"B2"), 1481); },
       {{L"Count", 118}, {L"Item", 170}}},
      {"FormatCondition",
       [](IDispatch* app) { return Prop(Prop(Cell(app, L"B2"), 1481), kItem, {Var(1L)}); },
       {{L"Type", 108},
        {L"Interior", 129},
        {L"Font", 146},
        {L"Borders", 435},
        {L"Operator", 797},
        {L"Formula1", 1579},
        {L"Formula2", 1580},
        {L"AppliesTo", 2868},
        {L"StopIfTrue", 2870}}},
      {"Window", [](IDispatch* app) { return Prop(app, kActiveWindow); }, {{L"Zoom", 663}}},
      {"Dialogs", [](IDispatch* app) { return Prop(app, kDialogs); }, {{L"Item", 170}}},
      {"Dialog",
       [](IDispatch* app) { return Prop(Prop(app, kDialogs), kItem, {Var(145L)}); },
       {{L"Show", 496}}},
      {"AddIns", [](IDispatch* app) { return Prop(app, kAddIns); }, {{L"Count", 118}, {L"Item", 170}}},
      {"AddIn",
       [](IDispatch* app) { return Prop(Prop(app, kAddIns), kItem, {Var(1L)}); },
       {{L"Installed", 550}}},
      {"COMAddIn",
       [](IDispatch* app) {
         // The COMAddIns list holds Test.IdsAddIn, registered in SetUp with LoadBehavior 3.
         Obj list = Prop(app, kComAddIns);
         // Unlike ComAddIn in the add-in test, the ProgID goes by value here.
         return Obj(Call(list, 0, {Var(L"Test.IdsAddIn")}));
       },
       {{L"Object", 7}}},
      {"Shapes", [](IDispatch* app) { return Prop(Sheet(app), kShapes); }, {{L"Count", 118}, {L"Item", 170}}},
      {"Shape",
       [](IDispatch* app) { return Shape(app, L"Box"); },
       {{L"Chart", 7},
        {L"Rotation", 59},
        {L"Type", 108},
        {L"Name", 110},
        {L"Width", 122},
        {L"Height", 123},
        {L"Top", 126},
        {L"Left", 127},
        {L"Copy", 551},
        {L"Visible", 558},
        {L"TextFrame", 658},
        {L"Line", 817},
        {L"Fill", 1663},
        {L"Adjustments", 1691},
        {L"AutoShapeType", 1692},
        {L"Connector", 1695},
        {L"ConnectorFormat", 1696},
        {L"GroupItems", 1697},
        {L"HorizontalFlip", 1698},
        {L"VerticalFlip", 1703},
        {L"TextFrame2", 2621}}},
      {"TextFrame",
       [](IDispatch* app) { return Prop(Shape(app, L"Box"), 658); },
       {{L"HorizontalAlignment", 136}, {L"VerticalAlignment", 137}, {L"Characters", 603}}},
      {"LineFormat",
       [](IDispatch* app) { return Prop(Shape(app, L"Box"), 817); },
       {{L"BeginArrowheadLength", 101},
        {L"BeginArrowheadStyle", 102},
        {L"BeginArrowheadWidth", 103},
        {L"DashStyle", 104},
        {L"EndArrowheadLength", 105},
        {L"EndArrowheadStyle", 106},
        {L"EndArrowheadWidth", 107},
        {L"ForeColor", 108},
        {L"Transparency", 111},
        {L"Visible", 112},
        {L"Weight", 113}}},
      {"FillFormat",
       [](IDispatch* app) { return Prop(Shape(app, L"Box"), 1663); },
       {{L"ForeColor", 101}, {L"Transparency", 109}, {L"Visible", 111}}},
      {"Chart", [](IDispatch* app) { return Prop(Shape(app, L"Chart"), 7); }, {{L"Export", 1414}}},
  };
}

class ExcelDispatchIdsTest : public testing::Test {
 protected:
  void SetUp() override {
    SimHome();
    CoInitialize(nullptr);
    excelcom::InstallExcel();
    // Registered before Excel starts so the COMAddIn case finds Test.IdsAddIn in COMAddIns.
    RegisterTestAddIn(L"Test.IdsAddIn", 3, AddInPath());
    // Sets the OPEN option to an .xlam path before Excel starts; the AddIn case reads item 1 of
    // the AddIns collection.
    SetRegistryText(HKEY_CURRENT_USER, L"Software\\Microsoft\\Office\\16.0\\Excel\\Options", L"OPEN",
                    L"\"/addins/Tools.xlam\"");
    // Excel is started as a user would, and RunningExcel then returns the Application of that
    // running instance rather than creating a new one.
    excelcom::UserStartsExcel();
    ASSERT_TRUE(excelcom::UserOpensWorkbook(BuildWorkbook()));
    m_app = RunningExcel();
    ASSERT_TRUE(m_app.p);
  }
  void TearDown() override {
    // Released by hand and nulled so the reference is dropped before Excel is closed and COM
    // uninitialized.
    if (m_app.p) m_app.p->Release();
    m_app.p = nullptr;
    excelcom::UserClosesExcel();
    CoUninitialize();
  }
  Obj m_app;
};

TEST_F(ExcelDispatchIdsTest, EveryMemberAnswersByNameWithExcelsOwnId) {
  for (const ObjectCase& c : Cases()) {
    // Each Getter runs against the live instance, so a case whose path fails returns null and the
    // ASSERT stops the whole test at that object.
    Obj object = c.get(m_app);
    ASSERT_NE(object.p, nullptr) << c.object;
    for (const Member& m : c.members) {
      std::wstring name = m.name;
      // GetIDsOfNames takes a non-const LPOLESTR array, so the name is copied into a writable
      // std::wstring.
      LPOLESTR names[] = {name.data()};
      // Starting from DISPID_UNKNOWN means a call that never writes id fails the comparison below.
      DISPID id = DISPID_UNKNOWN;
      EXPECT_EQ(object->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK)
          << c.object << "." << std::string(name.begin(), name.end());
      EXPECT_EQ(id, m.id) << c.object << "." << std::string(name.begin(), name.end());
    }
  }
}

}  // namespace
}  // namespace tessarine::test

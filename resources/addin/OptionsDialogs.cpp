// The dialog templates of the options sheet's pages and size dialogs, and the Template menu.

#include <afxcmn.h>
#include <afxwin.h>

#include "resources/addin/OptionsResource.h"
#include "standin/DialogTemplates.h"

namespace {

using standin::DialogControl;

// Id shared by every label made without one of its own; GetDlgItem with it returns whichever such
// label was created first.
constexpr int kLabel = 0xFFFF;
// The level and weight combos use identical bits: editable drop-downs whose lists keep their
// entries sorted.
constexpr DWORD kLevelCombo = CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kWeightCombo = CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP;
// Colour pickers are fixed-height, owner-drawn drop-down lists that still store item strings, so
// the owner paints each item while text lookups keep working.
constexpr DWORD kColourPicker =
    CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP;
// A drop-down list whose value can only be picked, not typed.
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
// WS_GROUP on the first radio button starts a group, and the kRadio buttons created right after it
// join that group; auto radio buttons clear the others in the group when clicked.
constexpr DWORD kFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// A report-view list whose selection stays shown while it lacks focus.
constexpr DWORD kSizeList = LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;

// Initialisers follow DialogControl's order: id, class name, text, style, then the rectangle as
// left, top, right, bottom.
DialogControl Label(const wchar_t* text, RECT rect, int id = kLabel) {
  return {id, L"Static", text, 0, rect};
}
// Combos start with empty text. Their rectangles below are 100 or more units high, against 12 for
// edits, because a combo's height counts its dropped list.
DialogControl Combo(int id, DWORD style, RECT rect) {
  return {id, L"ComboBox", L"", style, rect};
}
DialogControl Button(int id, const wchar_t* text, DWORD style, RECT rect) {
  return {id, L"Button", text, style, rect};
}
DialogControl Edit(int id, DWORD style, RECT rect) {
  return {id, L"Edit", L"", style, rect};
}

// Level rows sit 18 units apart, with weight and colour sections side by side below. Only the
// three level labels carry ids of their own, so they are the only labels here that GetDlgItem can
// tell apart; the rest share kLabel.
standin::DialogTemplate BorderPage() {
  // The colour radio group starts at By Level and takes the two buttons after it; the colour
  // combos come later in creation order, so GW_HWNDNEXT walks the three radios before reaching
  // them.
  return {L"Border",
          {Label(L"Level", {7, 7, 170, 90}),
           Label(L"Thin Border:", {14, 20, 74, 30}, IDC_BORDER_LEVEL_LABEL),
           Combo(IDC_BORDER_LEVEL, kLevelCombo, {80, 18, 230, 118}),
           Label(L"Medium Border:", {14, 38, 74, 48}, IDC_MEDIUM_BORDER_LEVEL_LABEL),
           Combo(IDC_MEDIUM_BORDER_LEVEL, kLevelCombo, {80, 36, 230, 136}),
           Label(L"Thick Border:", {14, 56, 74, 66}, IDC_THICK_BORDER_LEVEL_LABEL),
           Combo(IDC_THICK_BORDER_LEVEL, kLevelCombo, {80, 54, 230, 154}),
           Button(IDC_BORDER_ON_ONE_LEVEL, L"Place all the borders on one level", kCheck, {14, 74, 230, 84}),
           Label(L"Line Weight", {7, 96, 120, 170}),
           Label(L"Thin:", {14, 110, 50, 120}),
           Combo(IDC_THIN_WEIGHT, kWeightCombo, {54, 108, 110, 208}),
           Label(L"Medium:", {14, 128, 50, 138}),
           Combo(IDC_MEDIUM_WEIGHT, kWeightCombo, {54, 126, 110, 226}),
           Label(L"Thick:", {14, 146, 50, 156}),
           Combo(IDC_THICK_WEIGHT, kWeightCombo, {54, 144, 110, 244}),
           Label(L"Color", {126, 96, 300, 200}),
           Button(IDC_LINE_BY_LEVEL, L"ByLevel", kFirstRadio, {132, 108, 290, 118}),
           Button(IDC_LINE_CONVERT, L"Convert to MicroStation Color", kRadio, {132, 120, 290, 130}),
           Button(IDC_LINE_BY_WEIGHT, L"By Weight", kRadio, {132, 132, 290, 142}),
           Label(L"Thin:", {140, 148, 176, 158}),
           Combo(IDC_THIN_COLOUR, kColourPicker, {180, 146, 290, 296}),
           Label(L"Medium:", {140, 164, 176, 174}),
           Combo(IDC_MEDIUM_COLOUR, kColourPicker, {180, 162, 290, 312}),
           Label(L"Thick:", {140, 180, 176, 190}),
           Combo(IDC_THICK_COLOUR, kColourPicker, {180, 178, 290, 328})}};
}

// Same layout as the border page, with two weight rows and two colour rows; its level labels
// likewise have their own ids.
standin::DialogTemplate TextPage() {
  // Again the first colour button starts the radio group and the next two join it.
  return {L"Text",
          {Label(L"Level", {7, 7, 170, 90}),
           Label(L"Regular:", {14, 20, 74, 30}, IDC_TEXT_LEVEL_LABEL),
           Combo(IDC_TEXT_LEVEL, kLevelCombo, {80, 18, 230, 118}),
           Label(L"Bold:", {14, 38, 74, 48}, IDC_BOLD_TEXT_LEVEL_LABEL),
           Combo(IDC_BOLD_TEXT_LEVEL, kLevelCombo, {80, 36, 230, 136}),
           Label(L"Italic:", {14, 56, 74, 66}, IDC_ITALIC_TEXT_LEVEL_LABEL),
           Combo(IDC_ITALIC_TEXT_LEVEL, kLevelCombo, {80, 54, 230, 154}),
           Button(IDC_TEXT_ON_ONE_LEVEL, L"Place all the text on one level", kCheck, {14, 74, 230, 84}),
           Label(L"Line Weight", {7, 96, 120, 170}),
           Label(L"Regular:", {14, 110, 50, 120}),
           Combo(IDC_REGULAR_WEIGHT, kWeightCombo, {54, 108, 110, 208}),
           Label(L"Bold:", {14, 128, 50, 138}),
           Combo(IDC_BOLD_WEIGHT, kWeightCombo, {54, 126, 110, 226}),
           Label(L"Color", {126, 96, 300, 200}),
           Button(IDC_TEXT_BY_LEVEL, L"By Level", kFirstRadio, {132, 108, 290, 118}),
           Button(IDC_TEXT_CONVERT, L"Convert to MicroStation Color", kRadio, {132, 120, 290, 130}),
           Button(IDC_TEXT_BY_STYLE, L"By Font Style", kRadio, {132, 132, 290, 142}),
           Label(L"Regular:", {140, 148, 176, 158}),
           Combo(IDC_REGULAR_COLOUR, kColourPicker, {180, 146, 290, 296}),
           Label(L"Bold:", {140, 164, 176, 174}),
           Combo(IDC_BOLD_COLOUR, kColourPicker, {180, 162, 290, 312})}};
}

// In each section the three radio buttons are made one after another, even though the third sits
// below the scale row, so they form one group in the order autofit, scale, specify; the combo and
// edit controls come after them.
standin::DialogTemplate ScalePage() {
  // Each "..." push button sits beside its section's third radio, and child order, and so
  // GetWindow order, follows this list.
  return {L"Scale",
          {Label(L"Cell Scale", {7, 7, 300, 90}),
           Button(IDC_CELL_AUTOFIT, L"Autofit cell to font height", kFirstRadio, {14, 18, 200, 28}),
           Button(IDC_CELL_SCALE, L"Scale", kRadio, {14, 30, 60, 40}),
           Button(IDC_CELL_SIZES, L"Specify the column widths and row heights.", kRadio, {14, 66, 240, 76}),
           Label(L"Scale:", {70, 30, 100, 40}),
           Combo(IDC_CELL_SCALE_LIST, kList, {104, 28, 220, 200}),
           Label(L"Custom:", {70, 48, 100, 58}),
           Edit(IDC_CELL_DRAWING_UNITS, kEdit, {104, 46, 140, 58}),
           Label(L"master units = ", {142, 48, 190, 58}),
           Edit(IDC_CELL_EXCEL_POINTS, kEdit, {192, 46, 228, 58}),
           Label(L"Excel points", {230, 48, 290, 58}),
           Button(IDC_TABLE_SIZES_BUTTON, L"...", BS_PUSHBUTTON | WS_TABSTOP, {244, 64, 264, 78}),
           Label(L"Text Height", {7, 96, 300, 180}),
           Button(IDC_FONT_AUTOFIT, L"Autofit font height to cell", kFirstRadio, {14, 108, 200, 118}),
           Button(IDC_FONT_SCALE, L"Scale", kRadio, {14, 120, 60, 130}),
           Button(IDC_FONT_SIZES, L"Specify the text heights.", kRadio, {14, 156, 240, 166}),
           Label(L"Scale:", {70, 120, 100, 130}),
           Combo(IDC_FONT_SCALE_LIST, kList, {104, 118, 220, 290}),
           Label(L"Custom:", {70, 138, 100, 148}),
           Edit(IDC_FONT_DRAWING_UNITS, kEdit, {104, 136, 140, 148}),
           Label(L"master units = ", {142, 138, 190, 148}),
           Edit(IDC_FONT_EXCEL_POINTS, kEdit, {192, 136, 228, 148}),
           Label(L"Excel font points", {230, 138, 300, 148}),
           Button(IDC_FONT_SIZES_BUTTON, L"...", BS_PUSHBUTTON | WS_TABSTOP, {244, 154, 264, 168})}};
}

// A doubled ampersand shows as one, since a single & marks the next letter as a mnemonic; the
// title reads Object & Font.
standin::DialogTemplate ObjectPage() {
  // WS_GROUP on the Border check box starts a new group, which ends the font radio group after the
  // two font buttons.
  return {L"Object && Font",
          {Label(L"Font", {7, 7, 150, 40}),
           Button(IDC_MICROSTATION_FONT, L"MicroStation Font", kFirstRadio, {14, 18, 140, 28}),
           Button(IDC_EXCEL_FONT, L"Excel Font", kRadio, {14, 30, 140, 40}),
           Label(L"Import Object", {7, 48, 150, 140}),
           Button(IDC_IMPORT_BORDER, L"Border", kCheck | WS_GROUP, {14, 60, 80, 70}),
           Button(IDC_IMPORT_TEXT, L"Text", kCheck, {14, 72, 80, 82}),
           Button(IDC_IMPORT_SHADING, L"Shading", kCheck, {14, 84, 80, 94}),
           Button(IDC_IMPORT_PATTERN, L"Pattern", kCheck, {14, 96, 80, 106}),
           Button(IDC_IMPORT_AUTOSHAPE, L"AutoShape", kCheck, {84, 60, 150, 70}),
           Button(IDC_IMPORT_PICTURE, L"Picture", kCheck, {84, 72, 150, 82}),
           Button(IDC_IMPORT_CHART, L"Chart", kCheck, {84, 84, 150, 94}),
           Label(L"Level for Other Objects", {160, 7, 300, 80}), Label(L"Shape:", {166, 20, 230, 30}),
           Combo(IDC_AUTOSHAPE_LEVEL, kLevelCombo, {166, 32, 294, 132}),
           Label(L"Pattern && Shading:", {166, 50, 294, 60}),
           Combo(IDC_PATTERN_LEVEL, kLevelCombo, {166, 62, 294, 162})}};
}

// Label and field rows 18 units apart; the template path box is read-only, and the "..." button
// sits beside the folder field.
standin::DialogTemplate OtherPage() {
  // The link path type is a pick-only list, while rotation and folder are free-text edits.
  return {
      L"Other",
      {Label(L"Rotation Degree:", {7, 9, 90, 19}), Edit(IDC_ROTATION, kEdit, {94, 7, 150, 19}),
       Label(L"Link Path Type:", {7, 27, 90, 37}), Combo(IDC_LINK_PATH_TYPE, kList, {94, 25, 200, 90}),
       Label(L"Pictures Folder:", {7, 45, 90, 55}), Edit(IDC_PICTURES_FOLDER, kEdit, {94, 43, 270, 55}),
       Button(IDC_BROWSE_FOLDER, L"...", BS_PUSHBUTTON | WS_TABSTOP, {274, 43, 294, 55}),
       Button(IDC_ONLY_PRINT_AREA, L"Import the print area only", kCheck, {7, 63, 200, 73}),
       Button(IDC_USE_RANGE_NAME, L"Use Range Name", kCheck, {7, 75, 200, 85}),
       Button(IDC_SPLIT_TO_COLUMNS, L"Split imported table into columns", kCheck, {7, 87, 200, 97}),
       Button(IDC_AUTO_LOAD_TEMPLATE, L"Load the option template specified by NORVO_TS_OPT automatically.",
              kCheck, {7, 105, 294, 115}),
       Edit(IDC_TEMPLATE_PATH, kEdit | ES_READONLY, {7, 117, 294, 129})}};
}

// Both size lists use report view with LVS_SINGLESEL, so each allows one selected row; they are
// given as raw DialogControl records with the SysListView32 class.
standin::DialogTemplate TableSizeDialog() {
  // IDOK is the default push button, and each list has its own + and - buttons beneath it.
  return {L"Specify the column widths and row heights",
          {Label(L"Width / Height in MicroStation:", {7, 9, 120, 19}),
           Edit(IDC_SIZE_VALUE, kEdit, {124, 7, 180, 19}),
           Label(L"Drawing Units", {184, 9, 240, 19}),
           Label(L"Column Widths:", {7, 27, 120, 37}),
           {IDC_COLUMN_WIDTHS, L"SysListView32", L"", kSizeList | LVS_SINGLESEL, {7, 39, 147, 180}},
           Button(IDC_ADD_COLUMN, L"+", BS_PUSHBUTTON | WS_TABSTOP, {7, 184, 27, 198}),
           Button(IDC_REMOVE_COLUMN, L"-", BS_PUSHBUTTON | WS_TABSTOP, {31, 184, 51, 198}),
           Label(L"Row Heights:", {157, 27, 270, 37}),
           {IDC_ROW_HEIGHTS, L"SysListView32", L"", kSizeList | LVS_SINGLESEL, {157, 39, 297, 180}},
           Button(IDC_ADD_ROW, L"+", BS_PUSHBUTTON | WS_TABSTOP, {157, 184, 177, 198}),
           Button(IDC_REMOVE_ROW, L"-", BS_PUSHBUTTON | WS_TABSTOP, {181, 184, 201, 198}),
           Button(IDOK, L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, {187, 206, 237, 220}),
           Button(IDCANCEL, L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, {247, 206, 297, 220})}};
}

// The points combo is editable and has no CBS_SORT, so its entries stay in the order they are
// added.
standin::DialogTemplate FontSizesDialog() {
  // Without LVS_SINGLESEL, the font size list allows several rows to be selected at once.
  return {L"Font Size Map",
          {Label(L"Font Size in Excel:", {7, 9, 120, 19}),
           Combo(IDC_FONT_POINTS, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, {124, 7, 170, 120}),
           Label(L"Points", {174, 9, 220, 19}),
           Label(L"Text Height in MicroStation:", {7, 27, 120, 37}),
           Edit(IDC_TEXT_HEIGHT, kEdit, {124, 25, 170, 37}),
           Label(L"Drawing Units", {174, 27, 230, 37}),
           Label(L"Text Width in MicroStation:", {7, 45, 120, 55}),
           Edit(IDC_TEXT_WIDTH, kEdit, {124, 43, 170, 55}),
           Label(L"Drawing Units", {174, 45, 230, 55}),
           Button(IDC_ADD_FONT_SIZE, L"Add", BS_PUSHBUTTON | WS_TABSTOP, {240, 7, 290, 21}),
           Button(IDC_REMOVE_FONT_SIZE, L"Remove", BS_PUSHBUTTON | WS_TABSTOP, {240, 25, 290, 39}),
           {IDC_FONT_SIZE_LIST, L"SysListView32", L"", kSizeList, {7, 63, 290, 190}},
           Button(IDOK, L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, {180, 198, 230, 212}),
           Button(IDCANCEL, L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, {240, 198, 290, 212})}};
}

}  // namespace

// Every template is registered against the module that AfxGetResourceHandle returns, so dialogs
// and menus created from these ids on that module find them.
void RegisterOptionsResources() {
  const HINSTANCE module = AfxGetResourceHandle();
  standin::RegisterDialogTemplate(module, IDD_BORDER_OPT, BorderPage());
  standin::RegisterDialogTemplate(module, IDD_TEXT_OPT, TextPage());
  standin::RegisterDialogTemplate(module, IDD_SCALE_OPT, ScalePage());
  standin::RegisterDialogTemplate(module, IDD_OBJECT_OPT, ObjectPage());
  standin::RegisterDialogTemplate(module, IDD_OTHER_OPT, OtherPage());
  standin::RegisterDialogTemplate(module, IDD_TABLE_SIZE, TableSizeDialog());
  standin::RegisterDialogTemplate(module, IDD_FONT_SIZES, FontSizesDialog());
  // One popup, Options, with two commands; an empty {} marks an item with no submenu.
  standin::RegisterMenuTemplate(
      module, IDR_TEMPLATE_MENU,
      {{0,
        L"Options",
        {{ID_LOAD_FROM_FILE, L"Load from file", {}}, {ID_SAVE_TO_FILE, L"Save to file", {}}}}});
}

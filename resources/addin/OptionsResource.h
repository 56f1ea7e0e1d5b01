/*
 * Gives the numbers by which code and the resource scripts name the same dialogs, menu, menu
 * commands and controls, grouped by the page or dialog that holds them. Dialog, menu and command
 * ids are UINT, while control ids are int, matching the int id that Win32 calls such as GetDlgItem
 * take. Within each group every control id is distinct, but the same numbers recur across groups,
 * because a control id is only looked up inside its own dialog.
 */
#pragma once
// Resource ids of the options sheet, its pages and its two size dialogs.

#include <windef.h>

// Dialogs and the Template button's menu.
inline constexpr UINT IDD_BORDER_OPT = 231;
inline constexpr UINT IDD_TEXT_OPT = 232;
inline constexpr UINT IDD_SCALE_OPT = 233;
inline constexpr UINT IDD_OBJECT_OPT = 234;
inline constexpr UINT IDD_OTHER_OPT = 235;
// IDD_TABLE_SIZE and IDR_TEMPLATE_MENU both use 216; a dialog and a menu can share a number
// because a resource is found by its type as well as its id.
inline constexpr UINT IDD_TABLE_SIZE = 216;
inline constexpr UINT IDD_FONT_SIZES = 217;
inline constexpr UINT IDR_TEMPLATE_MENU = 216;
// The two menu command ids start at 32768, apart from every control id here, which stays below
// 1040.
inline constexpr UINT ID_LOAD_FROM_FILE = 32768;
inline constexpr UINT ID_SAVE_TO_FILE = 32769;
inline constexpr UINT ID_HELP_COMMAND = 9;
inline constexpr int IDC_TEMPLATE = 103;

// Border page.
inline constexpr int IDC_BORDER_LEVEL = 248;
// 249 is used again for IDC_BOLD_WEIGHT under the Text page; a repeated id may only appear in
// different dialogs, since one dialog resolves an id to a single control.
inline constexpr int IDC_MEDIUM_BORDER_LEVEL = 249;
inline constexpr int IDC_THICK_BORDER_LEVEL = 250;
inline constexpr int IDC_BORDER_LEVEL_LABEL = 261;
inline constexpr int IDC_MEDIUM_BORDER_LEVEL_LABEL = 265;
inline constexpr int IDC_THICK_BORDER_LEVEL_LABEL = 266;
inline constexpr int IDC_BORDER_ON_ONE_LEVEL = 251;
inline constexpr int IDC_THIN_WEIGHT = 252;
inline constexpr int IDC_MEDIUM_WEIGHT = 253;
inline constexpr int IDC_THICK_WEIGHT = 254;
inline constexpr int IDC_LINE_BY_LEVEL = 1018;
inline constexpr int IDC_LINE_CONVERT = 1019;
inline constexpr int IDC_LINE_BY_WEIGHT = 239;
inline constexpr int IDC_THIN_COLOUR = 260;
inline constexpr int IDC_MEDIUM_COLOUR = 255;
inline constexpr int IDC_THICK_COLOUR = 246;

// Text page.
inline constexpr int IDC_TEXT_LEVEL = 242;
inline constexpr int IDC_BOLD_TEXT_LEVEL = 244;
inline constexpr int IDC_ITALIC_TEXT_LEVEL = 269;
inline constexpr int IDC_TEXT_LEVEL_LABEL = 264;
inline constexpr int IDC_BOLD_TEXT_LEVEL_LABEL = 267;
inline constexpr int IDC_ITALIC_TEXT_LEVEL_LABEL = 270;
inline constexpr int IDC_TEXT_ON_ONE_LEVEL = 245;
inline constexpr int IDC_REGULAR_WEIGHT = 247;
inline constexpr int IDC_BOLD_WEIGHT = 249;
inline constexpr int IDC_TEXT_BY_LEVEL = 258;
inline constexpr int IDC_TEXT_CONVERT = 262;
inline constexpr int IDC_TEXT_BY_STYLE = 263;
inline constexpr int IDC_REGULAR_COLOUR = 256;
inline constexpr int IDC_BOLD_COLOUR = 257;

// Scale page.
inline constexpr int IDC_CELL_AUTOFIT = 1029;
inline constexpr int IDC_CELL_SCALE = 1030;
inline constexpr int IDC_CELL_SIZES = 240;
inline constexpr int IDC_CELL_SCALE_LIST = 1031;
inline constexpr int IDC_CELL_DRAWING_UNITS = 1032;
inline constexpr int IDC_CELL_EXCEL_POINTS = 1033;
inline constexpr int IDC_TABLE_SIZES_BUTTON = 243;
inline constexpr int IDC_FONT_AUTOFIT = 1034;
inline constexpr int IDC_FONT_SCALE = 1035;
inline constexpr int IDC_FONT_SIZES = 241;
inline constexpr int IDC_FONT_SCALE_LIST = 1037;
inline constexpr int IDC_FONT_DRAWING_UNITS = 1038;
inline constexpr int IDC_FONT_EXCEL_POINTS = 1039;
inline constexpr int IDC_FONT_SIZES_BUTTON = 242;

// Object & Font page.
inline constexpr int IDC_MICROSTATION_FONT = 203;
inline constexpr int IDC_EXCEL_FONT = 202;
inline constexpr int IDC_IMPORT_BORDER = 1007;
inline constexpr int IDC_IMPORT_TEXT = 1008;
inline constexpr int IDC_IMPORT_SHADING = 1009;
inline constexpr int IDC_IMPORT_PATTERN = 201;
inline constexpr int IDC_IMPORT_AUTOSHAPE = 221;
inline constexpr int IDC_IMPORT_PICTURE = 223;
inline constexpr int IDC_IMPORT_CHART = 224;
inline constexpr int IDC_AUTOSHAPE_LEVEL = 229;
inline constexpr int IDC_PATTERN_LEVEL = 259;

// Other page.
inline constexpr int IDC_ROTATION = 225;
// 231 matches IDD_BORDER_OPT, but one is a control id and the other a dialog template id, so the
// two lookups never meet.
inline constexpr int IDC_LINK_PATH_TYPE = 231;
inline constexpr int IDC_PICTURES_FOLDER = 227;
inline constexpr int IDC_BROWSE_FOLDER = 228;
// 221 repeats IDC_IMPORT_AUTOSHAPE from the Object & Font page, and 245 below repeats
// IDC_TEXT_ON_ONE_LEVEL, each under a different page.
inline constexpr int IDC_ONLY_PRINT_AREA = 221;
inline constexpr int IDC_USE_RANGE_NAME = 222;
inline constexpr int IDC_SPLIT_TO_COLUMNS = 245;
inline constexpr int IDC_AUTO_LOAD_TEMPLATE = 272;
inline constexpr int IDC_TEMPLATE_PATH = 244;

// Table size dialog.
inline constexpr int IDC_SIZE_VALUE = 248;
inline constexpr int IDC_COLUMN_WIDTHS = 246;
inline constexpr int IDC_ROW_HEIGHTS = 247;
inline constexpr int IDC_ADD_COLUMN = 253;
inline constexpr int IDC_REMOVE_COLUMN = 251;
inline constexpr int IDC_ADD_ROW = 254;
inline constexpr int IDC_REMOVE_ROW = 252;

// Font size map dialog.
inline constexpr int IDC_FONT_POINTS = 252;
inline constexpr int IDC_TEXT_HEIGHT = 253;
inline constexpr int IDC_TEXT_WIDTH = 257;
inline constexpr int IDC_ADD_FONT_SIZE = 254;
inline constexpr int IDC_REMOVE_FONT_SIZE = 255;
inline constexpr int IDC_FONT_SIZE_LIST = 256;

// Registers the dialogs and the menu for the resource module in force.
void RegisterOptionsResources();

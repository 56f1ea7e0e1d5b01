#pragma once
// The texts the session environment, the session window and the output to the drawing show.

namespace sessiontext {

inline constexpr const wchar_t* kStartingExcel = L"Starting Excel...";
inline constexpr const wchar_t* kExcelStartFailed =
    L"Tessarine failed to start Excel.\n\nThis may be due to one of the following reasons:\n1. Make sure "
    L"Excel 2000 or higher is installed.\n2. There may be something wrong with your Excel. Here are two ways "
    L"to fix this issue:\n    a. Run your Microsoft Office Setup to repair your office - restore your office "
    L"to its original state.\n    b. Uninstall your Excel and reinstall it.\n\nNotes:\n. Both ways will keep "
    L"your office customized GUI and data files.\n. For isolation purposes, please consider using other "
    L"computer to do the same task.";
inline constexpr const wchar_t* kAddinNotRegistered =
    L"Tessarine.dll isn't registered normally. Please close MicroStation and reinstall Tessarine.";
inline constexpr const wchar_t* kFirstColumnCorner = L"Identify the top left corner of the first column:";
inline constexpr const wchar_t* kEnterTableOrigin = L"Enter table origin";
inline constexpr const wchar_t* kOutputUnknownError = L"Unknown error raises in OnOutputToDgn function.";
inline constexpr const wchar_t* kProjectWisePathUnknownError =
    L"Unknown error raise in GetWorkbookPathOnProjectWise.";
// A table whose drawing failed is not placed; the session ends with this on the screen.
inline constexpr const wchar_t* kDrawTableFailed = L"The table could not be drawn, so nothing is placed.";
// A record whose place or size no drawing can hold is skipped; a cell's row still counts it.
inline constexpr const wchar_t* kCellRecordOutOfRange =
    L"A cell record from Excel was refused (its place or size lies beyond the drawing) and is left empty.";
inline constexpr const wchar_t* kShapeRecordOutOfRange =
    L"A drawing object record from Excel was refused (its place or size lies beyond the drawing) and is "
    L"skipped.";

}  // namespace sessiontext

// The add-in's COM registration and Excel's add-in registration values.
inline constexpr const wchar_t* kAddinClassKey = L"CLSID\\{3C8E51A7-6B2F-4D90-8E1C-5A7F2B94D0E6}";
inline constexpr const wchar_t* kExcelAddinsCompany = L"Microsoft\\Office\\Excel\\Addins";
inline constexpr const wchar_t* kAddinSection = L"TessarineMSCE.XTSAddinMS";
inline constexpr const wchar_t* kAddinFriendlyName = L"TessarineMSCE";
inline constexpr const wchar_t* kProjectWiseOfficeAddinKey =
    L"Software\\Microsoft\\Office\\Excel\\Addins\\PWOfficeAddIn.ConnectProxy_16";
inline constexpr const wchar_t* kInstallKey = L"SOFTWARE\\Norvo\\NorvoMSCE\\Tessarine";
inline constexpr const wchar_t* kSessionProductWord = L"Tessarine";

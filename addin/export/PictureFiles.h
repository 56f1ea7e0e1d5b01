#pragma once
// Where the add-in saves the image files of pictures and charts, and under which names. The
// MicroStation side attaches each file as a raster reference, so a name must stay inside the
// pictures folder and fit the transfer record's PictureFile field.

#include <mso.h>

#include <ctime>
#include <string>

// The longest path the PictureFile field holds, extension included.
inline constexpr size_t kMaxPictureFileChars = 259;
// Excel 12 (2007) copies charts to the clipboard; older Excel exports them as bitmaps.
inline constexpr int kFirstExcelWithChartCopy = 12;

// The minute a file name of an unsaved workbook is stamped with: "%Y%m%d%H%M".
std::wstring PictureTimeStamp(const std::tm& localTime);

// The file name (no folder) of a shape's image: for a picture, or a chart on Excel 12 or later,
// without extension and with "Picture" shortened to "pic"; for a chart on older Excel, with
// ".bmp". The prefix is the workbook name without folder and extension and "_", or the time stamp
// for a workbook never saved (empty folder). Characters that cannot stand in a file name,
// separators included, become '_' so that the name never leaves the pictures folder. Empty for
// an empty shape name or a shape of another type.
std::wstring PictureFileName(const std::wstring& shapeName, const std::wstring& workbookFolder,
                             const std::wstring& workbookName, long shapeType, int excelVersion,
                             const std::wstring& timeStamp);

// The folder that "PicturesFolder" names, taken relative to the drawing's folder
// ("CurDrawingFolder") when it is relative, with a trailing backslash. The default folder when
// the drawing's folder is unknown, the option is empty, the path is too long, or the folder's
// parent does not exist. Makes the folder; empty when even that fails.
std::wstring ResolvePicturesFolder(const std::wstring& picturesFolder, const std::wstring& drawingFolder,
                                   const std::wstring& defaultFolder);

// The pictures folder from the registry: "Tessarine Pictures\" in the user's documents folder
// unless the drawing's folder and "PicturesFolder" say otherwise. Empty when it cannot be made.
std::wstring GetPicturesFolder();

// The full path of a shape's image file in the pictures folder, as PictureFileName names it (the
// time stamp from the current local time). Empty when the shape is not to be sent: no name,
// another type, no pictures folder, or a path too long for PictureFile once the extension
// (".jpg", ".png", ".gif") is added.
std::wstring MakePictureFileName(const std::wstring& shapeName, const std::wstring& workbookFolder,
                                 const std::wstring& workbookName, long shapeType, int excelVersion);

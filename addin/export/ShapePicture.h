#pragma once
// The image file of a picture or chart shape, for the PictureFile field of its transfer record.

#include <CShape.h>

#include <string>

// Saves the shape's image in the pictures folder and returns the file's full path; empty when the
// shape is not to be sent. A picture, or a chart on Excel 12 or later, is copied to the clipboard
// and saved from there (three attempts, two seconds apart, since another program may hold the
// clipboard; when none gives a file the user is told, naming the picture); a chart on older Excel
// is exported as a bitmap. Excel's COM errors reach the caller as the class library's exceptions.
std::wstring SaveShapePicture(CShape& shape, long shapeType, int excelVersion,
                              const std::wstring& workbookFolder, const std::wstring& workbookName);

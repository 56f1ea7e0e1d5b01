#pragma once
// What the two font map dialogs share: their list of (Excel font, style, MicroStation font) rows,
// the width factor they store, the font map file dialogs and the file named by NORVO_TS_AFM.

#include "app/model/fonts/ExcelFontMap.h"

#include <afxcmn.h>
#include <afxwin.h>

#include <string>

// Written in front of the display name of a font that the font box does not offer.
inline constexpr wchar_t kNotFoundMarker[] = L"*Not Found*";

// The three columns of a font map list, with the given width of the MicroStation font column.
void AddFontMapColumns(CListCtrl& list, int msFontWidth);
// One row per entry, in order: Excel font, style and the display name, marked not found when a
// font box is given and none of its entries begins with that name.
void FillFontMapList(CListCtrl& list, const ExcelFontMapArray& map, const CComboBox* availableFonts);
// One entry per row, in order, its MicroStation font read from the display name (marker removed).
ExcelFontMapArray ReadFontMapList(const CListCtrl& list);
// The display name without a leading not-found marker.
std::wstring WithoutNotFoundMarker(const std::wstring& displayName);

// What OK stores of either dialog: "UseSameTextStyle", "ShowFontMap", the width factor as
// "TextWFactor" and "AutoLoadFontMap". A width factor that reads below 0.000001 (letters read as
// 0) becomes "0.9" first, and one font for all turns the automatic loading off; both arguments
// keep what was stored.
void StoreFontMapSettings(int useSameFont, int showFontMap, std::wstring& widthFactor, int& autoLoad);

// The font map file NORVO_TS_AFM names, or empty.
std::wstring AutoLoadFontMapPath();
// The file's name without its folder.
std::wstring FileNameOf(const std::wstring& path);
bool FontMapFileExists(const std::wstring& path);

// Asks for a font map file to load, starting in "FontMapDlgInitFolder", and keeps the chosen
// folder there. Empty when the user cancels.
std::wstring AskFontMapFileToLoad(CWnd* owner);
// "Save to file": unless the list is empty, asks where to save a font map file ("Untitled", asking
// before replacing one, starting and kept like the load) and writes the list's map there with
// the width factor OK would store.
void SaveFontMapListToFile(CWnd* owner, const CListCtrl& list, const std::wstring& widthFactor);

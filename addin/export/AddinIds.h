#pragma once
// The add-in's identities as COM knows them, its resource ids and the dispatch ids of its
// interface. The class, interface and library ids are those the registration and the type library
// carry; changing one breaks every workstation that registered the add-in.

#include <oaidl.h>
#include <windows.h>

// {7A2D9C41-E35B-4F08-B6A1-0C9E4D37F25B}, "XTESSARINELib" 1.0.
inline constexpr GUID LIBID_XTESSARINELib = {
    0x7A2D9C41, 0xE35B, 0x4F08, {0xB6, 0xA1, 0x0C, 0x9E, 0x4D, 0x37, 0xF2, 0x5B}};
// {4E19C7B2-5A3D-4F60-9E8B-1D27C6A05F93}
inline constexpr IID IID_IXTSAddin = {
    0x4E19C7B2, 0x5A3D, 0x4F60, {0x9E, 0x8B, 0x1D, 0x27, 0xC6, 0xA0, 0x5F, 0x93}};
// {3C8E51A7-6B2F-4D90-8E1C-5A7F2B94D0E6}
inline constexpr CLSID CLSID_XTSAddin = {
    0x3C8E51A7, 0x6B2F, 0x4D90, {0x8E, 0x1C, 0x5A, 0x7F, 0x2B, 0x94, 0xD0, 0xE6}};

// Resources of the add-in's module (resources/addin/resources.list).
inline constexpr UINT IDR_XTSADDIN = 102;    // "REGISTRY": the registration script
inline constexpr UINT IDR_TYPELIB = 1;       // "TYPELIB": the type library
inline constexpr UINT IDR_RIBBON = 103;      // "RIBBON": the ribbon's XML
inline constexpr UINT IDB_FINISH = 210;      // "IMAGE": the Finish button's picture
inline constexpr UINT IDD_SIGNAL = 212;      // the hidden signal window
inline constexpr UINT IDD_PROGRESS = 213;    // the progress window
inline constexpr UINT IDD_PW_CONFIRM = 215;  // "Tessarine for ProjectWise"
inline constexpr UINT IDC_PROGRESS_BAR = 201;
inline constexpr UINT IDC_MESSAGE_TEXT = 219;
inline constexpr UINT IDC_UPDATE_SERVER_COPY = 238;
inline constexpr UINT IDC_FREE = 239;

// Dispatch ids of IXTSAddin.
enum : DISPID {
  DISPID_GETBUTTONIMAGE = 1,
  DISPID_ONRIBBONFINISH = 2,
  DISPID_ONRIBBONRANGEIMPORT = 3,
  DISPID_ONRIBBONOPTIONS = 4,
  DISPID_ONRIBBONHELP = 5,
  DISPID_IMPORTWORKSHEET = 6,
};

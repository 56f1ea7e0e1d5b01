#pragma once
// COM add-ins as Excel hosts them: the ones registered under Excel's Addins key of the current
// user with LoadBehavior 3 are created through COM and connected at start-up, their ribbons are
// built from the custom UI they give, and they are disconnected when Excel quits.

#include <string>
#include <vector>

#include "com/ExcelObjects.h"

namespace excelcom {

inline constexpr const wchar_t* kComAddInsKey = L"Software\\Microsoft\\Office\\Excel\\Addins";

struct RibbonButton {
  std::wstring id, label, onAction, getImage, imageMso, tab, group;
  std::shared_ptr<ComAddInState> owner;
};

void LoadComAddIns(const ExcelRef& excel);
void DisconnectComAddIns(ExcelState& excel);

// The buttons of every connected add-in's ribbon, in the order the XML gives them.
std::vector<RibbonButton> RibbonButtons(const ExcelState& excel);
// Calls the button's onAction callback on its add-in, by name, with a ribbon control; the
// callback's HRESULT (DISP_E_MEMBERNOTFOUND for an unknown button).
HRESULT PressRibbonButton(const ExcelRef& excel, const std::wstring& idOrLabel);
// Calls the button's getImage callback; S_OK when the add-in gave a picture object.
HRESULT LoadButtonImage(const ExcelRef& excel, const std::wstring& idOrLabel);

// The ribbon's control object handed to callbacks.
IDispatch* NewRibbonControl(ExcelRef excel, std::wstring id, std::wstring tag);

}  // namespace excelcom

/*
 * Turns a length typed by the user into master units of the active model. Text with a colon is
 * read as master and sub units. Text with a foot or inch mark is read as feet and inches and
 * converted from standard feet. Anything else is a plain number read by the platform.
 */
#include "app/model/options/DistanceText.h"

#include "common/WhiteSpace.h"

#include <DgnPlatform/DgnModel.h>
#include <Mstn/ISessionMgr.h>
#include <Mstn/MdlApi/msstring.fdf>
#include <Mstn/MdlApi/msunits.fdf>

namespace {

// Standard unit id given to the platform's conversion for the feet value.
constexpr int kStandardUnitFoot = 1100;

// The platform's reading of a number; a part that is not one (an empty part included) reads as 0.
double ToValue(const std::wstring& text) {
  double value = 0.0;
  mdlString_toValue(&value, text.c_str());
  return value;
}

std::wstring TrimChars(const std::wstring& text, const std::wstring& chars) {
  const auto first = text.find_first_not_of(chars);
  if (first == std::wstring::npos) return {};
  return text.substr(first, text.find_last_not_of(chars) - first + 1);
}

const Bentley::DgnPlatform::ModelInfo* ActiveModelInfo() {
  auto* model = Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelP();
  return model != nullptr ? &model->GetModelInfo() : nullptr;
}

double MasterAndSubUnits(const std::wstring& text, std::size_t colon) {
  const double master = ToValue(text.substr(0, colon));
  const double sub = ToValue(text.substr(colon + 1));
  const auto* info = ActiveModelInfo();
  const double subPerMaster = info != nullptr ? info->GetSubPerMaster() : 0.0;
  // For "2:6" with 12 sub units per master this gives 2 + 6/12 = 2.5. Without a model or a
  // positive ratio, the sub part is dropped.
  return subPerMaster > 0.0 ? master + sub / subPerMaster : master;
}

double FeetAndInches(const std::wstring& text) {
  const auto footMark = text.find(L'\'');
  std::wstring feet;
  std::wstring inches;
  if (footMark == std::wstring::npos) {
    inches = TrimChars(text, L" \"");
  } else {
    feet = TrimChars(text.substr(0, footMark), L" '");
    inches = TrimChars(text.substr(footMark + 1), L" \"");
  }
  // For 3' 6" this gives 3 + 6/12 = 3.5 feet. Text with only an inch mark, such as 18", has no
  // feet part and gives 1.5.
  const double lengthInFeet = ToValue(feet) + ToValue(inches) / 12.0;
  const auto* info = ActiveModelInfo();
  // Without an active model the value is returned in feet, unconverted.
  if (info == nullptr) return lengthInFeet;
  double masterUnits = lengthInFeet;
  mdlUnits_convertDistanceFromStandard(&masterUnits, lengthInFeet, kStandardUnitFoot, &info->GetMasterUnit());
  return masterUnits;
}

}  // namespace

double ParseDistanceText(const std::wstring& text) {
  const std::wstring trimmed = Trim(text);
  if (trimmed.empty()) return 0.0;
  // The colon form is checked first, so text holding both a colon and a foot mark is read as
  // master and sub units.
  if (const auto colon = trimmed.find(L':'); colon != std::wstring::npos)
    return MasterAndSubUnits(trimmed, colon);
  if (trimmed.find_first_of(L"'\"") != std::wstring::npos) return FeetAndInches(trimmed);
  return ToValue(trimmed);
}

/*
 * Converts Excel's VARIANT answers to C++ values through TakeAs, which refuses unusable variants,
 * converts with VariantChangeType and clears the variant it was given on every path; it also
 * builds the argument variants passed to Excel.
 */
#include "addin/export/VariantValues.h"

#include <winerror.h>

bool IsVariantUsable(const VARIANT& value) {
  switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_ERROR:
    case VT_UNKNOWN:
      return false;
    default:
      return true;
  }
}

namespace {

// For example, a VT_BSTR of "12" asked for as VT_I4 gives 12, while a VT_NULL gives no value;
// either way the input is cleared.
std::optional<VARIANT> TakeAs(VARIANT& value, VARTYPE type) {
  std::optional<VARIANT> result;
  if (IsVariantUsable(value)) {
    VARIANT converted;
    VariantInit(&converted);
    if (SUCCEEDED(VariantChangeType(&converted, &value, 0, type))) result = converted;
  }
  VariantClear(&value);
  return result;
}

}  // namespace

std::optional<long> TakeLong(VARIANT value) {
  std::optional<VARIANT> converted = TakeAs(value, VT_I4);
  if (!converted) return std::nullopt;
  return converted->lVal;
}

std::optional<double> TakeDouble(VARIANT value) {
  std::optional<VARIANT> converted = TakeAs(value, VT_R8);
  if (!converted) return std::nullopt;
  return converted->dblVal;
}

std::wstring TakeText(VARIANT value) {
  std::optional<VARIANT> converted = TakeAs(value, VT_BSTR);
  if (!converted) return {};
  std::wstring text = converted->bstrVal != nullptr ? std::wstring(converted->bstrVal) : std::wstring();
  // The converted copy owns its own BSTR, which is freed once it has been copied into the string.
  VariantClear(&*converted);
  return text;
}

VARTYPE TakeType(VARIANT value) {
  VARTYPE type = value.vt;
  VariantClear(&value);
  return type;
}

VARIANT LongArgument(long value) {
  VARIANT argument;
  VariantInit(&argument);
  argument.vt = VT_I4;
  argument.lVal = value;
  return argument;
}

VARIANT MissingArgument() {
  VARIANT argument;
  VariantInit(&argument);
  argument.vt = VT_ERROR;
  argument.scode = DISP_E_PARAMNOTFOUND;
  return argument;
}

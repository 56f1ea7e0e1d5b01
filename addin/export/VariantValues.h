#pragma once
// Reading the VARIANTs Excel answers with. Excel reports a font property that differs between
// the characters of a cell as null, and a property it cannot give as an error or empty; such a
// value is not usable and is never taken for a real one. Each Take function owns the variant it
// is given and clears it.

#include <oleauto.h>

#include <optional>
#include <string>

// False for an empty, null or error variant and for an IUnknown pointer.
bool IsVariantUsable(const VARIANT& value);

std::optional<long> TakeLong(VARIANT value);
std::optional<double> TakeDouble(VARIANT value);
// The text of a usable value converted to text; empty otherwise.
std::wstring TakeText(VARIANT value);
// The variant type of the value, as Excel typed it.
VARTYPE TakeType(VARIANT value);

// A VT_I4 argument.
VARIANT LongArgument(long value);
// An argument left out (VT_ERROR with DISP_E_PARAMNOTFOUND).
VARIANT MissingArgument();

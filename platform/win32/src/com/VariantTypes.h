#pragma once
// Checks and views of VARIANT types shared by the VARIANT functions.

#include <oleauto.h>

namespace standin::com {

// A base type (without VT_ARRAY or VT_BYREF) that a VARIANT may hold by value.
bool IsScalarVarType(VARTYPE vt);
// A type that a VARIANT may hold: a scalar, an array of scalars or variants, or a reference to
// either.
bool IsValidVarType(VARTYPE vt);
// The bytes one value of the type takes in an array or behind a reference; 0 for a type that
// has no fixed size.
ULONG SizeOfVarType(VARTYPE vt);
// A by-value, non-owning view of what a by-reference VARIANT points at (src itself otherwise).
// E_INVALIDARG for a null reference or a reference to a VARIANT that is itself a reference.
HRESULT DereferenceShallow(const VARIANT& src, VARIANT& view);

}  // namespace standin::com

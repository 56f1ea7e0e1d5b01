#pragma once
// The OLE umbrella: the COM runtime and automation.

#include <objbase.h>
#include <oleauto.h>

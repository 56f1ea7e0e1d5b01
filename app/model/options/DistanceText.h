#pragma once

#include <string>

// A length typed by the user, in master units of the active model: "m:s" (master and sub units),
// feet and inches (1' 6") converted from feet to the master unit, or a plain number of master
// units. Empty or blank text gives 0.
double ParseDistanceText(const std::wstring& text);

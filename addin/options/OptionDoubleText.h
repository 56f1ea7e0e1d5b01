#pragma once

#include <string>

// The registry text of a floating-point option: the shortest decimal text that reads back to the
// same double, with a full stop in every locale, as the MicroStation side writes its own. Six
// significant digits would turn one third into 0.333333 and drift a table's scale or rotation.
std::wstring FormatOptionDouble(double value);

#pragma once
// A point as a user writes it in a step or an argument: "X,Y" in master units.

#include <string>

namespace tsim::host {

// Reads "X,Y": two finite numbers and nothing else; false for anything else.
bool ParsePoint(const std::string& text, double& x, double& y);

}  // namespace tsim::host

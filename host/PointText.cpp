/*
 * Parses "X,Y" by splitting at the first comma; strtod must consume each side whole.
 */
#include "PointText.h"

#include <cmath>
#include <cstdlib>

namespace tsim::host {

bool ParsePoint(const std::string& text, double& x, double& y) {
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos || comma == 0 || comma + 1 == text.size()) return false;
  char* end = nullptr;
  x = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + comma) return false;
  y = std::strtod(text.c_str() + comma + 1, &end);
  // A second comma fails here: for "1,2,3", strtod stops y at ",3".
  return *end == '\0' && std::isfinite(x) && std::isfinite(y);
}

}  // namespace tsim::host

#pragma once
// The picture of one line of Arial text, for the tests of how texts are drawn.

#include <string>
#include <vector>

#include "DgnPlatform/DgnFile.h"

namespace tessarine::test {

// The SVG of a design file holding one left-baseline line of Arial text of the font size `size`,
// each piece in its own run, regular and bold in turn.
std::string TextLinePicture(std::vector<std::wstring> const& pieces, Bentley::DPoint2d size);

}  // namespace tessarine::test

#pragma once
// The order in which a line's texts are seen, by the Unicode bidirectional algorithm with the
// direction of the line's first strong character: the runs of one direction, in the order they are
// seen from left to right. A run read from the right goes to the viewer whole, which shapes it and
// lays its characters out from the right.

#include <cstddef>
#include <string>
#include <vector>

#include "DgnPlatform/TextBlock.h"

namespace tsim::mstn::render {

struct DirectionalRun {
  size_t start = 0;  // the run's characters in the text, which keeps them in the order they are read
  size_t length = 0;
  bool rightToLeft = false;
};

// Throws std::runtime_error when the runs cannot be resolved (memory exhausted).
std::vector<DirectionalRun> DirectionalRuns(std::wstring const& text);

// A piece of a line, or the characters of it that one run holds.
struct LineSegment {
  Bentley::DgnPlatform::TextLayoutPiece const* piece = nullptr;
  size_t start = 0;  // in the piece's text
  size_t length = 0;
  bool rightToLeft = false;
};

// The segments of a line in the order they are seen from left to right. A stacked fraction is one
// segment and stands in the line as an object does in text, taking the direction around it.
std::vector<LineSegment> VisualSegments(Bentley::DgnPlatform::TextLayoutLine const& line);

}  // namespace tsim::mstn::render

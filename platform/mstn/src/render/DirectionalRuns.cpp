/*
 * Splits a text into runs of one bidirectional level using FriBidi, and maps those runs onto a
 * layout line's pieces. DirectionalRuns gives its runs in visual order, each as a logical start, a
 * length and a direction. VisualSegments joins the pieces into one string, with each fraction as
 * one object replacement character. It then cuts each run at the piece boundaries into segments
 * that point back into the pieces.
 */
#include "render/DirectionalRuns.h"

#include <fribidi.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace tsim::mstn::render {

std::vector<DirectionalRun> DirectionalRuns(std::wstring const& text) {
  // Each wide character is copied one for one as a FriBidi code point.
  static_assert(sizeof(wchar_t) == sizeof(FriBidiChar), "a wide character is a code point");
  auto length = static_cast<FriBidiStrIndex>(text.size());
  std::vector<FriBidiChar> characters(text.begin(), text.end());
  std::vector<FriBidiCharType> types(text.size());
  std::vector<FriBidiBracketType> brackets(text.size());
  std::vector<FriBidiLevel> levels(text.size());
  std::vector<FriBidiStrIndex> visualToLogical(text.size());
  // fribidi_reorder_line rearranges the map it is given, so the map starts as the identity.
  std::iota(visualToLogical.begin(), visualToLogical.end(), 0);
  fribidi_get_bidi_types(characters.data(), length, types.data());
  fribidi_get_bracket_types(characters.data(), length, types.data(), brackets.data());
  // FRIBIDI_PAR_ON lets the paragraph direction come from the text. The resolved direction is
  // written back and passed on to the reordering.
  FriBidiParType direction = FRIBIDI_PAR_ON;
  // An empty text skips FriBidi and gives no runs. A zero return from either call is a failure,
  // reported as a runtime_error.
  if (length > 0 && (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                                         levels.data()) == 0 ||
                     fribidi_reorder_line(0, types.data(), length, 0, direction, levels.data(), nullptr,
                                          visualToLogical.data()) == 0))
    throw std::runtime_error("The directions of a text could not be resolved: out of memory.");
  // Each run of one level is whole and in one piece in the visual order, reversed when it reads
  // from the right.
  std::vector<DirectionalRun> runs;
  for (size_t visual = 0; visual < text.size();) {
    FriBidiLevel level = levels[visualToLogical[visual]];
    size_t end = visual;
    while (end < text.size() && levels[visualToLogical[end]] == level) ++end;
    // For example, take logical "abcXYZ" with XYZ right to left. Visual positions 3 to 5 map to
    // logical 5, 4 and 3, so first is 5, last is 3, and the run starts at 3 with length 3.
    auto first = static_cast<size_t>(visualToLogical[visual]),
         last = static_cast<size_t>(visualToLogical[end - 1]);
    bool rightToLeft = FRIBIDI_LEVEL_IS_RTL(level);
    size_t start = rightToLeft ? last : first;
    runs.push_back(DirectionalRun{start, end - visual, rightToLeft});
    visual = end;
  }
  return runs;
}

std::vector<LineSegment> VisualSegments(Bentley::DgnPlatform::TextLayoutLine const& line) {
  constexpr wchar_t kObjectReplacement = L'\xFFFC';
  std::wstring text;
  std::vector<size_t> pieceStarts;
  for (auto const& piece : line.pieces) {
    // Each piece's start is recorded, plus the total length at the end, so piece i spans
    // pieceStarts[i] to pieceStarts[i + 1].
    pieceStarts.push_back(text.size());
    if (piece.node->kind == Bentley::DgnPlatform::TextNodeKind::Fraction)
      text += kObjectReplacement;
    else
      text += piece.text;
  }
  pieceStarts.push_back(text.size());
  std::vector<LineSegment> segments;
  for (DirectionalRun const& run : DirectionalRuns(text)) {
    size_t first = segments.size();
    for (size_t piece = 0; piece < line.pieces.size(); ++piece) {
      // The segment is the overlap of the run and the piece, with its start given as an offset
      // within the piece.
      size_t start = std::max(run.start, pieceStarts[piece]);
      size_t end = std::min(run.start + run.length, pieceStarts[piece + 1]);
      if (start < end)
        segments.push_back(
            LineSegment{&line.pieces[piece], start - pieceStarts[piece], end - start, run.rightToLeft});
    }
    // The pieces of a right-to-left run are found in logical order. Reversing just that run's
    // segments puts them in visual order.
    if (run.rightToLeft) std::reverse(segments.begin() + static_cast<std::ptrdiff_t>(first), segments.end());
  }
  return segments;
}

}  // namespace tsim::mstn::render

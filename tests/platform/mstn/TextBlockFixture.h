#pragma once
// A design file with a default model and helpers to build text blocks with characters of a
// known advance, so that layouts can be checked by arithmetic.

#include <gtest/gtest.h>

#include "DgnPlatform/DgnFile.h"
#include "DgnPlatform/TextBlock.h"

namespace tessarine::test {

using namespace Bentley;
using namespace Bentley::DgnPlatform;

constexpr double kW = 10;  // font width of the fixture's runs
constexpr double kH = 20;  // font height
// The text height is the height of capitals, which in Arial are 1467 of the em's 2048 units, and
// the font width stretches the glyphs by kW / kH: one unit of a 2048-unit font advances by
// kW / 1467.
constexpr double kUnit = kW / 1467;
// The fixture's runs are in Courier New, every character of which advances 1229 units.
constexpr double kA = 1229 * kUnit;

class TextBlockTest : public ::testing::Test {
 protected:
  DgnFile m_file{L"text.dgn"};
  DgnModel& m_model = *m_file.GetDefaultModel();

  RunPropertiesPtr Run(double width = kW, double height = kH) {
    RunPropertiesPtr run = RunProperties::Create(m_file.GetActiveTextStyle(), m_model);
    run->SetFont(DgnFont(L"Courier New", DgnFontType::TrueType));
    run->SetFontSize(DPoint2d::From(width, height));
    return run;
  }
  ParagraphPropertiesPtr Paragraph(TextElementJustification justification = TextElementJustification::LeftTop,
                                   double lineSpacing = 0) {
    ParagraphPropertiesPtr paragraph = ParagraphProperties::Create(m_model);
    paragraph->SetJustification(justification);
    paragraph->SetLineSpacingValue(lineSpacing);
    return paragraph;
  }
  TextBlockPtr Block(double documentWidth = 0, ParagraphPropertiesPtr paragraph = nullptr) {
    TextBlockPropertiesPtr block = TextBlockProperties::Create(m_model);
    block->SetDocumentWidth(documentWidth);
    if (!paragraph) paragraph = Paragraph();
    return TextBlock::Create(*block, *paragraph, *Run(), m_model);
  }

  // The text of each laid-out line, pieces joined.
  static std::vector<std::wstring> LineTexts(TextBlockLayout const& layout) {
    std::vector<std::wstring> texts;
    for (TextLayoutLine const& line : layout.lines) {
      std::wstring text;
      for (TextLayoutPiece const& piece : line.pieces)
        text += piece.node->kind == TextNodeKind::Fraction
                    ? piece.node->numerator + L"/" + piece.node->denominator
                    : piece.text;
      texts.push_back(text);
    }
    return texts;
  }
};

}  // namespace tessarine::test

/*
 * Builds a design file in memory whose default model holds one text element made from the pieces,
 * and returns that model rendered as SVG. All pieces share one Arial run at the given font size in
 * one left-baseline paragraph. Each piece is appended as its own run, switching between regular
 * and bold. Failures are reported as test failures rather than thrown, so the caller still gets
 * whatever SVG the renderer produced.
 */
#include "TextLinePicture.h"

#include <gtest/gtest.h>

#include "DgnPlatform/DgnSvgRenderer.h"
#include "DgnPlatform/TextHandlers.h"

namespace tessarine::test {

using namespace Bentley;
using namespace Bentley::DgnPlatform;

std::string TextLinePicture(std::vector<std::wstring> const& pieces, DPoint2d size) {
  DgnFile file(L"line.dgn");
  DgnModel& model = *file.GetDefaultModel();
  RunPropertiesPtr run = RunProperties::Create(file.GetActiveTextStyle(), model);
  run->SetFont(DgnFont(L"Arial", DgnFontType::TrueType));
  run->SetFontSize(size);
  ParagraphPropertiesPtr paragraph = ParagraphProperties::Create(model);
  paragraph->SetJustification(TextElementJustification::LeftBaseline);
  TextBlockPtr block = TextBlock::Create(*TextBlockProperties::Create(model), *paragraph, *run, model);
  for (size_t i = 0; i < pieces.size(); ++i) {
    // Switching bold on every other piece means neighbouring pieces never share run properties, so
    // each piece stays a separate run.
    run->SetIsBold(i % 2 == 1);
    block->SetRunPropertiesForAdd(*run);
    block->AppendText(pieces[i].c_str());
  }
  EditElementHandle eeh;
  EXPECT_EQ(TextHandlerBase::CreateElement(eeh, nullptr, *block), TEXTBLOCK_TO_ELEMENT_RESULT_Success);
  EXPECT_NE(model.AddElement(*eeh.GetElementDescrCP()), nullptr);
  std::string svg;
  WString error;
  EXPECT_EQ(DgnSvgRenderer::RenderModel(file, model, svg, error), SUCCESS);
  return svg;
}

}  // namespace tessarine::test

/*
 * Turns a text block into an element descriptor for its model. Blocks without a model, or with a
 * run whose size is not positive and finite, are errors; an empty block is reported separately. A
 * lone text run that lays out on one line becomes a text element, and anything else becomes a text
 * node. Symbology comes from the template element or else from the file's active settings, and the
 * color always comes from the first run.
 */
#include <cmath>

#include "DgnPlatform/DgnFile.h"
#include "DgnPlatform/TextHandlers.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

namespace {

bool IsDrawableSize(DPoint2d size) {
  return std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0 && size.y > 0;
}

bool AllRunsDrawable(TextBlockCR block) {
  for (TextParagraph const& paragraph : block.GetParagraphs())
    for (TextNode const& node : paragraph.nodes)
      if (!IsDrawableSize(node.properties.GetFontSize())) return false;
  return true;
}

bool IsSingleTextRun(TextBlockCR block) {
  auto const& paragraphs = block.GetParagraphs();
  if (paragraphs.size() != 1 || paragraphs.front().nodes.size() != 1) return false;
  if (paragraphs.front().nodes.front().kind != TextNodeKind::Text) return false;
  // Layout runs only after the cheaper structural checks pass; a single run that wraps onto more
  // lines still needs a node.
  return block.GetLayout().lines.size() == 1;
}

}  // namespace

TextBlockToElementResult TextHandlerBase::CreateElement(EditElementHandleR eeh, ElementHandleCP templateEh,
                                                        TextBlockCR textBlock) {
  DgnModelP model = textBlock.GetDgnModelP();
  if (model == nullptr) return TEXTBLOCK_TO_ELEMENT_RESULT_Error;
  if (textBlock.IsEmpty()) return TEXTBLOCK_TO_ELEMENT_RESULT_Empty;
  if (!AllRunsDrawable(textBlock)) return TEXTBLOCK_TO_ELEMENT_RESULT_Error;

  auto descr = std::make_unique<MSElementDescr>();
  descr->type = IsSingleTextRun(textBlock) ? TEXT_ELM : TEXT_NODE_ELM;
  descr->is3d = model->Is3d();
  MSElementDescrCP templ = templateEh != nullptr ? templateEh->GetElementDescrCP() : nullptr;
  if (templ != nullptr) {
    descr->symbology = templ->symbology;
  } else {
    ActiveSettings const& active = model->GetDgnFileP()->GetActiveSettings();
    descr->symbology.level = active.level;
    descr->symbology.weight = active.weight;
    descr->symbology.style = active.lineStyle;
  }
  descr->symbology.color = textBlock.GetFirstRunProperties().GetColor();
  // The element stores a content-only copy, so the block's append state does not go with it.
  descr->textBlock = std::make_shared<TextBlock>(textBlock, TextBlock::ContentOnly{});
  eeh.SetElementDescr(std::move(descr), model);
  return TEXTBLOCK_TO_ELEMENT_RESULT_Success;
}

END_BENTLEY_DGNPLATFORM_NAMESPACE

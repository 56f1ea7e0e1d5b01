#pragma once
// Text elements made from text blocks.

#include "DgnPlatform/ElementHandle.h"
#include "DgnPlatform/TextBlock.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

enum TextBlockToElementResult {
  TEXTBLOCK_TO_ELEMENT_RESULT_Success = 0,
  TEXTBLOCK_TO_ELEMENT_RESULT_Empty = 1,
  TEXTBLOCK_TO_ELEMENT_RESULT_Error = 2,
};

class TextHandlerBase {
 public:
  // Makes an orphan text element of the block's model in `eeh`: a TEXT_ELM for one line of one
  // text run, else a TEXT_NODE_ELM. Its colour is the first run's; level, weight and line style
  // come from the template when one is given, else from the design file's active settings.
  // Empty for a block without content; Error for a run whose size is not a positive finite
  // number, and for a block without a model. `eeh` is unchanged unless it succeeds.
  static TextBlockToElementResult CreateElement(EditElementHandleR eeh, ElementHandleCP templateEh,
                                                TextBlockCR textBlock);
};

END_BENTLEY_DGNPLATFORM_NAMESPACE

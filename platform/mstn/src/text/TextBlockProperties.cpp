#include "DgnPlatform/TextBlockProperties.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

TextBlockPropertiesPtr TextBlockProperties::Create(DgnModelR model) {
  return TextBlockPropertiesPtr(std::make_shared<TextBlockProperties>(model));
}

// The styles of this platform carry no document width: a block from a style does not wrap.
TextBlockPropertiesPtr TextBlockProperties::Create(DgnTextStyle const&, DgnModelR model) {
  return Create(model);
}

TextBlockPropertiesPtr TextBlockProperties::Clone() const {
  return TextBlockPropertiesPtr(std::make_shared<TextBlockProperties>(*this));
}

END_BENTLEY_DGNPLATFORM_NAMESPACE

/*
 * Builds paragraph properties from a text style, using the design file's active style when no
 * style is given, and also copies and compares them. Only justification and line spacing come from
 * the style; indentation keeps whatever the constructor gave it.
 */
#include "DgnPlatform/ParagraphProperties.h"

#include "DgnPlatform/DgnFile.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

bool IsValidJustification(Int32 value) {
  return value >= 0 && value <= 14;
}

ParagraphPropertiesPtr ParagraphProperties::Create(DgnModelR model) {
  return Create(model.GetDgnFileP()->GetActiveTextStyle(), model);
}

ParagraphPropertiesPtr ParagraphProperties::Create(DgnTextStyle const& style, DgnModelR model) {
  auto properties = std::make_shared<ParagraphProperties>(model);
  // A style justification outside 0..14 is ignored, so the constructor's justification stays in
  // place.
  if (IsValidJustification(style.justification))
    properties->m_justification = static_cast<TextElementJustification>(style.justification);
  properties->m_lineSpacing = style.lineSpacing;
  return ParagraphPropertiesPtr(properties);
}

ParagraphPropertiesPtr ParagraphProperties::Clone() const {
  return ParagraphPropertiesPtr(std::make_shared<ParagraphProperties>(*this));
}

bool ParagraphProperties::operator==(ParagraphProperties const& other) const {
  return m_justification == other.m_justification && m_lineSpacing == other.m_lineSpacing &&
         m_indentation == other.m_indentation;
}

END_BENTLEY_DGNPLATFORM_NAMESPACE

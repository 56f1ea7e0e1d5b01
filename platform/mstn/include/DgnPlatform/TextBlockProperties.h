#pragma once
// Properties of a whole text block: the document width at which its lines wrap.

#include "DgnPlatform/DgnTextStyle.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

class TextBlockProperties;
typedef RefCountedPtr<TextBlockProperties> TextBlockPropertiesPtr;
typedef TextBlockProperties const& TextBlockPropertiesCR;

class TextBlockProperties {
 public:
  static TextBlockPropertiesPtr Create(DgnModelR model);
  static TextBlockPropertiesPtr Create(DgnTextStyle const& style, DgnModelR model);
  TextBlockPropertiesPtr Clone() const;

  // Lines wrap at this width (UORs); 0 or less means no wrapping: a line per paragraph or line
  // break.
  void SetDocumentWidth(double value) { m_documentWidth = value; }
  double GetDocumentWidth() const { return m_documentWidth; }
  bool HasDocumentWidth() const { return m_documentWidth > 0; }

  DgnModelP GetDgnModelP() const { return m_model; }
  bool operator==(TextBlockProperties const& other) const { return m_documentWidth == other.m_documentWidth; }

  explicit TextBlockProperties(DgnModelR model) : m_model(&model) {}

 private:
  DgnModelP m_model;
  double m_documentWidth = 0;
};

END_BENTLEY_DGNPLATFORM_NAMESPACE

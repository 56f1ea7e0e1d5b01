/*
 * Builds run properties from a text style, or from a font and a size laid over the active style.
 * Each font goes through KeepFont, so every copy of a run refers to one process-wide font object.
 * When a font is set, the model's font map supplies the font number. Equality compares the kept
 * fonts by value, together with the number, size and every format flag.
 */
#include "DgnPlatform/RunProperties.h"

#include "DgnPlatform/DgnFile.h"
#include "text/KeptFonts.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

namespace {

// Falls back from the style's font number to font number 0, and then to a kept STANDARD resource
// font, so a run gets a font even when the model has none at either number.
DgnFontCR FontOfNumber(UInt32 number, DgnModelR model) {
  if (DgnFontCP font = DgnFontManager::GetFontByNumber(number, &model)) return *font;
  if (DgnFontCP font = DgnFontManager::GetFontByNumber(0, &model)) return *font;
  return *tsim::mstn::KeepFont(DgnFont(L"STANDARD", DgnFontType::Rsc));
}

}  // namespace

RunProperties::RunProperties(DgnModelR model, DgnFontCR font, UInt32 fontNumber)
    : m_model(&model), m_font(tsim::mstn::KeepFont(font)), m_fontNumber(fontNumber) {}

RunPropertiesPtr RunProperties::Create(DgnFontCR font, DPoint2d const& fontSize, DgnModelR model) {
  // Starts from the active style so that every format other than font and size comes from it.
  RunPropertiesPtr properties = Create(model.GetDgnFileP()->GetActiveTextStyle(), model);
  properties->SetFont(font);
  properties->SetFontSize(fontSize);
  return properties;
}

RunPropertiesPtr RunProperties::Create(DgnTextStyle const& style, DgnModelR model) {
  DgnFontCR font = FontOfNumber(style.fontNumber, model);
  auto properties = std::make_shared<RunProperties>(model, font, style.fontNumber);
  // SetFont runs again so that the style's font number is replaced by the number the model's map
  // gives for the font, when the map knows it.
  properties->SetFont(font);
  properties->m_fontSize = DPoint2d::From(style.width, style.height);
  properties->m_bold = style.isBold;
  properties->m_italic = style.isItalic;
  properties->m_underlined = style.isUnderlined;
  properties->m_color = style.color;
  return RunPropertiesPtr(properties);
}

RunPropertiesPtr RunProperties::Clone() const {
  return RunPropertiesPtr(std::make_shared<RunProperties>(*this));
}

void RunProperties::SetFont(DgnFontCR font) {
  m_font = tsim::mstn::KeepFont(font);
  UInt32 number = 0;
  DgnFontNumMapP map = DgnFontManager::GetDgnFontMapP(m_model);
  // When the map is missing or the lookup fails, m_fontNumber keeps its earlier value.
  if (map != nullptr && map->GetFontNumber(number, font, true) == SUCCESS) m_fontNumber = number;
}

// Superscript and subscript exclude each other: setting one true clears the other, while setting
// one false leaves the other as it was.
void RunProperties::SetIsSuperScript(bool value) {
  m_superScript = value;
  if (value) m_subScript = false;
}

void RunProperties::SetIsSubScript(bool value) {
  m_subScript = value;
  if (value) m_superScript = false;
}

bool RunProperties::operator==(RunProperties const& other) const {
  return *m_font == *other.m_font && m_fontNumber == other.m_fontNumber && m_fontSize == other.m_fontSize &&
         m_bold == other.m_bold && m_italic == other.m_italic && m_underlined == other.m_underlined &&
         m_underlineOffset == other.m_underlineOffset && m_superScript == other.m_superScript &&
         m_subScript == other.m_subScript && m_color == other.m_color;
}

END_BENTLEY_DGNPLATFORM_NAMESPACE

#pragma once
// The look of a run of text: font, size, style flags and colour. Text blocks copy the run
// properties they are given, so changing an object after appending changes nothing appended. The
// font is the font manager's own, which lives as long as the process: run properties refer to it.

#include "DgnPlatform/DgnFontManager.h"
#include "DgnPlatform/DgnTextStyle.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

class RunProperties;
typedef RefCountedPtr<RunProperties> RunPropertiesPtr;
typedef RunProperties const& RunPropertiesCR;

class RunProperties {
 public:
  // Properties of the given font and size (x width, y height in UORs); everything else comes
  // from the active text style of the model's design file.
  static RunPropertiesPtr Create(DgnFontCR font, DPoint2d const& fontSize, DgnModelR model);
  // Every property from the style; a font number the design file lacks gives its font 0.
  static RunPropertiesPtr Create(DgnTextStyle const& style, DgnModelR model);
  RunPropertiesPtr Clone() const;

  // The font, and its number in the model's design file (given one when it has none yet).
  void SetFont(DgnFontCR font);
  DgnFontCR GetFont() const { return *m_font; }
  UInt32 GetFontNumber() const { return m_fontNumber; }
  void SetFontSize(DPoint2d const& size) { m_fontSize = size; }
  DPoint2d GetFontSize() const { return m_fontSize; }
  void SetIsBold(bool value) { m_bold = value; }
  bool IsBold() const { return m_bold; }
  void SetIsItalic(bool value) { m_italic = value; }
  bool IsItalic() const { return m_italic; }
  void SetIsUnderlined(bool value) { m_underlined = value; }
  bool IsUnderlined() const { return m_underlined; }
  // Distance of the underline below the baseline, UORs.
  void SetUnderlineOffset(double value) { m_underlineOffset = value; }
  double GetUnderlineOffset() const { return m_underlineOffset; }
  // Superscript and subscript exclude each other: setting one clears the other.
  void SetIsSuperScript(bool value);
  bool IsSuperScript() const { return m_superScript; }
  void SetIsSubScript(bool value);
  bool IsSubScript() const { return m_subScript; }
  // A colour number 0-255 or COLOR_BYLEVEL.
  void SetColor(UInt32 color) { m_color = color; }
  UInt32 GetColor() const { return m_color; }

  DgnModelP GetDgnModelP() const { return m_model; }
  // Compares what the run looks like; the model is not compared.
  bool operator==(RunProperties const& other) const;

  RunProperties(DgnModelR model, DgnFontCR font, UInt32 fontNumber);

 private:
  DgnModelP m_model;
  DgnFontCP m_font;
  DPoint2d m_fontSize;
  double m_underlineOffset = 0;
  UInt32 m_fontNumber;
  UInt32 m_color = 0;
  bool m_bold = false;
  bool m_italic = false;
  bool m_underlined = false;
  bool m_superScript = false;
  bool m_subScript = false;
};

END_BENTLEY_DGNPLATFORM_NAMESPACE

#pragma once
// Advances of a run's characters in drawing units, at the character width the run is drawn
// with (its font width, or a share of it for scripts and fractions).

#include <string>
#include <string_view>

#include "DgnPlatform/TextBlock.h"
#include "text/FontFace.h"

namespace tsim::mstn {

class RunMeasure {
 public:
  RunMeasure(Bentley::DgnPlatform::RunProperties const& run, double charWidth)
      : m_face(FaceFor(run.GetFont(), run.IsBold(), run.IsItalic())),
        m_scale(charWidth / Bentley::DgnPlatform::kCapitalHeightPerEm) {}

  double Advance(wchar_t character) const { return m_face.Advance(character) * m_scale; }
  double Width(std::wstring_view text) const { return m_face.Width(text) * m_scale; }
  std::string const& Family() const { return m_face.Family(); }
  std::string const& FamilyOf(wchar_t character) const { return m_face.FamilyOf(character); }
  // How far the faces that draw `text` reach above and below its baseline, in drawing units, at
  // the character height `charHeight` (the height of its capitals).
  standin::VerticalExtent ExtentOf(std::wstring_view text, double charHeight) const {
    standin::VerticalExtent extent = m_face.ExtentOf(text);
    double em = charHeight / Bentley::DgnPlatform::kCapitalHeightPerEm;
    return standin::VerticalExtent{extent.ascent * em, extent.descent * em};
  }

 private:
  FontFace const& m_face;
  double m_scale;
};

}  // namespace tsim::mstn

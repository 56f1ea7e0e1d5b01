#pragma once
// Justification, line spacing and indentation of a paragraph of a text block.

#include "DgnPlatform/DgnTextStyle.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

// The platform's text justifications. The value divided by 3 gives the column (left, left
// margin, centre, right margin, right), the remainder the row (top, middle, baseline). Margin
// columns place the block as their side does.
enum class TextElementJustification : Int32 {
  LeftTop = 0,
  LeftMiddle = 1,
  LeftBaseline = 2,
  LeftMarginTop = 3,
  LeftMarginMiddle = 4,
  LeftMarginBaseline = 5,
  CenterTop = 6,
  CenterMiddle = 7,
  CenterBaseline = 8,
  RightMarginTop = 9,
  RightMarginMiddle = 10,
  RightMarginBaseline = 11,
  RightTop = 12,
  RightMiddle = 13,
  RightBaseline = 14,
};

// True for the values 0 to 14.
bool IsValidJustification(Int32 value);

class IndentationData;
typedef RefCountedPtr<IndentationData> IndentationDataPtr;
typedef IndentationData const& IndentationDataCR;

// Where the lines of a paragraph start, in UORs from the block's left edge: its first line at the
// first-line indent, every further (wrapped) line at the hanging indent.
class IndentationData {
 public:
  static IndentationDataPtr Create() { return IndentationDataPtr(std::make_shared<IndentationData>()); }
  void SetFirstLineIndent(double value) { m_firstLineIndent = value; }
  double GetFirstLineIndent() const { return m_firstLineIndent; }
  void SetHangingIndent(double value) { m_hangingIndent = value; }
  double GetHangingIndent() const { return m_hangingIndent; }
  bool operator==(IndentationData const&) const = default;

 private:
  double m_firstLineIndent = 0;
  double m_hangingIndent = 0;
};

class ParagraphProperties;
typedef RefCountedPtr<ParagraphProperties> ParagraphPropertiesPtr;
typedef ParagraphProperties const& ParagraphPropertiesCR;

class ParagraphProperties {
 public:
  // Justification and line spacing from the active text style of the model's design file.
  static ParagraphPropertiesPtr Create(DgnModelR model);
  static ParagraphPropertiesPtr Create(DgnTextStyle const& style, DgnModelR model);
  ParagraphPropertiesPtr Clone() const;

  void SetJustification(TextElementJustification value) { m_justification = value; }
  TextElementJustification GetJustification() const { return m_justification; }
  // The gap between two lines of the paragraph, UORs.
  void SetLineSpacingValue(double value) { m_lineSpacing = value; }
  double GetLineSpacingValue() const { return m_lineSpacing; }
  void SetIndentation(IndentationDataCR value) { m_indentation = value; }
  IndentationDataCR GetIndentation() const { return m_indentation; }

  DgnModelP GetDgnModelP() const { return m_model; }
  // Compares the layout inputs; the model is not compared.
  bool operator==(ParagraphProperties const& other) const;

  explicit ParagraphProperties(DgnModelR model) : m_model(&model) {}

 private:
  DgnModelP m_model;
  TextElementJustification m_justification = TextElementJustification::LeftTop;
  double m_lineSpacing = 0;
  IndentationData m_indentation;
};

END_BENTLEY_DGNPLATFORM_NAMESPACE

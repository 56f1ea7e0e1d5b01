#include "DgnPlatform/TextBlock.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

TextNode TextNode::MakeText(RunPropertiesCR properties, WString text) {
  return TextNode{TextNodeKind::Text, properties, std::move(text), {}, {}, {}, {}};
}

TextNode TextNode::MakeFraction(RunPropertiesCR properties, WString numerator, WString denominator,
                                StackedFractionType type, StackedFractionAlignment alignment) {
  return TextNode{TextNodeKind::Fraction, properties, {},       std::move(numerator),
                  std::move(denominator), type,       alignment};
}

TextNode TextNode::MakeLineBreak(RunPropertiesCR properties) {
  return TextNode{TextNodeKind::LineBreak, properties, {}, {}, {}, {}, {}};
}

TextBlockPtr TextBlock::Create(TextBlockPropertiesCR blockProperties,
                               ParagraphPropertiesCR paragraphProperties, RunPropertiesCR runProperties,
                               DgnModelR model) {
  return std::make_shared<TextBlock>(blockProperties, paragraphProperties, runProperties, model);
}

TextBlock::TextBlock(TextBlockPropertiesCR blockProperties, ParagraphPropertiesCR paragraphProperties,
                     RunPropertiesCR runProperties, DgnModelR model)
    : m_model(&model),
      m_properties(blockProperties),
      m_firstRun(runProperties),
      m_runForAdd(runProperties),
      m_paragraphForAdd(paragraphProperties) {
  StartParagraph();
}

void TextBlock::StartParagraph() {
  m_paragraphs.push_back(TextParagraph{m_paragraphForAdd, {}});
}

void TextBlock::SetParagraphPropertiesForAdd(ParagraphPropertiesCR properties) {
  m_paragraphForAdd = properties;
  if (m_paragraphs.back().nodes.empty()) m_paragraphs.back().properties = properties;
}

void TextBlock::AppendNode(TextNode node) {
  if (!m_hasContent) m_firstRun = node.properties;
  m_hasContent = true;
  m_paragraphs.back().nodes.push_back(std::move(node));
}

void TextBlock::AppendText(WCharCP text) {
  if (text == nullptr) return;
  WString piece;
  auto flush = [&] {
    if (!piece.empty()) AppendNode(TextNode::MakeText(m_runForAdd, piece));
    piece.clear();
  };
  for (WCharCP at = text; *at != 0; ++at) {
    if (*at == L'\r' || *at == L'\n') {
      flush();
      AppendParagraphBreak();
      if (at[0] == L'\r' && at[1] == L'\n') ++at;
    } else {
      piece += *at;
    }
  }
  flush();
}

void TextBlock::AppendStackedFraction(WCharCP numerator, WCharCP denominator, StackedFractionType type,
                                      StackedFractionAlignment alignment) {
  WString top = numerator ? numerator : L"";
  WString bottom = denominator ? denominator : L"";
  if (top.empty() && bottom.empty()) return;
  AppendNode(TextNode::MakeFraction(m_runForAdd, top, bottom, type, alignment));
}

void TextBlock::AppendLineBreak() {
  AppendNode(TextNode::MakeLineBreak(m_runForAdd));
}

void TextBlock::AppendParagraphBreak() {
  StartParagraph();
}

WString TextBlock::ToString() const {
  WString text;
  for (size_t i = 0; i < m_paragraphs.size(); ++i) {
    if (i > 0) text += L"\r\n";
    for (TextNode const& node : m_paragraphs[i].nodes) {
      switch (node.kind) {
        case TextNodeKind::Text:
          text += node.text;
          break;
        case TextNodeKind::Fraction:
          text += node.numerator + L"/" + node.denominator;
          break;
        case TextNodeKind::LineBreak:
          text += L"\r\n";
          break;
      }
    }
  }
  return text;
}

bool TextBlock::operator==(TextBlock const& other) const {
  return m_properties == other.m_properties && m_firstRun == other.m_firstRun &&
         m_paragraphs == other.m_paragraphs && m_userOrigin == other.m_userOrigin &&
         m_orientation == other.m_orientation;
}

END_BENTLEY_DGNPLATFORM_NAMESPACE

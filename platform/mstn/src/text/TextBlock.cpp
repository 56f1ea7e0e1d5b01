/*
 * A text block holds paragraphs of nodes (text, stacked fractions and line breaks), and each node
 * keeps its own run properties. Appending goes through AppendState, which holds the run and
 * paragraph properties that new content takes. A block copied with ContentOnly has no AppendState.
 * Appending rebuilds it from the first run, the last run and the last paragraph the first time
 * content is added to such a block. The main constructor starts one paragraph, so every append can
 * write to m_paragraphs.back().
 */
#include "DgnPlatform/TextBlock.h"

#include <algorithm>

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
      m_append(
          std::make_unique<AppendState>(AppendState{runProperties, runProperties, paragraphProperties})) {
  // Appending always writes to m_paragraphs.back(), so one paragraph must exist before any content
  // arrives.
  StartParagraph();
}

TextBlock::TextBlock(TextBlock const& other) : TextBlock(other, ContentOnly{}) {
  // The delegated copy leaves m_append null; this full copy then also takes the other block's
  // append state when it has one.
  if (other.m_append) m_append = std::make_unique<AppendState>(*other.m_append);
}

TextBlock::TextBlock(TextBlock const& other, ContentOnly)
    : m_model(other.m_model),
      m_properties(other.m_properties),
      m_paragraphs(other.m_paragraphs),
      m_userOrigin(other.m_userOrigin),
      m_orientation(other.m_orientation),
      m_hasContent(other.m_hasContent) {}

TextBlock::AppendState& TextBlock::Appending() {
  if (!m_append)
    m_append = std::make_unique<AppendState>(
        AppendState{GetFirstRunProperties(), LastRun(), m_paragraphs.back().properties});
  return *m_append;
}

// Only a block with content is kept without what appending needs.
RunPropertiesCR TextBlock::LastRun() const {
  auto paragraph = std::find_if(m_paragraphs.rbegin(), m_paragraphs.rend(),
                                [](TextParagraph const& p) { return !p.nodes.empty(); });
  // Searches from the last paragraph backwards, so trailing empty paragraphs are skipped and the
  // result is the run of the last node actually appended.
  return paragraph->nodes.back().properties;
}

RunPropertiesCR TextBlock::GetRunPropertiesForAdd() const {
  // With append state this is the run that new content will take; without it, the run of the last
  // appended node.
  return m_append ? m_append->run : LastRun();
}

RunPropertiesCR TextBlock::GetFirstRunProperties() const {
  for (TextParagraph const& paragraph : m_paragraphs)
    if (!paragraph.nodes.empty()) return paragraph.nodes.front().properties;
  // A block with no nodes falls back to the run it was created with, which is read from m_append.
  return m_append->createdRun;
}

void TextBlock::StartParagraph() {
  // A new paragraph takes the paragraph properties pending for appending, not those of the
  // paragraph before it.
  m_paragraphs.push_back(TextParagraph{Appending().paragraph, {}});
}

void TextBlock::SetParagraphPropertiesForAdd(ParagraphPropertiesCR properties) {
  Appending().paragraph = properties;
  // A paragraph that is started but still empty takes the new properties at once; a paragraph that
  // already has nodes keeps its own.
  if (m_paragraphs.back().nodes.empty()) m_paragraphs.back().properties = properties;
}

void TextBlock::AppendNode(TextNode node) {
  m_hasContent = true;
  m_paragraphs.back().nodes.push_back(std::move(node));
}

void TextBlock::AppendText(WCharCP text) {
  if (text == nullptr) return;
  WString piece;
  // Collects the characters between breaks into one text node. An empty piece makes no node, so
  // "a\n\nb" gives three paragraphs, and only the first and the last hold text.
  auto flush = [&] {
    if (!piece.empty()) AppendNode(TextNode::MakeText(Appending().run, piece));
    piece.clear();
  };
  for (WCharCP at = text; *at != 0; ++at) {
    if (*at == L'\r' || *at == L'\n') {
      flush();
      AppendParagraphBreak();
      // A CR followed by an LF counts as one paragraph break; a lone CR or a lone LF counts as one
      // each, so "\n\r" gives two breaks.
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
  // A null part counts as empty. A fraction with both parts empty adds nothing, but a fraction
  // with only one empty part is kept.
  if (top.empty() && bottom.empty()) return;
  AppendNode(TextNode::MakeFraction(Appending().run, top, bottom, type, alignment));
}

void TextBlock::AppendLineBreak() {
  AppendNode(TextNode::MakeLineBreak(Appending().run));
}

void TextBlock::AppendParagraphBreak() {
  StartParagraph();
}

WString TextBlock::ToString() const {
  WString text;
  for (size_t i = 0; i < m_paragraphs.size(); ++i) {
    // Paragraphs are joined with CRLF and a line break also writes CRLF, so the text does not show
    // which of the two it was. A fraction is written as numerator/denominator.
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
  // Compares the first run instead of the append state, so a ContentOnly copy can equal its
  // source. The model is not compared.
  return m_properties == other.m_properties && GetFirstRunProperties() == other.GetFirstRunProperties() &&
         m_paragraphs == other.m_paragraphs && m_userOrigin == other.m_userOrigin &&
         m_orientation == other.m_orientation;
}

END_BENTLEY_DGNPLATFORM_NAMESPACE

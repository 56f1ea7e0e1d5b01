/*
 * Writes a text block as JSON and rebuilds it, with one Write and one reader for each level: run
 * properties, paragraph properties, node and block. Reading sets the run or paragraph properties
 * for the next add and then appends, so the set calls must come before each append. Reading also
 * refuses content that Write gives no form for: an empty text run or one holding a line end, a
 * fraction with neither part, and a run that is both superscript and subscript.
 */
#include "io/TextBlockJson.h"

#include "io/TextCodec.h"

namespace tsim::mstn::io {

using namespace Bentley;
using namespace Bentley::DgnPlatform;

namespace {

// The font is written as its name, type and validity, which is what ReadRun needs to build a
// DgnFont. The font number is written beside it.
void Write(JsonWriter& out, RunProperties const& run) {
  DgnFontCR font = run.GetFont();
  out.BeginObject();
  // Key returns the writer, so the member's value, here an object, begins right after its key.
  out.Key("font").BeginObject();
  out.Member("name", ToUtf8(font.GetName()));
  out.Member("type", static_cast<int>(font.GetType()));
  out.Member("valid", font.IsValid());
  out.EndObject();
  out.Member("fontNumber", run.GetFontNumber());
  Write(out.Key("size"), run.GetFontSize());
  out.Member("bold", run.IsBold());
  out.Member("italic", run.IsItalic());
  out.Member("underline", run.IsUnderlined());
  out.Member("underlineOffset", run.GetUnderlineOffset());
  out.Member("superscript", run.IsSuperScript());
  out.Member("subscript", run.IsSubScript());
  out.Member("color", run.GetColor());
  out.EndObject();
}

RunProperties ReadRun(JsonReader const& reader, DgnModel& model) {
  JsonReader font = reader["font"];
  // The font type is read as an int between 0 and 3 before it is cast to DgnFontType.
  DgnFont face(font["name"].String().c_str(), static_cast<DgnFontType>(font["type"].Integer<int>(0, 3)),
               font["valid"].Bool());
  RunProperties run(model, face, reader["fontNumber"].Integer<UInt32>());
  run.SetFontSize(ReadPoint2d(reader["size"]));
  run.SetIsBold(reader["bold"].Bool());
  run.SetIsItalic(reader["italic"].Bool());
  run.SetIsUnderlined(reader["underline"].Bool());
  run.SetUnderlineOffset(reader["underlineOffset"].Number());
  bool superscript = reader["superscript"].Bool();
  bool subscript = reader["subscript"].Bool();
  // Both flags are checked before either setter runs, so a run with both set is never built.
  if (superscript && subscript) reader.Fail("a run cannot be both superscript and subscript");
  run.SetIsSuperScript(superscript);
  run.SetIsSubScript(subscript);
  run.SetColor(reader["color"].Integer<UInt32>());
  return run;
}

void Write(JsonWriter& out, ParagraphProperties const& paragraph) {
  out.BeginObject();
  // The justification is stored as its integer; ReadParagraph takes it back between 0 and 14.
  out.Member("justification", static_cast<int>(paragraph.GetJustification()));
  out.Member("lineSpacing", paragraph.GetLineSpacingValue());
  out.Member("firstLineIndent", paragraph.GetIndentation().GetFirstLineIndent());
  out.Member("hangingIndent", paragraph.GetIndentation().GetHangingIndent());
  out.EndObject();
}

ParagraphProperties ReadParagraph(JsonReader const& reader, DgnModel& model) {
  ParagraphProperties paragraph(model);
  paragraph.SetJustification(
      static_cast<TextElementJustification>(reader["justification"].Integer<int>(0, 14)));
  paragraph.SetLineSpacingValue(reader["lineSpacing"].Number());
  // Only the first-line and hanging indents are written, so a fresh IndentationData gets those two
  // and is set whole.
  IndentationData indentation;
  indentation.SetFirstLineIndent(reader["firstLineIndent"].Number());
  indentation.SetHangingIndent(reader["hangingIndent"].Number());
  paragraph.SetIndentation(indentation);
  return paragraph;
}

void Write(JsonWriter& out, TextNode const& node) {
  out.BeginObject();
  switch (node.kind) {
    case TextNodeKind::Text:
      out.Member("kind", "text");
      out.Member("text", ToUtf8(node.text));
      break;
    case TextNodeKind::Fraction:
      out.Member("kind", "fraction");
      out.Member("numerator", ToUtf8(node.numerator));
      out.Member("denominator", ToUtf8(node.denominator));
      out.Member("type", static_cast<int>(node.fractionType));
      out.Member("alignment", static_cast<int>(node.fractionAlignment));
      break;
    case TextNodeKind::LineBreak:
      out.Member("kind", "lineBreak");
      break;
  }
  // Every node carries its run properties, even a line break, because AppendNode sets them before
  // each append.
  Write(out.Key("run"), node.properties);
  out.EndObject();
}

void AppendNode(JsonReader const& reader, TextBlock& block, DgnModel& model) {
  // The run is set before the kind is even checked, so the node appended next takes these
  // properties.
  block.SetRunPropertiesForAdd(ReadRun(reader["run"], model));
  std::wstring kind = reader["kind"].String();
  if (kind == L"text") {
    std::wstring text = reader["text"].String();
    // Text with a line end is refused because line breaks are their own nodes.
    if (text.empty() || text.find_first_of(L"\r\n") != std::wstring::npos)
      reader["text"].Fail("a text run is not empty and holds no line end");
    block.AppendText(text.c_str());
  } else if (kind == L"fraction") {
    std::wstring numerator = reader["numerator"].String();
    std::wstring denominator = reader["denominator"].String();
    // A fraction may leave one part empty but not both.
    if (numerator.empty() && denominator.empty())
      reader.Fail("a fraction needs a numerator or a denominator");
    block.AppendStackedFraction(
        numerator.c_str(), denominator.c_str(),
        static_cast<StackedFractionType>(reader["type"].Integer<int>(0, 3)),
        static_cast<StackedFractionAlignment>(reader["alignment"].Integer<int>(0, 3)));
  } else if (kind == L"lineBreak") {
    block.AppendLineBreak();
  } else {
    // The failure is raised on the "kind" member, so the error names that member.
    reader["kind"].Fail("unknown kind of text node");
  }
}

}  // namespace

void Write(JsonWriter& out, TextBlock const& block) {
  out.BeginObject();
  out.Member("documentWidth", block.GetProperties().GetDocumentWidth());
  Write(out.Key("userOrigin"), block.GetUserOrigin());
  Write(out.Key("orientation"), block.GetOrientation());
  // The first run is written apart from the nodes' runs because TextBlock::Create needs one.
  Write(out.Key("firstRun"), block.GetFirstRunProperties());
  out.Key("paragraphs").BeginArray();
  for (TextParagraph const& paragraph : block.GetParagraphs()) {
    out.BeginObject();
    Write(out.Key("properties"), paragraph.properties);
    out.Key("nodes").BeginArray();
    for (TextNode const& node : paragraph.nodes) Write(out, node);
    out.EndArray();
    out.EndObject();
  }
  out.EndArray();
  out.EndObject();
}

TextBlockPtr ReadTextBlock(JsonReader const& reader, DgnModel& model) {
  TextBlockProperties properties(model);
  properties.SetDocumentWidth(reader["documentWidth"].Number());
  std::vector<JsonReader> paragraphs = reader["paragraphs"].Items();
  // Create takes the first paragraph's properties, so an empty list has nothing to start from.
  if (paragraphs.empty()) reader["paragraphs"].Fail("a text block has at least one paragraph");
  TextBlockPtr block = TextBlock::Create(properties, ReadParagraph(paragraphs[0]["properties"], model),
                                         ReadRun(reader["firstRun"], model), model);
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    // Create already gives the first paragraph, so a break goes before every later one. For
    // example, three paragraphs give two breaks.
    if (i > 0) block->AppendParagraphBreak();
    // This also runs for the first paragraph, whose properties are already set by Create.
    block->SetParagraphPropertiesForAdd(ReadParagraph(paragraphs[i]["properties"], model));
    for (JsonReader const& node : paragraphs[i]["nodes"].Items()) AppendNode(node, *block, model);
  }
  block->SetUserOrigin(ReadPoint3d(reader["userOrigin"]));
  block->SetOrientation(ReadRotMatrix(reader["orientation"]));
  return block;
}

}  // namespace tsim::mstn::io

#include "io/TextBlockJson.h"

#include "io/TextCodec.h"

namespace tsim::mstn::io {

using namespace Bentley;
using namespace Bentley::DgnPlatform;

namespace {

Json ToJson(RunProperties const& run) {
  DgnFontCR font = run.GetFont();
  return Json{{"font",
               {{"name", ToUtf8(font.GetName())},
                {"type", static_cast<int>(font.GetType())},
                {"valid", font.IsValid()}}},
              {"fontNumber", run.GetFontNumber()},
              {"size", io::ToJson(run.GetFontSize())},
              {"bold", run.IsBold()},
              {"italic", run.IsItalic()},
              {"underline", run.IsUnderlined()},
              {"underlineOffset", run.GetUnderlineOffset()},
              {"superscript", run.IsSuperScript()},
              {"subscript", run.IsSubScript()},
              {"color", run.GetColor()}};
}

RunProperties ReadRun(JsonReader const& reader, DgnModel& model) {
  JsonReader font = reader["font"];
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
  if (superscript && subscript) reader.Fail("a run cannot be both superscript and subscript");
  run.SetIsSuperScript(superscript);
  run.SetIsSubScript(subscript);
  run.SetColor(reader["color"].Integer<UInt32>());
  return run;
}

Json ToJson(ParagraphProperties const& paragraph) {
  return Json{{"justification", static_cast<int>(paragraph.GetJustification())},
              {"lineSpacing", paragraph.GetLineSpacingValue()},
              {"firstLineIndent", paragraph.GetIndentation().GetFirstLineIndent()},
              {"hangingIndent", paragraph.GetIndentation().GetHangingIndent()}};
}

ParagraphProperties ReadParagraph(JsonReader const& reader, DgnModel& model) {
  ParagraphProperties paragraph(model);
  paragraph.SetJustification(
      static_cast<TextElementJustification>(reader["justification"].Integer<int>(0, 14)));
  paragraph.SetLineSpacingValue(reader["lineSpacing"].Number());
  IndentationData indentation;
  indentation.SetFirstLineIndent(reader["firstLineIndent"].Number());
  indentation.SetHangingIndent(reader["hangingIndent"].Number());
  paragraph.SetIndentation(indentation);
  return paragraph;
}

Json ToJson(TextNode const& node) {
  Json json;
  switch (node.kind) {
    case TextNodeKind::Text:
      json = Json{{"kind", "text"}, {"text", ToUtf8(node.text)}};
      break;
    case TextNodeKind::Fraction:
      json = Json{{"kind", "fraction"},
                  {"numerator", ToUtf8(node.numerator)},
                  {"denominator", ToUtf8(node.denominator)},
                  {"type", static_cast<int>(node.fractionType)},
                  {"alignment", static_cast<int>(node.fractionAlignment)}};
      break;
    case TextNodeKind::LineBreak:
      json = Json{{"kind", "lineBreak"}};
      break;
  }
  json["run"] = ToJson(node.properties);
  return json;
}

void AppendNode(JsonReader const& reader, TextBlock& block, DgnModel& model) {
  block.SetRunPropertiesForAdd(ReadRun(reader["run"], model));
  std::wstring kind = reader["kind"].String();
  if (kind == L"text") {
    std::wstring text = reader["text"].String();
    if (text.empty() || text.find_first_of(L"\r\n") != std::wstring::npos)
      reader["text"].Fail("a text run is not empty and holds no line end");
    block.AppendText(text.c_str());
  } else if (kind == L"fraction") {
    std::wstring numerator = reader["numerator"].String();
    std::wstring denominator = reader["denominator"].String();
    if (numerator.empty() && denominator.empty())
      reader.Fail("a fraction needs a numerator or a denominator");
    block.AppendStackedFraction(
        numerator.c_str(), denominator.c_str(),
        static_cast<StackedFractionType>(reader["type"].Integer<int>(0, 3)),
        static_cast<StackedFractionAlignment>(reader["alignment"].Integer<int>(0, 3)));
  } else if (kind == L"lineBreak") {
    block.AppendLineBreak();
  } else {
    reader["kind"].Fail("unknown kind of text node");
  }
}

}  // namespace

Json ToJson(TextBlock const& block) {
  Json paragraphs = Json::array();
  for (TextParagraph const& paragraph : block.GetParagraphs()) {
    Json nodes = Json::array();
    for (TextNode const& node : paragraph.nodes) nodes.push_back(ToJson(node));
    paragraphs.push_back(Json{{"properties", ToJson(paragraph.properties)}, {"nodes", nodes}});
  }
  return Json{{"documentWidth", block.GetProperties().GetDocumentWidth()},
              {"userOrigin", io::ToJson(block.GetUserOrigin())},
              {"orientation", io::ToJson(block.GetOrientation())},
              {"firstRun", ToJson(block.GetFirstRunProperties())},
              {"paragraphs", paragraphs}};
}

TextBlockPtr ReadTextBlock(JsonReader const& reader, DgnModel& model) {
  TextBlockProperties properties(model);
  properties.SetDocumentWidth(reader["documentWidth"].Number());
  std::vector<JsonReader> paragraphs = reader["paragraphs"].Items();
  if (paragraphs.empty()) reader["paragraphs"].Fail("a text block has at least one paragraph");
  TextBlockPtr block = TextBlock::Create(properties, ReadParagraph(paragraphs[0]["properties"], model),
                                         ReadRun(reader["firstRun"], model), model);
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    if (i > 0) block->AppendParagraphBreak();
    block->SetParagraphPropertiesForAdd(ReadParagraph(paragraphs[i]["properties"], model));
    for (JsonReader const& node : paragraphs[i]["nodes"].Items()) AppendNode(node, *block, model);
  }
  block->SetUserOrigin(ReadPoint3d(reader["userOrigin"]));
  block->SetOrientation(ReadRotMatrix(reader["orientation"]));
  return block;
}

}  // namespace tsim::mstn::io

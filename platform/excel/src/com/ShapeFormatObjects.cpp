/*
 * Dispatch objects for a shape's line, fill, adjustments, connector, text and chart. The
 * shape-backed objects hold a ShapeRef and call ShapeRef::Get on each read. Get checks the open
 * state and walks the shape's index path again, so these objects see the sheet as it is now and
 * fail once the shape is gone. ColorFormat, Font2, ParagraphFormat2 and BulletFormat2 keep values
 * copied when they were made. TextFrame leads to ShapeCharacters; TextFrame2 leads to TextRange2
 * and from it to paragraph, bullet and font objects. The New functions at the end create the
 * top-level objects.
 */
#include <excelsim/ChartImage.h>
#include <standin/AtomicFile.h>
#include <standin/SimHome.h>

#include "com/CellFormatObjects.h"
#include "com/DispatchObject.h"
#include "com/ExcelTexts.h"
#include "com/ShapePath.h"

namespace excelcom {

// Each index picks a shape in the current list, then descends into its children, so {2, 0} is the
// first child of the third top-level shape. An empty path, or an index past its list, fails as not
// found.
const excelsim::Shape& ResolveShape(const excelsim::Worksheet& sheet, const ShapePath& path) {
  const excelsim::Shape* shape = nullptr;
  const std::vector<excelsim::Shape>* list = &sheet.Shapes();
  for (size_t index : path) {
    if (index >= list->size())
      throw DispatchFailure(L"The item with the specified name wasn't found.", E_INVALIDARG);
    shape = &(*list)[index];
    list = &shape->children;
  }
  if (!shape) throw DispatchFailure(L"The item with the specified name wasn't found.", E_INVALIDARG);
  return *shape;
}

// The open state is checked before every resolution, so a closed workbook fails here even when the
// shape still exists.
const excelsim::Shape& ShapeRef::Get() const {
  CheckOpen(*excel, *workbook);
  return ResolveShape(*sheet->sheet, path);
}

namespace {

// true gives -1 and false 0, the form the Visible properties return.
long TriState(bool on) {
  return on ? -1 : 0;
}

// ColorFormat: RGB is its default member.
class ColorFormatObject : public DispatchObject {
 public:
  // Holds the color copied from the line or fill at the moment ForeColor was read.
  explicit ColorFormatObject(long rgb) : m_rgb(rgb) {}

 private:
  void Rgb(DispatchCall& call) { call.Return(m_rgb); }
  long m_rgb;
  EXCELCOM_DISPATCH(ColorFormatObject);
};

const DispatchTable<ColorFormatObject>& ColorFormatObject::Table() {
  static const DispatchTable<ColorFormatObject> table{{L"RGB", 0, kGet, &ColorFormatObject::Rgb}};
  return table;
}

class LineFormatObject : public DispatchObject {
 public:
  explicit LineFormatObject(ShapeRef shape) : m_shape(std::move(shape)) {}

 private:
  // Every line property resolves the shape again through Get.
  const excelsim::LineFormat& Line() const { return m_shape.Get().line; }
  void BeginArrowheadLength(DispatchCall& call) { call.Return(Line().beginArrowLength); }
  void BeginArrowheadStyle(DispatchCall& call) { call.Return(Line().beginArrowStyle); }
  void BeginArrowheadWidth(DispatchCall& call) { call.Return(Line().beginArrowWidth); }
  void DashStyle(DispatchCall& call) { call.Return(Line().dashStyle); }
  void EndArrowheadLength(DispatchCall& call) { call.Return(Line().endArrowLength); }
  void EndArrowheadStyle(DispatchCall& call) { call.Return(Line().endArrowStyle); }
  void EndArrowheadWidth(DispatchCall& call) { call.Return(Line().endArrowWidth); }
  // The color is copied now, so the ColorFormat keeps it if the line changes later.
  void ForeColor(DispatchCall& call) { call.Return(new ColorFormatObject(Line().color)); }
  void Transparency(DispatchCall& call) { call.ReturnDouble(Line().transparency); }
  void Visible(DispatchCall& call) { call.Return(TriState(Line().visible)); }
  void Weight(DispatchCall& call) { call.ReturnDouble(Line().weight); }
  ShapeRef m_shape;
  EXCELCOM_DISPATCH(LineFormatObject);
};

const DispatchTable<LineFormatObject>& LineFormatObject::Table() {
  static const DispatchTable<LineFormatObject> table{
      {L"BeginArrowheadLength", 101, kGet, &LineFormatObject::BeginArrowheadLength},
      {L"BeginArrowheadStyle", 102, kGet, &LineFormatObject::BeginArrowheadStyle},
      {L"BeginArrowheadWidth", 103, kGet, &LineFormatObject::BeginArrowheadWidth},
      {L"DashStyle", 104, kGet, &LineFormatObject::DashStyle},
      {L"EndArrowheadLength", 105, kGet, &LineFormatObject::EndArrowheadLength},
      {L"EndArrowheadStyle", 106, kGet, &LineFormatObject::EndArrowheadStyle},
      {L"EndArrowheadWidth", 107, kGet, &LineFormatObject::EndArrowheadWidth},
      {L"ForeColor", 108, kGet, &LineFormatObject::ForeColor},
      {L"Transparency", 111, kGet, &LineFormatObject::Transparency},
      {L"Visible", 112, kGet, &LineFormatObject::Visible},
      {L"Weight", 113, kGet, &LineFormatObject::Weight},
  };
  return table;
}

class FillFormatObject : public DispatchObject {
 public:
  explicit FillFormatObject(ShapeRef shape) : m_shape(std::move(shape)) {}

 private:
  const excelsim::FillFormat& Fill() const { return m_shape.Get().fill; }
  void ForeColor(DispatchCall& call) { call.Return(new ColorFormatObject(Fill().color)); }
  void Transparency(DispatchCall& call) { call.ReturnDouble(Fill().transparency); }
  void Visible(DispatchCall& call) { call.Return(TriState(Fill().visible)); }
  ShapeRef m_shape;
  EXCELCOM_DISPATCH(FillFormatObject);
};

const DispatchTable<FillFormatObject>& FillFormatObject::Table() {
  static const DispatchTable<FillFormatObject> table{
      {L"ForeColor", 101, kGet, &FillFormatObject::ForeColor},
      {L"Transparency", 109, kGet, &FillFormatObject::Transparency},
      {L"Visible", 111, kGet, &FillFormatObject::Visible},
  };
  return table;
}

class AdjustmentsObject : public DispatchObject {
 public:
  explicit AdjustmentsObject(ShapeRef shape) : m_shape(std::move(shape)) {}

 private:
  void Count(DispatchCall& call) { call.Return(static_cast<long>(m_shape.Get().adjustments.size())); }
  void Item(DispatchCall& call) {
    const auto& values = m_shape.Get().adjustments;
    long i = call.Long(0);
    // Indexes are 1-based: with two adjustments, Item(2) gives the second, and Item(0) or Item(3)
    // fail.
    if (i < 1 || i > static_cast<long>(values.size()))
      throw DispatchFailure(L"The index into the specified collection is out of bounds.", E_INVALIDARG);
    call.ReturnDouble(values[static_cast<size_t>(i - 1)]);
  }
  ShapeRef m_shape;
  EXCELCOM_DISPATCH(AdjustmentsObject);
};

const DispatchTable<AdjustmentsObject>& AdjustmentsObject::Table() {
  static const DispatchTable<AdjustmentsObject> table{
      {L"Item", 0, kGet, &AdjustmentsObject::Item},
      {L"Count", 2, kGet, &AdjustmentsObject::Count},
  };
  return table;
}

class ConnectorFormatObject : public DispatchObject {
 public:
  explicit ConnectorFormatObject(ShapeRef shape) : m_shape(std::move(shape)) {}

 private:
  void Type(DispatchCall& call) { call.Return(m_shape.Get().connectorType); }
  ShapeRef m_shape;
  EXCELCOM_DISPATCH(ConnectorFormatObject);
};

const DispatchTable<ConnectorFormatObject>& ConnectorFormatObject::Table() {
  static const DispatchTable<ConnectorFormatObject> table{{L"Type", 108, kGet, &ConnectorFormatObject::Type}};
  return table;
}

// The characters of a shape's text (all paragraphs joined by line feeds).
class ShapeCharactersObject : public DispatchObject {
 public:
  ShapeCharactersObject(ShapeRef shape, long start, long length)
      : m_shape(std::move(shape)), m_start(start), m_length(length) {}

 private:
  // m_start is 1-based and clamped into the text, and a negative m_length runs to the end. For
  // "Hello", start 2 with length 10 gives first 1 and count 4, so "ello"; start 0 gives first 0;
  // start 9 gives first 5 and count 0.
  std::pair<size_t, size_t> Span(const std::wstring& text) const {
    size_t first = static_cast<size_t>(std::max(0L, m_start - 1));
    if (first > text.size()) first = text.size();
    size_t count =
        m_length < 0 ? text.size() - first : std::min(static_cast<size_t>(m_length), text.size() - first);
    return {first, count};
  }
  void Text(DispatchCall& call) {
    // The text is rebuilt from the shape on every call, so Text and Count follow later edits.
    std::wstring text = m_shape.Get().text.Text();
    auto [first, count] = Span(text);
    call.Return(text.substr(first, count));
  }
  void Count(DispatchCall& call) { call.Return(static_cast<long>(Span(m_shape.Get().text.Text()).second)); }
  // The fonts of the runs the characters touch, counting each paragraph's line feed.
  void Font(DispatchCall& call) {
    const auto& shapeText = m_shape.Get().text;
    auto [first, count] = Span(shapeText.Text());
    std::vector<FontFacts> fonts;
    long offset = 0;
    for (const auto& paragraph : shapeText.paragraphs) {
      for (const auto& run : paragraph.runs) {
        // offset is the paragraph's start in the joined text, and run.start is relative to the
        // paragraph, so begin and end are the run's half-open span in the joined text.
        long begin = offset + run.start, end = begin + run.length;
        // An empty span is stretched to one character, so Characters(4, 0) still reports the font
        // at position 4.
        long spanEnd = static_cast<long>(first + std::max<size_t>(count, 1));
        // A run counts when the two spans overlap. For paragraphs "ab" and "cd", joined as
        // "ab\ncd", the second paragraph starts at 3 and its length-2 run spans [3, 5);
        // Characters(4, 1) spans [3, 4), so it picks that run.
        if (begin < spanEnd && end > static_cast<long>(first)) fonts.push_back(FactsOf(run.font));
      }
      // The extra 1 skips the line feed that joins each paragraph to the next.
      offset += static_cast<long>(paragraph.text.size()) + 1;
    }
    // With no run in range, one default font is reported, so NewFont never gets an empty list.
    if (fonts.empty()) fonts.push_back(FactsOf(excelsim::Font{}));
    call.Return(NewFont(m_shape.excel, m_shape.workbook, std::move(fonts)));
  }
  ShapeRef m_shape;
  long m_start, m_length;
  EXCELCOM_DISPATCH(ShapeCharactersObject);
};

const DispatchTable<ShapeCharactersObject>& ShapeCharactersObject::Table() {
  static const DispatchTable<ShapeCharactersObject> table{
      {L"Count", 118, kGet, &ShapeCharactersObject::Count},
      {L"Text", 138, kGet, &ShapeCharactersObject::Text},
      {L"Font", 146, kGet, &ShapeCharactersObject::Font},
  };
  return table;
}

class TextFrameObject : public DispatchObject {
 public:
  explicit TextFrameObject(ShapeRef shape) : m_shape(std::move(shape)) {}

 private:
  void Characters(DispatchCall& call) {
    // Resolving the shape first makes Characters fail at once when the shape is gone. Start and
    // Length default to 1 and -1, the whole text.
    m_shape.Get();
    call.Return(new ShapeCharactersObject(m_shape, call.Long(0, 1), call.Long(1, -1)));
  }
  void HorizontalAlignment(DispatchCall& call) { call.Return(m_shape.Get().text.horizontalAlignment); }
  void VerticalAlignment(DispatchCall& call) { call.Return(m_shape.Get().text.verticalAlignment); }
  ShapeRef m_shape;
  EXCELCOM_DISPATCH(TextFrameObject);
};

const DispatchTable<TextFrameObject>& TextFrameObject::Table() {
  static const DispatchTable<TextFrameObject> table{
      {L"HorizontalAlignment", 136, kGet, &TextFrameObject::HorizontalAlignment},
      {L"VerticalAlignment", 137, kGet, &TextFrameObject::VerticalAlignment},
      {L"Characters", 603, kMethod, &TextFrameObject::Characters},
  };
  return table;
}

// Office's Font2 over the runs of one paragraph (or of a bullet's font name alone).
class Font2Object : public DispatchObject {
 public:
  Font2Object(std::vector<excelsim::Font> fonts, std::wstring bulletFont)
      : m_fonts(std::move(fonts)), m_bulletFont(std::move(bulletFont)) {}

 private:
  template <class Get>
  long Tri(Get get) const {
    // With no fonts the answer is 0; any font that differs from the first makes it mixed.
    if (m_fonts.empty()) return 0;
    bool first = get(m_fonts.front());
    for (const auto& f : m_fonts)
      if (get(f) != first) return -2;  // msoTriStateMixed
    return first ? -1 : 0;
  }
  void Bold(DispatchCall& call) {
    call.Return(Tri([](const excelsim::Font& f) { return f.bold; }));
  }
  void Name(DispatchCall& call) {
    // A set bullet font name wins. A Font2 built from runs passes an empty bullet font and so
    // gives the first run's name; with neither, the result is the empty string.
    if (!m_bulletFont.empty() || m_fonts.empty()) return call.Return(m_bulletFont);
    call.Return(m_fonts.front().name);
  }
  // Only the first run's size is read; with no runs the size is 11.
  void Size(DispatchCall& call) { call.ReturnDouble(m_fonts.empty() ? 11 : m_fonts.front().size); }
  // Office's underline types: none 0, single 2, double 3.
  void UnderlineStyle(DispatchCall& call) {
    if (m_fonts.empty()) return call.Return(0L);
    long u = m_fonts.front().underline;
    // Every value other than none and double, single included, maps to 2.
    call.Return(u == excelsim::xlUnderlineStyleNone ? 0L : u == excelsim::xlUnderlineStyleDouble ? 3L : 2L);
  }
  std::vector<excelsim::Font> m_fonts;
  std::wstring m_bulletFont;
  EXCELCOM_DISPATCH(Font2Object);
};

const DispatchTable<Font2Object>& Font2Object::Table() {
  static const DispatchTable<Font2Object> table{
      {L"Bold", 1, kGet, &Font2Object::Bold},
      {L"Name", 2, kGet, &Font2Object::Name},
      {L"UnderlineStyle", 3, kGet, &Font2Object::UnderlineStyle},
      {L"Size", 4, kGet, &Font2Object::Size},
  };
  return table;
}

class BulletFormat2Object : public DispatchObject {
 public:
  // The paragraph is copied in, so the bullet's answers stay as they were when the object was
  // made.
  explicit BulletFormat2Object(excelsim::TextParagraph paragraph) : m_paragraph(std::move(paragraph)) {}

 private:
  void Type(DispatchCall& call) { call.Return(m_paragraph.bulletType); }
  void Style(DispatchCall& call) { call.Return(m_paragraph.bulletStyle); }
  void Number(DispatchCall& call) { call.Return(m_paragraph.bulletNumber); }
  void Character(DispatchCall& call) { call.Return(static_cast<long>(m_paragraph.bulletCharacter)); }
  // This Font2 gets no runs, so its Name is the bullet font, Bold and UnderlineStyle give 0, and
  // Size gives 11.
  void Font(DispatchCall& call) { call.Return(new Font2Object({}, m_paragraph.bulletFont)); }
  excelsim::TextParagraph m_paragraph;
  EXCELCOM_DISPATCH(BulletFormat2Object);
};

const DispatchTable<BulletFormat2Object>& BulletFormat2Object::Table() {
  static const DispatchTable<BulletFormat2Object> table{
      {L"Type", 8, kGet, &BulletFormat2Object::Type},
      {L"Style", 9, kGet, &BulletFormat2Object::Style},
      {L"Number", 10, kGet, &BulletFormat2Object::Number},
      {L"Character", 11, kGet, &BulletFormat2Object::Character},
      {L"Font", 12, kGet, &BulletFormat2Object::Font},
  };
  return table;
}

class ParagraphFormat2Object : public DispatchObject {
 public:
  explicit ParagraphFormat2Object(excelsim::TextParagraph paragraph) : m_paragraph(std::move(paragraph)) {}

 private:
  void IndentLevel(DispatchCall& call) { call.Return(m_paragraph.indentLevel); }
  void Bullet(DispatchCall& call) { call.Return(new BulletFormat2Object(m_paragraph)); }
  excelsim::TextParagraph m_paragraph;
  EXCELCOM_DISPATCH(ParagraphFormat2Object);
};

const DispatchTable<ParagraphFormat2Object>& ParagraphFormat2Object::Table() {
  static const DispatchTable<ParagraphFormat2Object> table{
      {L"IndentLevel", 6, kGet, &ParagraphFormat2Object::IndentLevel},
      {L"Bullet", 7, kGet, &ParagraphFormat2Object::Bullet},
  };
  return table;
}

// Office's TextRange2: the whole text (paragraph -1) or one paragraph (0-based).
class TextRange2Object : public DispatchObject {
 public:
  // m_paragraph is -1 for the whole text, or else a 0-based paragraph index.
  TextRange2Object(ShapeRef shape, long paragraph) : m_shape(std::move(shape)), m_paragraph(paragraph) {}

 private:
  const excelsim::ShapeText& ShapeText() const { return m_shape.Get().text; }
  // The whole-text object reads paragraph 0 here. Either way, an index past the paragraph list
  // fails as out of bounds, including when the text has no paragraphs.
  const excelsim::TextParagraph& Paragraph() const {
    const auto& paragraphs = ShapeText().paragraphs;
    size_t index = m_paragraph < 0 ? 0 : static_cast<size_t>(m_paragraph);
    if (index >= paragraphs.size())
      throw DispatchFailure(L"The index into the specified collection is out of bounds.", E_INVALIDARG);
    return paragraphs[index];
  }
  void Text(DispatchCall& call) { call.Return(m_paragraph < 0 ? ShapeText().Text() : Paragraph().text); }
  // The number of paragraphs of the whole text, 1 for one paragraph.
  void Count(DispatchCall& call) {
    call.Return(m_paragraph < 0 ? static_cast<long>(ShapeText().paragraphs.size()) : 1L);
  }
  // Paragraphs(-1, -1): all of them; Paragraphs(i, 1): the i-th.
  void Paragraphs(DispatchCall& call) {
    // Start defaults to -1, and any negative Start gives the whole text. A 1-based Start becomes a
    // 0-based index, so Paragraphs(2) is paragraph 1 and Paragraphs(0) fails.
    long start = call.Long(0, -1);
    if (start < 0) return call.Return(new TextRange2Object(m_shape, -1));
    if (start < 1 || start > static_cast<long>(ShapeText().paragraphs.size()))
      throw DispatchFailure(L"The index into the specified collection is out of bounds.", E_INVALIDARG);
    call.Return(new TextRange2Object(m_shape, start - 1));
  }
  // On the whole text this describes the first paragraph.
  void ParagraphFormat(DispatchCall& call) { call.Return(new ParagraphFormat2Object(Paragraph())); }
  void Font(DispatchCall& call) {
    std::vector<excelsim::Font> fonts;
    // The whole text gathers the runs of every paragraph, so Bold reports mixed when runs in
    // different paragraphs differ.
    if (m_paragraph < 0) {
      for (const auto& p : ShapeText().paragraphs)
        for (const auto& run : p.runs) fonts.push_back(run.font);
    } else {
      for (const auto& run : Paragraph().runs) fonts.push_back(run.font);
    }
    call.Return(new Font2Object(std::move(fonts), L""));
  }
  ShapeRef m_shape;
  long m_paragraph;
  EXCELCOM_DISPATCH(TextRange2Object);
};

const DispatchTable<TextRange2Object>& TextRange2Object::Table() {
  static const DispatchTable<TextRange2Object> table{
      {L"Text", 0, kGet, &TextRange2Object::Text},
      {L"Count", 2, kGet, &TextRange2Object::Count},
      {L"Paragraphs", 3, kGet, &TextRange2Object::Paragraphs},
      {L"ParagraphFormat", 4, kGet, &TextRange2Object::ParagraphFormat},
      {L"Font", 5, kGet, &TextRange2Object::Font},
  };
  return table;
}

class TextFrame2Object : public DispatchObject {
 public:
  explicit TextFrame2Object(ShapeRef shape) : m_shape(std::move(shape)) {}

 private:
  void TextRange(DispatchCall& call) {
    // Resolving first makes TextRange fail at once when the shape is gone.
    m_shape.Get();
    call.Return(new TextRange2Object(m_shape, -1));
  }
  ShapeRef m_shape;
  EXCELCOM_DISPATCH(TextFrame2Object);
};

const DispatchTable<TextFrame2Object>& TextFrame2Object::Table() {
  static const DispatchTable<TextFrame2Object> table{
      {L"TextRange", 2003, kGet, &TextFrame2Object::TextRange}};
  return table;
}

// A chart exports as the stand-in's own drawing of it, whatever the filter asks.
class ChartObject : public DispatchObject {
 public:
  explicit ChartObject(ShapeRef shape) : m_shape(std::move(shape)) {}

 private:
  void Export(DispatchCall& call) {
    const excelsim::Shape& shape = m_shape.Get();
    std::wstring path = call.String(0);
    // Points to pixels at 96 dpi.
    long width = std::max(1L, static_cast<long>(shape.width * 96 / 72 + 0.5));
    // The + 0.5 rounds to the nearest pixel, and the max keeps each side at least 1, so a 144 by
    // 72 point chart becomes 192 by 96 pixels.
    long height = std::max(1L, static_cast<long>(shape.height * 96 / 72 + 0.5));
    // RenderChartPng draws the shape's chart data at those pixel sizes.
    auto bytes = excelsim::RenderChartPng(shape.chart, width, height);
    // The file is the caller's scratch picture: written whole, replacing whatever stands at the name.
    const std::string_view picture(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The caller's path goes through NativePath before writing, and the write's result is negated
    // into Export's boolean.
    call.ReturnBool(!standin::WriteFileAtomically(standin::NativePath(path), picture,
                                                  standin::Durability::kSynced, standin::NamedBy::kProgram));
  }
  ShapeRef m_shape;
  EXCELCOM_DISPATCH(ChartObject);
};

const DispatchTable<ChartObject>& ChartObject::Table() {
  static const DispatchTable<ChartObject> table{{L"Export", 1414, kMethod, &ChartObject::Export}};
  return table;
}

}  // namespace

// Each factory wraps the ShapeRef without resolving it, so a missing shape shows up on the first
// property read.
IDispatch* NewLineFormat(ShapeRef shape) {
  return new LineFormatObject(std::move(shape));
}
IDispatch* NewFillFormat(ShapeRef shape) {
  return new FillFormatObject(std::move(shape));
}
IDispatch* NewAdjustments(ShapeRef shape) {
  return new AdjustmentsObject(std::move(shape));
}
IDispatch* NewConnectorFormat(ShapeRef shape) {
  return new ConnectorFormatObject(std::move(shape));
}
IDispatch* NewTextFrame(ShapeRef shape) {
  return new TextFrameObject(std::move(shape));
}
IDispatch* NewTextFrame2(ShapeRef shape) {
  return new TextFrame2Object(std::move(shape));
}
IDispatch* NewChart(ShapeRef shape) {
  return new ChartObject(std::move(shape));
}

}  // namespace excelcom

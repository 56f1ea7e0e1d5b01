// Saving a design file to its JSON form and loading it back; damaged files give errors.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "DgnPlatform/DgnFileJson.h"
#include "DgnPlatform/DgnSvgRenderer.h"
#include "DgnPlatform/TextBlock.h"
#include "SampleDrawing.h"
#include "support/FreshSimHome.h"

namespace tessarine::test {
namespace {

using namespace Bentley;
using namespace Bentley::DgnPlatform;
using Json = nlohmann::json;

// Each test gets a freshly built sample drawing whose raster refers to picture.png in the test
// home. Members are initialised in declaration order, so m_image must stay above m_sample.
class DgnFileJsonTest : public ::testing::Test {
 protected:
  std::filesystem::path m_image = SimHome() / "picture.png";
  std::unique_ptr<DgnFile> m_sample = MakeSampleDrawing(m_image);

  // The indented text of the sample, which most tests use as their reference.
  std::string SampleText() const { return DgnFileJson::ToText(*m_sample); }
};

std::string ReadFile(std::filesystem::path const& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads the whole file as bytes; a path that cannot be opened gives an empty string.
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Records the type of an element and, recursively, of all its descendants.
void CollectTypes(MSElementDescr const& element, std::set<int>& types) {
  types.insert(element.type);
  for (auto const& child : element.children) CollectTypes(*child, types);
}

TEST_F(DgnFileJsonTest, EveryElementKindSavesAndLoadsBackEqual) {
  std::set<int> types;
  for (DgnModelP model : m_sample->GetModels())
    for (ElementRefP element : model->GetElements()) CollectTypes(*element->GetElementDescrCP(), types);
  // The sample must hold all eight of these kinds somewhere in its tree, so one round trip covers
  // each of them.
  EXPECT_EQ(types, (std::set<int>{CELL_HEADER_ELM, LINE_ELM, LINE_STRING_ELM, SHAPE_ELM, TEXT_NODE_ELM,
                                  ELLIPSE_ELM, ARC_ELM, TEXT_ELM}));
  ASSERT_FALSE(m_sample->GetDefaultModel()->GetRasters().empty());

  std::filesystem::path path = SimHome() / "sample.json";
  WString error;
  ASSERT_EQ(DgnFileJson::Save(*m_sample, path, error), SUCCESS);
  std::unique_ptr<DgnFile> loaded = DgnFileJson::Load(path, error);
  ASSERT_NE(loaded, nullptr) << std::string(error.begin(), error.end());
  // The loaded file is compared in memory and again as text.
  ExpectSameDesignFile(*m_sample, *loaded);
  EXPECT_EQ(DgnFileJson::ToText(*loaded), SampleText());
}

TEST_F(DgnFileJsonTest, TextIsTheIndentedFormOfTheSavedFile) {
  std::filesystem::path path = SimHome() / "sample.json";
  WString error;
  ASSERT_EQ(DgnFileJson::Save(*m_sample, path, error), SUCCESS);
  std::string saved = ReadFile(path);
  // Any newline followed by a space would be indentation.
  EXPECT_EQ(saved.find("\n "), std::string::npos) << "the file is written without indenting";
  // ordered_json keeps the saved member order, so dumping with an indent of 1 reproduces ToText
  // only if the order and the values are both the same.
  EXPECT_EQ(nlohmann::ordered_json::parse(saved).dump(1) + "\n", SampleText());
}

// Awkward doubles (negative zero, the smallest subnormal, the largest finite value, long
// mantissas, very large and small exponents) and quote, backslash, control and non-ASCII
// characters must appear exactly as the library would write them, because reparsing and dumping
// must give the same text byte for byte.
TEST_F(DgnFileJsonTest, NumbersAndTextsAreWrittenAsJsonLibrariesWriteThem) {
  DgnFile file(L"odd.dgn");
  MSElementDescr line;
  line.points = {DPoint3d::From(0.1, 1e15, -0.0),
                 DPoint3d::From(5e-324, 1.7976931348623157e308, 1e-5),
                 DPoint3d::From(123456.789, 1e16, -2.5e-7),
                 DPoint3d::From(1.0, 100.0, 1052.0),
                 DPoint3d::From(0.0001, 0.00012, 1.5e20),
                 DPoint3d::From(123456789012345.0, 1234567890123456.0, -3.25e-100)};
  // cellName is used here only as a place to carry the difficult characters on a line element.
  line.cellName = WString(L"quote \" backslash \\ line\nfeed\ttab \x01 \x1f \x7f \u00e9 \u20ac");
  ASSERT_NE(file.GetDefaultModel()->AddElement(line), nullptr);
  std::string text = DgnFileJson::ToText(file);
  EXPECT_EQ(nlohmann::ordered_json::parse(text).dump(1) + "\n", text);
}

TEST_F(DgnFileJsonTest, MembersInAnyOrderLoadTheSame) {
  // Sorted by name: the models before the text styles and the version, a model's elements before
  // its name and units.
  std::string sorted = Json::parse(SampleText()).dump();
  // The colour table after the models.
  nlohmann::ordered_json document = nlohmann::ordered_json::parse(SampleText());
  // Erasing and reinserting moves colorTable to the end, since ordered_json appends new members.
  nlohmann::ordered_json colors = document["colorTable"];
  document.erase("colorTable");
  document["colorTable"] = colors;
  for (std::string const& text : {sorted, document.dump()}) {
    WString error;
    std::unique_ptr<DgnFile> loaded = DgnFileJson::FromText(text, error);
    ASSERT_NE(loaded, nullptr) << std::string(error.begin(), error.end());
    EXPECT_EQ(DgnFileJson::ToText(*loaded), SampleText());
  }
}

// The saved text is compact, so each insertion point below is an exact substring.
TEST_F(DgnFileJsonTest, ListsGivenTwiceAreRefused) {
  std::string text = nlohmann::ordered_json::parse(SampleText()).dump();
  struct Case {
    std::string after;  // where the list given twice goes
    std::string list;
    const char* error;
  };
  // Each case inserts an empty list right after the marker, ahead of the real list, and expects
  // the error to name the path of the repeated list.
  for (Case const& c : {Case{"{", "\"models\":[],", "models: given twice"},
                        Case{"\"models\":[{", "\"elements\":[],", "elements: given twice"},
                        Case{"\"childrenComplete\":true,", "\"children\":[],",
                             "models[0].elements[0].children: given twice"}}) {
    std::string damaged = text;
    size_t at = damaged.find(c.after);
    // ASSERT stops the test if the sample's text no longer contains the marker.
    ASSERT_NE(at, std::string::npos);
    damaged.insert(at + c.after.size(), c.list);
    WString error;
    EXPECT_EQ(DgnFileJson::FromText(damaged, error), nullptr) << c.list;
    EXPECT_EQ(std::string(error.begin(), error.end()), c.error);
  }
}

TEST_F(DgnFileJsonTest, LoadedFileRendersAsTheOriginal) {
  // The picture is written first so that the raster is embedded as a PNG data URI. The check below
  // makes sure the comparison covers it.
  WriteSamplePicture(m_image);
  WString error;
  std::unique_ptr<DgnFile> loaded = DgnFileJson::FromText(SampleText(), error);
  ASSERT_NE(loaded, nullptr);
  std::string original;
  std::string reloaded;
  ASSERT_EQ(DgnSvgRenderer::RenderModel(*m_sample, *m_sample->GetDefaultModel(), original, error), SUCCESS);
  ASSERT_EQ(DgnSvgRenderer::RenderModel(*loaded, *loaded->GetDefaultModel(), reloaded, error), SUCCESS);
  EXPECT_NE(original.find("href=\"data:image/png;base64,"), std::string::npos);
  EXPECT_EQ(reloaded, original);
}

TEST_F(DgnFileJsonTest, LoadedFileKeepsWorking) {
  WString error;
  std::unique_ptr<DgnFile> loaded = DgnFileJson::FromText(SampleText(), error);
  ASSERT_NE(loaded, nullptr);
  DgnModel& model = *loaded->GetDefaultModel();
  // Ids already used by loaded elements are not handed out again.
  MSElementDescr line;
  line.points = {Bentley::DPoint3d::From(0, 0), Bentley::DPoint3d::From(1, 1)};
  // A new element added to the loaded model must get an id different from every element id in the
  // sample.
  ElementRefP added = model.AddElement(line);
  ASSERT_NE(added, nullptr);
  for (ElementRefP element : m_sample->GetDefaultModel()->GetElements())
    EXPECT_NE(added->GetElementId(), element->GetElementId());
  // Texts keep their fonts' numbers in the loaded file.
  ElementRefP text = model.GetElements()[4];
  ASSERT_NE(text->GetElementDescrCP()->textBlock, nullptr);
  // The text block must point at the loaded model, not at the model of the original file.
  EXPECT_EQ(text->GetElementDescrCP()->textBlock->GetDgnModelP(), &model);
  EXPECT_STREQ(text->GetElementDescrCP()->textBlock->GetFirstRunProperties().GetFont().GetName(), L"Arial");
}

// A cell read from a file holds its children set aside until they are first looked at, then as
// they were; a copy of it reads them back for itself. They are the ones read when the file was
// opened, whatever becomes of the file after.
TEST_F(DgnFileJsonTest, ACellsChildrenAreReadBackWhenFirstNeeded) {
  std::filesystem::path path = SimHome() / "sample.json";
  WString error;
  ASSERT_EQ(DgnFileJson::Save(*m_sample, path, error), SUCCESS);
  std::string saved = ReadFile(path);
  std::unique_ptr<DgnFile> loaded = DgnFileJson::Load(path, error);
  ASSERT_NE(loaded, nullptr) << std::string(error.begin(), error.end());
  // The file is overwritten with "{}" right after loading, so any later reading of children cannot
  // come from the file on disk.
  std::ofstream(path, std::ios::trunc) << "{}";

  MSElementDescrCP cell = loaded->GetDefaultModel()->GetElements()[0]->GetElementDescrCP();
  ASSERT_EQ(cell->type, CELL_HEADER_ELM);
  // A non-null Stored() means the children are still held in their stored form and have not been
  // read out yet.
  EXPECT_NE(cell->children.Stored(), nullptr);
  EXPECT_EQ(*cell->cellName, L"Cell_Tessarine");
  EXPECT_EQ(cell->xattributes.size(), 1u);

  // Saved again, they are written as they were read, and stay aside.
  std::filesystem::path again = SimHome() / "again.json";
  ASSERT_EQ(DgnFileJson::Save(*loaded, again, error), SUCCESS);
  // Saving again while the children are still aside gives byte-identical output.
  EXPECT_EQ(ReadFile(again), saved);
  EXPECT_NE(cell->children.Stored(), nullptr);

  // The copy holds its children already read, so its Stored() is null while the original's is
  // still set. Asking the original for its size then reads its children and clears Stored().
  MSElementDescr copy(*cell);
  EXPECT_EQ(copy.children.Stored(), nullptr);
  EXPECT_NE(cell->children.Stored(), nullptr);
  EXPECT_EQ(copy.children.size(), 12u);
  EXPECT_EQ(cell->children.size(), 12u);
  EXPECT_EQ(cell->children.Stored(), nullptr);
  ExpectSameDesignFile(*m_sample, *loaded);
  EXPECT_EQ(DgnFileJson::ToText(*loaded), SampleText());
}

// JSON numbers have no NaN or infinity, yet all three values survive ToText and FromText; NaN is
// checked with isnan because it compares unequal to itself.
TEST_F(DgnFileJsonTest, NanAndInfinitiesLoadBack) {
  DgnFile file(L"odd.dgn");
  MSElementDescr line;
  line.points = {DPoint3d::From(std::nan(""), HUGE_VAL, -HUGE_VAL), DPoint3d::From(1, 2)};
  ASSERT_NE(file.GetDefaultModel()->AddElement(line), nullptr);
  WString error;
  std::unique_ptr<DgnFile> loaded = DgnFileJson::FromText(DgnFileJson::ToText(file), error);
  ASSERT_NE(loaded, nullptr);
  DPoint3d point = loaded->GetDefaultModel()->GetElements()[0]->GetElementDescrCP()->points[0];
  EXPECT_TRUE(std::isnan(point.x));
  EXPECT_EQ(point.y, HUGE_VAL);
  EXPECT_EQ(point.z, -HUGE_VAL);
}

// Base64 pads to groups of four characters: 1 byte gives two characters and "==", 2 bytes give
// three and "=", 3 bytes give four with no padding, and 4 bytes give eight with "==". Each text
// must decode back to the same bytes.
TEST_F(DgnFileJsonTest, BytesOfExtendedAttributesAreBase64) {
  Json document = Json::parse(SampleText());
  EXPECT_EQ(document["models"][0]["elements"][0]["xattributes"][0]["data"], "AAEC+v8=");

  struct Case {
    std::vector<byte> data;
    const char* base64;
  };
  for (Case const& c : {Case{{}, ""}, Case{{0xFF}, "/w=="}, Case{{0xFF, 0xEE}, "/+4="},
                        Case{{0xFF, 0xEE, 0xDD}, "/+7d"}, Case{{0, 0, 0, 0}, "AAAAAA=="}}) {
    DgnFile file(L"bytes.dgn");
    MSElementDescr line;
    line.points = {DPoint3d::From(0, 0), DPoint3d::From(1, 1)};
    line.xattributes.push_back(XAttribute{XAttributeHandlerId(3900, 0), 2, c.data});
    ASSERT_NE(file.GetDefaultModel()->AddElement(line), nullptr);
    std::string text = DgnFileJson::ToText(file);
    EXPECT_EQ(Json::parse(text)["models"][0]["elements"][0]["xattributes"][0]["data"], c.base64);
    WString error;
    std::unique_ptr<DgnFile> loaded = DgnFileJson::FromText(text, error);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetDefaultModel()->GetElements()[0]->GetElementDescrCP()->xattributes[0].data, c.data);
  }
}

// One change to the sample's JSON and the exact error that loading it must report.
struct DamageCase {
  const char* name;
  const char* pointer;  // JSON pointer of the member to change
  Json value;           // its new value; null removes it
  const char* error;    // what the error says
};

class DamagedFileTest : public DgnFileJsonTest, public ::testing::WithParamInterface<DamageCase> {};

// The damaged document with its members in the order a saved file has them, and sorted by name
// (a model's elements before its name and units), which is read another way.
template <class Document>
std::string Damaged(std::string const& text, DamageCase const& c) {
  Document document = Document::parse(text);
  typename Document::json_pointer pointer(c.pointer);
  // A null value means the member is removed, by erasing the last pointer token from its parent.
  if (c.value.is_null())
    document[pointer.parent_pointer()].erase(pointer.back());
  else
    document[pointer] = Document::parse(c.value.dump());
  return document.dump();
}

TEST_P(DamagedFileTest, GivesAClearErrorAndNoFile) {
  DamageCase const& c = GetParam();
  for (std::string const& text :
       {Damaged<nlohmann::ordered_json>(SampleText(), c), Damaged<Json>(SampleText(), c)}) {
    WString error;
    EXPECT_EQ(DgnFileJson::FromText(text, error), nullptr);
    EXPECT_EQ(std::string(error.begin(), error.end()), c.error);
  }
}

// Each error starts with the path of the faulty member from the document's root. uorPerMaster must
// be positive and finite, so 0, a negative value, "NaN" and "Infinity" are all refused. Setting
// the second element's id to 1 is reported as an id used twice or invalid, and a list of 21 dashes
// is more than a hatch line holds.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFileTest,
    ::testing::Values(
        DamageCase{"OtherFormat", "/format", "Other", "format: not a Tessarine design file"},
        DamageCase{"NewerVersion", "/version", 2, "version: unknown version"},
        DamageCase{"MissingModels", "/models", nullptr, "models: missing"},
        DamageCase{"NoModel", "/models", Json::array(), "models: a design file has at least one model"},
        DamageCase{"FirstModelRenamed", "/models/0/name", "Sheet",
                   "models[0].name: the first model is the model \"Default\""},
        DamageCase{"UnknownType", "/models/0/elements/1/type", 99,
                   "models[0].elements[1].type: unknown element type 99"},
        DamageCase{"ShortPoint", "/models/0/elements/1/points/0", Json::array({1, 2}),
                   "models[0].elements[1].points[0]: expected 3 items"},
        DamageCase{"TextForNumber", "/models/0/elements/1/points/0/0", "x",
                   "models[0].elements[1].points[0][0]: expected a number"},
        DamageCase{"IdNotWhole", "/models/0/elements/1/id", 2.5,
                   "models[0].elements[1].id: expected an integer"},
        DamageCase{"NegativeColour", "/models/0/elements/1/symbology/color", -1,
                   "models[0].elements[1].symbology.color: integer out of range"},
        DamageCase{"BadBase64", "/models/0/elements/0/xattributes/0/data", "AA=B",
                   "models[0].elements[0].xattributes[0].data: not base64"},
        DamageCase{"Base64NotPadded", "/models/0/elements/0/xattributes/0/data", "AAE",
                   "models[0].elements[0].xattributes[0].data: not base64"},
        DamageCase{"Base64OutsideAscii", "/models/0/elements/0/xattributes/0/data", "AA\u0141A",
                   "models[0].elements[0].xattributes[0].data: not base64"},
        DamageCase{"DuplicateId", "/models/0/elements/1/id", 1,
                   "models[0].elements[1].id: element id used twice or invalid"},
        DamageCase{
            "Justification15", "/models/0/elements/4/textBlock/paragraphs/0/properties/justification", 15,
            "models[0].elements[4].textBlock.paragraphs[0].properties.justification: integer out of range"},
        DamageCase{"UnknownNode", "/models/0/elements/4/textBlock/paragraphs/0/nodes/0/kind", "tab",
                   "models[0].elements[4].textBlock.paragraphs[0].nodes[0].kind: unknown kind of text node"},
        DamageCase{"NoUnitsPerMaster", "/models/0/units/uorPerMaster", 0,
                   "models[0].units.uorPerMaster: not a positive finite number"},
        DamageCase{"NegativeUnitsPerMaster", "/models/0/units/uorPerMaster", -10000,
                   "models[0].units.uorPerMaster: not a positive finite number"},
        DamageCase{"UnitsPerMasterNotANumber", "/models/0/units/uorPerMaster", "NaN",
                   "models[0].units.uorPerMaster: not a positive finite number"},
        DamageCase{"InfiniteUnitsPerMaster", "/models/0/units/uorPerMaster", "Infinity",
                   "models[0].units.uorPerMaster: not a positive finite number"},
        DamageCase{"ShortColourTable", "/colorTable", Json::array({Json::array({0, 0, 0})}),
                   "colorTable: expected 256 items"},
        DamageCase{"ColourAbove255", "/colorTable/3/0", 256, "colorTable[3][0]: integer out of range"},
        DamageCase{"UnknownActiveStyle", "/activeTextStyle", "Nope",
                   "activeTextStyle: no text style of that name"},
        DamageCase{"TwoDashesTooMany", "/models/0/elements/0/children/1/pattern/lines/1/dashes",
                   Json(std::vector<double>(21, 1.0)),
                   "models[0].elements[0].children[1].pattern.lines[1].dashes: more dashes than a hatch line "
                   "holds"}),
    [](auto const& info) { return std::string(info.param.name); });

// Every 37th prefix before the closing brace must be refused. The reported byte offset must be no
// later than the cut and no earlier than the last ",", ":", "[" or "{" before it.
TEST_F(DgnFileJsonTest, TruncatedFilesGiveAnErrorAtEveryLength) {
  std::string text = SampleText();
  // The text ends in "}\n", so every prefix tested stops before the closing brace and is
  // incomplete JSON.
  ASSERT_EQ(text.substr(text.size() - 2), "}\n");
  // Every cut before the closing brace: the fault is the token the text ends in, or its end.
  constexpr std::wstring_view kNoJson = L"not a JSON document (malformed or truncated) at byte ";
  for (size_t length = 0; length < text.size() - 2; length += 37) {
    WString error;
    EXPECT_EQ(DgnFileJson::FromText(text.substr(0, length), error), nullptr) << length;
    ASSERT_EQ(std::wstring_view(error).substr(0, kNoJson.size()), kNoJson) << length;
    size_t offset = std::stoul(error.substr(kNoJson.size()));
    // Searches backwards from the last byte kept; when no such character exists, the lower bound
    // is 0. For length 0, both bounds are 0.
    size_t lastToken = length == 0 ? 0 : text.find_last_of(",:[{", length - 1);
    EXPECT_LE(offset, length);
    EXPECT_GE(offset, lastToken == std::string::npos ? 0 : lastToken) << length;
  }
}

// Builds 101 levels of cells: a childless copy of the first cell, wrapped 100 times, each wrapper
// being a copy of the cell whose only child is the level before it.
template <class Document>
std::string DeeplyNested(std::string const& text) {
  Document document = Document::parse(text);
  Document cell = document["models"][0]["elements"][0];
  cell["children"] = Document::array();
  Document nested = cell;
  for (int depth = 0; depth < 100; ++depth) {
    Document outer = cell;
    outer["children"] = Document::array({nested});
    nested = std::move(outer);
  }
  document["models"][0]["elements"][0] = nested;
  return document.dump();
}

TEST_F(DgnFileJsonTest, DeeplyNestedCellsAreRefused) {
  for (std::string const& text :
       {DeeplyNested<nlohmann::ordered_json>(SampleText()), DeeplyNested<Json>(SampleText())}) {
    WString error;
    EXPECT_EQ(DgnFileJson::FromText(text, error), nullptr);
    EXPECT_NE(error.find(L"cells nested too deeply"), WString::npos);
  }
}

TEST_F(DgnFileJsonTest, MissingOrUnwritablePathsAreReported) {
  WString error;
  EXPECT_EQ(DgnFileJson::Load(SimHome() / "absent.json", error), nullptr);
  EXPECT_EQ(error, L"cannot open " + (SimHome() / "absent.json").wstring());
  // A folder, and a pipe that nothing writes to, are refused before they are opened.
  EXPECT_EQ(DgnFileJson::Load(SimHome(), error), nullptr);
  EXPECT_EQ(error, L"cannot open " + SimHome().wstring() + L": not a file");
  // Load must refuse the named pipe before trying to open it.
  ASSERT_EQ(mkfifo((SimHome() / "pipe.json").c_str(), 0600), 0);
  EXPECT_EQ(DgnFileJson::Load(SimHome() / "pipe.json", error), nullptr);
  EXPECT_EQ(error, L"cannot open " + (SimHome() / "pipe.json").wstring() + L": not a file");
  // The parent folder does not exist, so Save returns ERROR with a "cannot write" message.
  EXPECT_EQ(DgnFileJson::Save(*m_sample, SimHome() / "no-folder" / "x.json", error), ERROR);
  EXPECT_NE(error.find(L"cannot write"), WString::npos);
}

TEST_F(DgnFileJsonTest, TextThatIsNotUtf8IsRefused) {
  Json document = Json::parse(SampleText());
  std::string text = document.dump();
  size_t at = text.find("sample.dgn");
  // 0xC3 starts a two-byte UTF-8 sequence, but "(" is not a continuation byte, so the text is no
  // longer valid UTF-8; only the null result is checked.
  text.replace(at, 1, "\xC3(");
  WString error;
  EXPECT_EQ(DgnFileJson::FromText(text, error), nullptr);
}

}  // namespace
}  // namespace tessarine::test

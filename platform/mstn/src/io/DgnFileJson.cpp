#include "DgnPlatform/DgnFileJson.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <standin/AtomicFile.h>
#include <standin/SimHome.h>
#include <standin/Utf8.h>
#include "io/ElementJson.h"
#include "io/ElementStream.h"
#include "io/JsonWriter.h"
#include "io/StoredChildrenJson.h"
#include "io/TextCodec.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

using namespace tsim::mstn::io;

namespace {

constexpr char kFormat[] = "Tessarine design file";
constexpr int kVersion = 1;

void WriteUnit(JsonWriter& out, UnitDefinition const& unit) {
  out.BeginObject();
  out.Member("numerator", unit.GetNumerator());
  out.Member("denominator", unit.GetDenominator());
  out.Member("label", ToUtf8(unit.GetLabel()));
  out.EndObject();
}

UnitDefinition ReadUnit(JsonReader const& reader) {
  return UnitDefinition(reader["numerator"].Number(), reader["denominator"].Number(),
                        reader["label"].String().c_str());
}

// The model's members before its elements, so that a reader can add each element to the model as
// soon as it has read it.
void WriteModel(JsonWriter& out, DgnModel const& model) {
  ModelInfo const& info = model.GetModelInfo();
  out.BeginObject();
  out.Member("name", ToUtf8(model.GetModelName()));
  out.Member("is3d", model.Is3d());
  out.Key("units").BeginObject();
  WriteUnit(out.Key("master"), info.GetMasterUnit());
  WriteUnit(out.Key("sub"), info.GetSubUnit());
  out.Member("uorPerMaster", info.GetUorPerMaster());
  out.EndObject();
  out.Key("elements").BeginArray();
  for (ElementRefP element : model.GetElements()) Write(out, *element->GetElementDescrCP());
  out.EndArray();
  out.Key("rasters").BeginArray();
  for (RasterAttachmentData const& raster : model.GetRasters()) Write(out, raster);
  out.EndArray();
  out.EndObject();
}

void ReadUnits(JsonReader const& reader, DgnModel& model) {
  JsonReader units = reader["units"];
  ModelInfo& info = model.GetModelInfoR();
  info.SetMasterUnit(ReadUnit(units["master"]));
  info.SetSubUnit(ReadUnit(units["sub"]));
  // Every length of the model is a count of these units: none can be drawn with a count of 0 or
  // below, or one that is not a number.
  JsonReader uors = units["uorPerMaster"];
  const double uorPerMaster = uors.Number();
  if (!(uorPerMaster > 0.0 && std::isfinite(uorPerMaster))) uors.Fail("not a positive finite number");
  info.SetUorPerMaster(uorPerMaster);
}

// `path` says where the element was read, for errors.
void AddElement(std::string const& path, std::unique_ptr<MSElementDescr> element, DgnModel& model) {
  ElementId id = element->elementId;
  ElementRefP added = model.AddElement(std::move(*element));
  if (added == nullptr) throw LoadError(path + ".is3d: element and model differ in dimension");
  if (added->GetElementId() != id) throw LoadError(path + ".id: element id used twice or invalid");
}

void ReadRasters(JsonReader const& reader, DgnModel& model) {
  for (JsonReader const& item : reader["rasters"].Items()) {
    RasterAttachmentData raster = ReadRaster(item);
    if (model.AddRaster(raster) != raster.elementId) item["id"].Fail("raster id used twice or invalid");
  }
}

void WriteLevels(JsonWriter& out, FileLevelCache const& levels) {
  out.BeginArray();
  for (LevelHandle level : levels) {
    LevelDefinition const& definition = *level.GetDefinition();
    out.BeginObject();
    out.Member("id", definition.id);
    out.Member("name", ToUtf8(definition.name));
    out.Member("code", definition.code);
    out.Member("color", definition.color);
    out.Member("weight", definition.weight);
    out.Member("style", definition.style);
    out.EndObject();
  }
  out.EndArray();
}

void ReadLevels(JsonReader const& reader, FileLevelCache& levels) {
  for (JsonReader const& item : reader.Items()) {
    LevelDefinition level;
    level.id = item["id"].Integer<LevelId>();
    level.name = item["name"].String();
    level.code = item["code"].Integer<LevelCode>();
    level.color = item["color"].Integer<UInt32>();
    level.weight = item["weight"].Integer<UInt32>();
    level.style = item["style"].Integer<Int32>();
    // Levels every design file starts with are there already: they take the stored values.
    bool known = levels.GetLevel(level.id).IsValid();
    if (known ? !levels.UpdateLevel(level) : !levels.AddLevel(level))
      item.Fail("level id or name used twice");
  }
}

void WriteFonts(JsonWriter& out, DgnFontNumMap const& fonts) {
  out.BeginArray();
  for (DgnFontNumMap::Entry const& entry : fonts.GetEntries()) {
    out.BeginObject();
    out.Member("number", entry.number);
    out.Member("name", ToUtf8(entry.font->GetName()));
    out.Member("type", static_cast<int>(entry.font->GetType()));
    out.Member("valid", entry.font->IsValid());
    out.EndObject();
  }
  out.EndArray();
}

void ReadFonts(JsonReader const& reader, DgnFontNumMap& fonts) {
  for (JsonReader const& item : reader.Items()) {
    UInt32 number = item["number"].Integer<UInt32>();
    DgnFont font(item["name"].String().c_str(), static_cast<DgnFontType>(item["type"].Integer<int>(0, 3)),
                 item["valid"].Bool());
    DgnFontCP existing = fonts.FindFontByNumber(number);
    if (existing != nullptr ? !(*existing == font) : !fonts.AddEntry(number, font))
      item["number"].Fail("font number used twice");
  }
}

void WriteStyle(JsonWriter& out, DgnTextStyle const& style) {
  out.BeginObject();
  out.Member("name", ToUtf8(style.name));
  out.Member("fontNumber", style.fontNumber);
  out.Member("height", style.height);
  out.Member("width", style.width);
  out.Member("lineSpacing", style.lineSpacing);
  out.Member("justification", style.justification);
  out.Member("color", style.color);
  out.Member("bold", style.isBold);
  out.Member("italic", style.isItalic);
  out.Member("underline", style.isUnderlined);
  out.EndObject();
}

DgnTextStyle ReadTextStyle(JsonReader const& reader) {
  DgnTextStyle style;
  style.name = reader["name"].String();
  style.fontNumber = reader["fontNumber"].Integer<UInt32>();
  style.height = reader["height"].Number();
  style.width = reader["width"].Number();
  style.lineSpacing = reader["lineSpacing"].Number();
  style.justification = reader["justification"].Integer<Int32>(0, 14);
  style.color = reader["color"].Integer<UInt32>();
  style.isBold = reader["bold"].Bool();
  style.isItalic = reader["italic"].Bool();
  style.isUnderlined = reader["underline"].Bool();
  return style;
}

void WriteColorTable(JsonWriter& out, DgnColorTable const& table) {
  out.BeginArray();
  for (RgbColorDef const& color : table) {
    out.BeginArray();
    out.Value(color.red);
    out.Value(color.green);
    out.Value(color.blue);
    out.EndArray();
  }
  out.EndArray();
}

DgnColorTable ReadColorTable(JsonReader const& reader) {
  DgnColorTable table;
  std::vector<JsonReader> items = reader.Items(table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    auto rgb = items[i].Items(3);
    table[i] = RgbColorDef{rgb[0].Integer<byte>(), rgb[1].Integer<byte>(), rgb[2].Integer<byte>()};
  }
  return table;
}

// The file's members but its models: the file with its levels, fonts, colour table, text styles
// and active settings.
std::unique_ptr<DgnFile> ReadHeader(JsonReader const& root) {
  if (root["format"].String() != L"Tessarine design file")
    root["format"].Fail(std::string("not a ") + kFormat);
  if (root["version"].Integer<int>() != kVersion) root["version"].Fail("unknown version");
  std::vector<JsonReader> models = root["models"].Items();
  if (models.empty()) root["models"].Fail("a design file has at least one model");
  auto file = std::make_unique<DgnFile>(root["fileName"].String().c_str(), models[0]["is3d"].Bool());
  ReadLevels(root["levels"], file->GetLevelCacheR());
  ReadFonts(root["fonts"], file->GetDgnFontMapR());
  if (root.Has("colorTable")) file->SetOwnColorTable(ReadColorTable(root["colorTable"]));
  for (JsonReader const& item : root["textStyles"].Items()) file->SaveTextStyle(ReadTextStyle(item));
  if (!file->SetActiveTextStyle(root["activeTextStyle"].String().c_str()))
    root["activeTextStyle"].Fail("no text style of that name");

  JsonReader active = root["active"];
  ActiveSettings& settings = file->GetActiveSettingsR();
  settings.level = active["level"].Integer<LevelId>();
  settings.color = active["color"].Integer<UInt32>();
  settings.weight = active["weight"].Integer<UInt32>();
  settings.lineStyle = active["lineStyle"].Integer<Int32>();
  settings.font = active["font"].Integer<UInt32>();
  return file;
}

// The model's name, dimension and units.
DgnModelP OpenModel(DgnFile& file, JsonReader const& reader, size_t index) {
  std::wstring name = reader["name"].String();
  bool is3d = reader["is3d"].Bool();
  DgnModelP model = index == 0 ? file.GetDefaultModel() : file.CreateModel(name.c_str(), is3d);
  // Every design file starts with its default model, so the first model must be that one.
  if (model == nullptr || name != model->GetModelName() || is3d != model->Is3d())
    reader["name"].Fail(index == 0 ? "the first model is the model \"Default\"" : "model name used twice");
  ReadUnits(reader, *model);
  return model;
}

JsonReader ModelReader(JsonReader const& root, size_t index) {
  return root["models"].Items()[index];
}

bool HasAll(JsonReader const& object, std::initializer_list<char const*> keys) {
  for (char const* key : keys)
    if (!object.Has(key)) return false;
  return true;
}

// Builds the design file as its text is read. Elements are read and added to their model as they
// come when the file's members and the model's name, dimension and units came before them, as
// this form writes them; otherwise their tapes wait for the end of the model or of the document,
// so that a file whose members come in another order loads all the same.
class FileBuilder : public ElementConsumer {
 public:
  explicit FileBuilder(std::shared_ptr<ChildStore> store) : m_store(std::move(store)) {}

  bool CanRead(JsonReader const& root, size_t model) override {
    if (m_pending.size() <= model) m_pending.resize(model + 1);
    return m_pending[model].empty() && Ready(root, model);
  }

  Element Read(JsonReader const& element, size_t model, int depth, std::vector<Element> children) override {
    return ReadElement(element, *m_models[model], m_lastRead, depth, std::move(children));
  }

  void SetAside(Element& cell, size_t model, std::string const& path, std::uint64_t offset,
                std::uint64_t size) override {
    cell->children = ElementChildren(std::make_shared<StoredChildrenJson>(
        std::weak_ptr<ChildStore const>(m_store), offset, size, *m_models[model], path));
  }

  void Add(size_t model, std::string const& path, Element element) override {
    AddElement(path, std::move(element), *m_models[model]);
  }

  void Unread(size_t model, std::unique_ptr<JsonTape> element) override {
    if (m_pending.size() <= model) m_pending.resize(model + 1);
    m_pending[model].push_back(std::move(element));
  }

  void ModelEnd(JsonReader const& root, size_t model) override {
    if (m_file != nullptr && m_completed == model) CompleteModel(root, model);
  }

  std::unique_ptr<DgnFile> Finish(JsonReader const& root) {
    if (m_file == nullptr) {
      m_file = ReadHeader(root);
    } else if (!m_colorTableRead && root.Has("colorTable")) {
      // A colour table after the models came after the file was made.
      m_file->SetOwnColorTable(ReadColorTable(root["colorTable"]));
    }
    size_t models = root["models"].Items().size();
    for (size_t i = m_completed; i < models; ++i) CompleteModel(root, i);
    return std::move(m_file);
  }

 private:
  // Whether the file and the model are there to add an element to, making them when they can be.
  bool Ready(JsonReader const& root, size_t model) {
    JsonReader members = ModelReader(root, model);
    if (!HasAll(members, {"name", "is3d", "units"})) return false;
    if (m_file == nullptr) {
      if (!HasAll(root, {"format", "version", "fileName", "levels", "fonts", "textStyles", "activeTextStyle",
                         "active"}))
        return false;
      m_file = ReadHeader(root);
      m_colorTableRead = root.Has("colorTable");
    }
    if (m_models.size() == model) m_models.push_back(OpenModel(*m_file, members, model));
    return m_models.size() > model;
  }

  // The model made if it is not yet, its waiting elements added and its rasters read.
  void CompleteModel(JsonReader const& root, size_t model) {
    JsonReader reader = ModelReader(root, model);
    if (m_models.size() == model) m_models.push_back(OpenModel(*m_file, reader, model));
    reader["elements"].Items();  // there, and a list
    if (model < m_pending.size()) {
      for (std::unique_ptr<JsonTape> const& element : m_pending[model]) {
        JsonReader item(*element);
        AddElement(element->Path(), ReadElement(item, *m_models[model], m_lastRead), *m_models[model]);
      }
      m_pending[model].clear();
    }
    ReadRasters(reader, *m_models[model]);
    m_completed = model + 1;
  }

  std::shared_ptr<ChildStore> m_store;
  std::unique_ptr<DgnFile> m_file;
  std::vector<DgnModelP> m_models;
  std::vector<std::vector<std::unique_ptr<JsonTape>>> m_pending;
  size_t m_completed = 0;
  bool m_colorTableRead = false;
  LastReadValues m_lastRead;
};

// `input` is the text or the stream's buffer. With a store, the children of the models' cells are
// set aside in it, and the file keeps it; a write to it that fails throws SetAsideFailed.
template <class Input>
std::unique_ptr<DgnFile> Parse(Input& input, std::shared_ptr<ChildStore> const& store, WString& error) {
  try {
    JsonLexer lexer(input);
    FileBuilder builder(store);
    ElementStream stream(builder, lexer, store);
    stream.Run();
    if (store) store->Finish();
    std::unique_ptr<DgnFile> file = builder.Finish(stream.Document());
    file->KeepReaderState(store);
    return file;
  } catch (JsonSyntaxError const& failure) {
    error = FromUtf8(failure.what()).value_or(L"");
    return nullptr;
  } catch (LoadError const& failure) {
    error = FromUtf8(failure.what()).value_or(L"malformed design file");
    return nullptr;
  }
}

// Reads with a store of set-aside children when one can be made, and again without one, keeping
// every child in memory, when the store cannot be written (a full temporary folder): a drawing
// opens all the same. `read` parses a new input with the store given.
template <class Read>
std::unique_ptr<DgnFile> ReadSettingAside(Read const& read) {
  if (std::shared_ptr<ChildStore> store = ChildStore::Create()) {
    try {
      return read(store);
    } catch (SetAsideFailed const&) {
    }
  }
  return read(nullptr);
}

void WriteFile(JsonWriter& out, DgnFile const& file) {
  ActiveSettings const& active = file.GetActiveSettings();
  out.BeginObject();
  out.Member("format", kFormat);
  out.Member("version", kVersion);
  out.Member("fileName", ToUtf8(file.GetFileName()));
  WriteLevels(out.Key("levels"), file.GetLevelCache());
  WriteFonts(out.Key("fonts"), file.GetDgnFontMap());
  if (file.GetOwnColorTable()) WriteColorTable(out.Key("colorTable"), *file.GetOwnColorTable());
  out.Key("textStyles").BeginArray();
  for (DgnTextStyle const& style : file.GetTextStyles()) WriteStyle(out, style);
  out.EndArray();
  out.Member("activeTextStyle", ToUtf8(file.GetActiveTextStyle().name));
  out.Key("active").BeginObject();
  out.Member("level", active.level);
  out.Member("color", active.color);
  out.Member("weight", active.weight);
  out.Member("lineStyle", active.lineStyle);
  out.Member("font", active.font);
  out.EndObject();
  // The models last, so that a reader has the file's members when it reads their elements.
  out.Key("models").BeginArray();
  for (DgnModelP model : file.GetModels()) WriteModel(out, *model);
  out.EndArray();
  out.EndObject();
}

}  // namespace

std::string DgnFileJson::ToText(DgnFile const& file) {
  std::ostringstream text;
  {
    JsonWriter out(text, 1);
    WriteFile(out, file);
  }
  text << '\n';
  return text.str();
}

std::unique_ptr<DgnFile> DgnFileJson::FromText(std::string const& text, WString& error) {
  return ReadSettingAside([&](std::shared_ptr<ChildStore> const& store) {
    std::string_view view(text);
    return Parse(view, store, error);
  });
}

namespace {

StatusInt SaveNamedBy(DgnFile const& file, std::filesystem::path const& path, WString& error,
                      standin::NamedBy namedBy) {
  std::string notReadBack;
  std::error_code written = standin::WriteFileAtomically(
      path,
      [&](std::ostream& stream) {
        JsonWriter out(stream, JsonWriter::kCompact);
        try {
          WriteFile(out, file);
        } catch (ChildrenNotReadBack const& failure) {  // no file is better than one without them
          notReadBack = failure.what();
          return false;
        }
        return out.Flush() && static_cast<bool>(stream << '\n');
      },
      namedBy);
  if (!notReadBack.empty()) {
    error = standin::FromUtf8("cannot write " + path.string() + ": " + notReadBack);
    return ERROR;
  }
  if (written) {
    error = standin::FromUtf8(standin::CannotWriteText(path, written));
    return ERROR;
  }
  return SUCCESS;
}

}  // namespace

StatusInt DgnFileJson::Save(DgnFile const& file, std::filesystem::path const& path, WString& error) {
  return SaveNamedBy(file, path, error, standin::NamedBy::kUser);
}

StatusInt DgnFileJson::SaveUnderOwnName(DgnFile const& file, std::filesystem::path const& path,
                                        WString& error) {
  return SaveNamedBy(file, path, error, standin::NamedBy::kProgram);
}

std::unique_ptr<DgnFile> DgnFileJson::Load(std::filesystem::path const& path, WString& error) {
  // Opening a pipe waits for a writer that may never come, and a folder reads as nothing.
  std::error_code ignored;
  const std::filesystem::file_status status = std::filesystem::status(path, ignored);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    error = L"cannot open " + standin::WidePath(path) + L": not a file";
    return nullptr;
  }
  return ReadSettingAside([&](std::shared_ptr<ChildStore> const& store) -> std::unique_ptr<DgnFile> {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      error = L"cannot open " + standin::WidePath(path);
      return nullptr;
    }
    try {
      std::unique_ptr<DgnFile> file = Parse(*in.rdbuf(), store, error);
      if (!file) error = standin::WidePath(path) + L": " + error;
      return file;
    } catch (std::ios_base::failure const&) {  // a read error of the disk
      error = L"cannot read " + standin::WidePath(path);
      return nullptr;
    }
  });
}

END_BENTLEY_DGNPLATFORM_NAMESPACE

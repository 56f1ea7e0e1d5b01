#include "DgnPlatform/DgnFileJson.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <standin/SimHome.h>
#include "io/ElementJson.h"
#include "io/TextCodec.h"
#include "io/WholeFile.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

using namespace tsim::mstn::io;

namespace {

constexpr char kFormat[] = "Tessarine design file";
constexpr int kVersion = 1;

Json UnitToJson(UnitDefinition const& unit) {
  return Json{{"numerator", unit.GetNumerator()},
              {"denominator", unit.GetDenominator()},
              {"label", ToUtf8(unit.GetLabel())}};
}

UnitDefinition ReadUnit(JsonReader const& reader) {
  return UnitDefinition(reader["numerator"].Number(), reader["denominator"].Number(),
                        reader["label"].String().c_str());
}

Json ModelToJson(DgnModel const& model) {
  ModelInfo const& info = model.GetModelInfo();
  Json elements = Json::array();
  for (ElementRefP element : model.GetElements()) elements.push_back(ToJson(*element->GetElementDescrCP()));
  Json rasters = Json::array();
  for (RasterAttachmentData const& raster : model.GetRasters()) rasters.push_back(ToJson(raster));
  return Json{{"name", ToUtf8(model.GetModelName())},
              {"is3d", model.Is3d()},
              {"units",
               {{"master", UnitToJson(info.GetMasterUnit())},
                {"sub", UnitToJson(info.GetSubUnit())},
                {"uorPerMaster", info.GetUorPerMaster()}}},
              {"elements", elements},
              {"rasters", rasters}};
}

void ReadModel(JsonReader const& reader, DgnModel& model) {
  JsonReader units = reader["units"];
  ModelInfo& info = model.GetModelInfoR();
  info.SetMasterUnit(ReadUnit(units["master"]));
  info.SetSubUnit(ReadUnit(units["sub"]));
  info.SetUorPerMaster(units["uorPerMaster"].Number());
  for (JsonReader const& item : reader["elements"].Items()) {
    std::unique_ptr<MSElementDescr> element = ReadElement(item, model);
    ElementRefP added = model.AddElement(*element);
    if (added == nullptr) item["is3d"].Fail("element and model differ in dimension");
    if (added->GetElementId() != element->elementId) item["id"].Fail("element id used twice or invalid");
  }
  for (JsonReader const& item : reader["rasters"].Items()) {
    RasterAttachmentData raster = ReadRaster(item);
    if (model.AddRaster(raster) != raster.elementId) item["id"].Fail("raster id used twice or invalid");
  }
}

Json LevelsToJson(FileLevelCache const& levels) {
  Json json = Json::array();
  for (LevelHandle level : levels) {
    LevelDefinition const& definition = *level.GetDefinition();
    json.push_back(Json{{"id", definition.id},
                        {"name", ToUtf8(definition.name)},
                        {"code", definition.code},
                        {"color", definition.color},
                        {"weight", definition.weight},
                        {"style", definition.style}});
  }
  return json;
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

Json FontsToJson(DgnFontNumMap const& fonts) {
  Json json = Json::array();
  for (DgnFontNumMap::Entry const& entry : fonts.GetEntries())
    json.push_back(Json{{"number", entry.number},
                        {"name", ToUtf8(entry.font->GetName())},
                        {"type", static_cast<int>(entry.font->GetType())},
                        {"valid", entry.font->IsValid()}});
  return json;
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

Json StyleToJson(DgnTextStyle const& style) {
  return Json{{"name", ToUtf8(style.name)},
              {"fontNumber", style.fontNumber},
              {"height", style.height},
              {"width", style.width},
              {"lineSpacing", style.lineSpacing},
              {"justification", style.justification},
              {"color", style.color},
              {"bold", style.isBold},
              {"italic", style.isItalic},
              {"underline", style.isUnderlined}};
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

Json ColorTableToJson(DgnColorTable const& table) {
  Json json = Json::array();
  for (RgbColorDef const& color : table) json.push_back(Json::array({color.red, color.green, color.blue}));
  return json;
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

// JSON has no numbers for them: NaN and the infinities are written as texts, so that a design
// file holding them loads back as it was.
void SpellNonFiniteNumbers(Json& value) {
  if (value.is_number_float() && !std::isfinite(value.get<double>())) {
    double number = value.get<double>();
    value = std::isnan(number) ? "NaN" : number > 0 ? "Infinity" : "-Infinity";
  } else if (value.is_structured()) {
    for (Json& item : value) SpellNonFiniteNumbers(item);
  }
}

std::unique_ptr<DgnFile> ReadFile(JsonReader const& root) {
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

  for (size_t i = 0; i < models.size(); ++i) {
    std::wstring name = models[i]["name"].String();
    bool is3d = models[i]["is3d"].Bool();
    DgnModelP model = i == 0 ? file->GetDefaultModel() : file->CreateModel(name.c_str(), is3d);
    // Every design file starts with its default model, so the first model must be that one.
    if (model == nullptr || name != model->GetModelName() || is3d != model->Is3d())
      models[i]["name"].Fail(i == 0 ? "the first model is the model \"Default\"" : "model name used twice");
    ReadModel(models[i], *model);
  }
  return file;
}

}  // namespace

std::string DgnFileJson::ToText(DgnFile const& file) {
  Json models = Json::array();
  for (DgnModelP model : file.GetModels()) models.push_back(ModelToJson(*model));
  Json styles = Json::array();
  for (DgnTextStyle const& style : file.GetTextStyles()) styles.push_back(StyleToJson(style));
  ActiveSettings const& active = file.GetActiveSettings();

  Json root{{"format", kFormat},
            {"version", kVersion},
            {"fileName", ToUtf8(file.GetFileName())},
            {"levels", LevelsToJson(file.GetLevelCache())},
            {"fonts", FontsToJson(file.GetDgnFontMap())}};
  if (file.GetOwnColorTable()) root["colorTable"] = ColorTableToJson(*file.GetOwnColorTable());
  root["textStyles"] = styles;
  root["activeTextStyle"] = ToUtf8(file.GetActiveTextStyle().name);
  root["active"] = Json{{"level", active.level},
                        {"color", active.color},
                        {"weight", active.weight},
                        {"lineStyle", active.lineStyle},
                        {"font", active.font}};
  root["models"] = models;
  SpellNonFiniteNumbers(root);
  return root.dump(1) + "\n";
}

std::unique_ptr<DgnFile> DgnFileJson::FromText(std::string const& text, WString& error) {
  nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded()) {
    error = L"not a JSON document (malformed or truncated)";
    return nullptr;
  }
  try {
    return ReadFile(JsonReader(document, ""));
  } catch (LoadError const& failure) {
    error = FromUtf8(failure.what()).value_or(L"malformed design file");
    return nullptr;
  }
}

StatusInt DgnFileJson::Save(DgnFile const& file, std::filesystem::path const& path, WString& error) {
  bool written =
      WriteWholeFile(path, [&file](std::ostream& out) { return static_cast<bool>(out << ToText(file)); });
  if (!written) {
    error = L"cannot write " + standin::WidePath(path);
    return ERROR;
  }
  return SUCCESS;
}

std::unique_ptr<DgnFile> DgnFileJson::Load(std::filesystem::path const& path, WString& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = L"cannot open " + standin::WidePath(path);
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::unique_ptr<DgnFile> file = FromText(text.str(), error);
  if (!file) error = standin::WidePath(path) + L": " + error;
  return file;
}

END_BENTLEY_DGNPLATFORM_NAMESPACE

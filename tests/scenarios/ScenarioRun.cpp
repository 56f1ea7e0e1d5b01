#include "scenarios/ScenarioRun.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "DgnPlatform/DgnFileJson.h"
#include "DgnPlatform/TextBlock.h"
#include "host/RunSim.h"
#include "support/FreshSimHome.h"
#include "support/TestWorkbooks.h"

namespace tessarine::test {
namespace {

using namespace Bentley::DgnPlatform;

std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

ScenarioOutcome Run(const std::string& command, const std::filesystem::path& home) {
  ScenarioOutcome outcome;
  outcome.home = home;
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home);
  // In the C locale, as on a bare machine: no name the simulator reads may depend on the locale.
  // The scenarios name the workbooks kept beside the tests as ${TESSARINE_TEST_WORKBOOKS}/NAME.
  const SimRun run = RunSim(command, SimErrors::kInOutput,
                            "TESSARINE_SIM_HOME=" + Quoted(home.string()) +
                                " TESSARINE_SHARED_DIR=" + Quoted(SharedDir().string()) +
                                " TESSARINE_TEST_WORKBOOKS=" + Quoted(TestWorkbooksFolder().string()) +
                                " TESSARINE_TRANSCRIPT= LC_ALL=C");
  outcome.exitCode = run.exitCode;
  outcome.output = run.out;

  Bentley::WString error;
  outcome.drawing = DgnFileJson::Load(home / "out" / "drawing.dgn.json", error);
  std::ifstream transcript(home / "out" / "transcript.txt");
  for (std::string text; std::getline(transcript, text);) outcome.transcript.push_back(text);
  return outcome;
}

}  // namespace

ScenarioOutcome RunScenarioFile(const std::string& scenario, const std::string& home,
                                const std::string& extraArguments) {
  const std::filesystem::path folder = SimHome() / home;
  const std::string path = std::string(TESSARINE_SOURCE_DIR) + "/tests/scenarios/" + scenario;
  return Run("run " + Quoted(path) + " --out " + Quoted((folder / "out").string()) + " " + extraArguments,
             folder);
}

ScenarioOutcome RunPlace(const std::string& arguments, const std::string& home) {
  const std::filesystem::path folder = SimHome() / home;
  return Run("place " + arguments + " --out " + Quoted((folder / "out").string()), folder);
}

bool Holds(const std::vector<std::wstring>& texts, const std::wstring& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::vector<MSElementDescrCP> ScenarioOutcome::Tables() const {
  std::vector<MSElementDescrCP> tables;
  if (!drawing) return tables;
  for (DgnModelP model : drawing->GetModels())
    for (ElementRefP element : model->GetElements()) {
      MSElementDescrCP descr = element->GetElementDescrCP();
      if (descr->type == CELL_HEADER_ELM && *descr->cellName == L"Cell_Tessarine") tables.push_back(descr);
    }
  return tables;
}

bool ScenarioOutcome::TranscriptHolds(const std::string& fragment) const {
  for (const std::string& line : transcript)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

long long ScenarioOutcome::RegistryDword(const std::string& key, const std::string& value) const {
  std::ifstream file(home / "registry.json");
  const nlohmann::json registry = nlohmann::json::parse(file, nullptr, false);
  if (registry.is_discarded() || !registry.contains("HKEY_CURRENT_USER")) return -1;
  const auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  const auto named = [&](const nlohmann::json& list, const std::string& name) -> const nlohmann::json* {
    if (!list.is_array()) return nullptr;
    for (const nlohmann::json& entry : list)
      if (entry.is_object() && lower(entry.value("name", "")) == lower(name)) return &entry;
    return nullptr;
  };
  const auto member = [](const nlohmann::json& node, const char* name) -> const nlohmann::json& {
    static const nlohmann::json none = nlohmann::json::array();
    const auto found = node.find(name);
    return found != node.end() ? *found : none;
  };
  const nlohmann::json* node = &registry["HKEY_CURRENT_USER"];
  std::size_t start = 0;
  while (node != nullptr) {
    const std::size_t end = key.find('\\', start);
    node = named(member(*node, "keys"), key.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (node == nullptr) return -1;
  const nlohmann::json* entry = named(member(*node, "values"), value);
  return entry != nullptr && entry->contains("dword") ? entry->at("dword").get<long long>() : -1;
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::wstring> TextsOf(MSElementDescr const& cell) {
  std::vector<std::wstring> texts;
  for (const auto& child : cell.children) {
    if (child->textBlock) texts.push_back(child->textBlock->ToString());
    for (const std::wstring& inner : TextsOf(*child)) texts.push_back(inner);
  }
  return texts;
}

std::wstring LinkFieldOf(const std::vector<Bentley::byte>& bytes, LinkField field) {
  constexpr std::size_t units = 261;
  const std::size_t offset = static_cast<std::size_t>(field) * units * 2;
  std::wstring text;
  for (std::size_t i = 0; i < units && offset + 2 * i + 1 < bytes.size(); ++i) {
    const wchar_t unit = static_cast<wchar_t>(bytes[offset + 2 * i] | bytes[offset + 2 * i + 1] << 8);
    if (unit == 0) break;
    text += unit;
  }
  return text;
}

XAttribute const* TableAttribute(MSElementDescr const& cell, Bentley::UInt32 id) {
  for (const XAttribute& attribute : cell.xattributes)
    if (attribute.handlerId.GetMajorId() == 3900 && attribute.handlerId.GetMinorId() == 0 &&
        attribute.xAttrId == id)
      return &attribute;
  return nullptr;
}

}  // namespace tessarine::test

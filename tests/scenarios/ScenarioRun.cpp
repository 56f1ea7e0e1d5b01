/*
 * Runs the simulator's `run` or `place` command in a fresh home under SimHome, then loads the
 * design file and transcript it wrote under out/ into a ScenarioOutcome. The outcome's registry
 * methods read the home again after the run: each call parses registry.json anew and walks
 * HKEY_CURRENT_USER key by key, matching names in any letter case. The free helpers read a placed
 * table's texts, find its link XAttribute and cut the link record into fixed-width fields.
 */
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
  // Emptying the home first keeps a drawing, transcript or registry left by an earlier run with
  // the same home name from being read back as this run's.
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
  // SimErrors::kInOutput puts the simulator's errors in this output too, which is where the tests
  // look for its messages.
  outcome.output = run.out;

  Bentley::WString error;
  // Tables returns no tables when drawing is null, so an outcome can still be checked when the run
  // wrote no drawing.
  outcome.drawing = DgnFileJson::Load(home / "out" / "drawing.dgn.json", error);
  std::ifstream transcript(home / "out" / "transcript.txt");
  // When there is no transcript file the stream does not open, getline fails at once and the
  // transcript stays empty.
  for (std::string text; std::getline(transcript, text);) outcome.transcript.push_back(text);
  return outcome;
}

}  // namespace

ScenarioOutcome RunScenarioFile(const std::string& scenario, const std::string& home,
                                const std::string& extraArguments) {
  const std::filesystem::path folder = SimHome() / home;
  const std::string path = std::string(TESSARINE_SOURCE_DIR) + "/tests/scenarios/" + scenario;
  // The out folder named here is home/out, the folder Run reads back; an empty extraArguments
  // leaves only a trailing space.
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

namespace {

std::string Lower(std::string text) {
  // The cast through unsigned char keeps bytes of UTF-8 names above 127 from reaching tolower as
  // negative values.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The entry of the list named so, in any letter case, as the registry names keys and values.
const nlohmann::json* Named(const nlohmann::json& list, const std::string& name) {
  if (!list.is_array()) return nullptr;
  for (const nlohmann::json& entry : list)
    if (entry.is_object() && Lower(entry.value("name", "")) == Lower(name)) return &entry;
  return nullptr;
}

const nlohmann::json& Member(const nlohmann::json& node, const char* name) {
  // A static empty array stands in for a missing member, so callers can loop over it or pass it to
  // Named, which finds nothing in it.
  static const nlohmann::json none = nlohmann::json::array();
  const auto found = node.find(name);
  return found != node.end() ? *found : none;
}

// The values of HKEY_CURRENT_USER\KEY in the registry file, or null when the key is missing.
const nlohmann::json* KeyValues(const nlohmann::json& registry, const std::string& key) {
  if (registry.is_discarded() || !registry.contains("HKEY_CURRENT_USER")) return nullptr;
  const nlohmann::json* node = &registry["HKEY_CURRENT_USER"];
  std::size_t start = 0;
  // For "Software\\Norvo\\TessarineMS" the loop looks up "Software", then "Norvo", then, with no
  // backslash left, substr to the end gives "TessarineMS"; a missing key on the way makes node
  // null and ends the loop.
  while (node != nullptr) {
    const std::size_t end = key.find('\\', start);
    node = Named(Member(*node, "keys"), key.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return node != nullptr ? &Member(*node, "values") : nullptr;
}

// The simulator's registry file as a run left it; discarded when it cannot be read.
nlohmann::json RegistryOf(const std::filesystem::path& home) {
  std::ifstream file(home / "registry.json");
  // Without exceptions, unreadable or missing JSON parses to a discarded value, which KeyValues
  // turns into null.
  return nlohmann::json::parse(file, nullptr, false);
}

}  // namespace

long long ScenarioOutcome::RegistryDword(const std::string& key, const std::string& value) const {
  const nlohmann::json registry = RegistryOf(home);
  const nlohmann::json* values = KeyValues(registry, key);
  const nlohmann::json* entry = values != nullptr ? Named(*values, value) : nullptr;
  // An entry that exists but has no "dword" also gives -1.
  return entry != nullptr && entry->contains("dword") ? entry->at("dword").get<long long>() : -1;
}

std::vector<std::string> ScenarioOutcome::RegistryDwordNames(const std::string& key) const {
  const nlohmann::json registry = RegistryOf(home);
  std::vector<std::string> names;
  if (const nlohmann::json* values = KeyValues(registry, key))
    for (const nlohmann::json& entry : *values)
      if (entry.is_object() && entry.contains("dword")) names.push_back(entry.value("name", ""));
  return names;
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::wstring> TextsOf(MSElementDescr const& cell) {
  std::vector<std::wstring> texts;
  for (const auto& child : cell.children) {
    if (child->textBlock) texts.push_back(child->textBlock->ToString());
    // Depth first: a child's own text comes before the texts of the cells inside it.
    for (const std::wstring& inner : TextsOf(*child)) texts.push_back(inner);
  }
  return texts;
}

std::wstring LinkFieldOf(const std::vector<Bentley::byte>& bytes, LinkField field) {
  constexpr std::size_t units = 261;
  // Fields follow each other in enum order; for kRange (2) the field starts at 2 * 261 * 2 = 1044
  // bytes.
  const std::size_t offset = static_cast<std::size_t>(field) * units * 2;
  std::wstring text;
  // Reading also stops at the end of the record, so a short record yields a shorter or empty
  // field.
  for (std::size_t i = 0; i < units && offset + 2 * i + 1 < bytes.size(); ++i) {
    // Little-endian: the low byte comes first, so bytes 0x41 0x00 give L'A'.
    const wchar_t unit = static_cast<wchar_t>(bytes[offset + 2 * i] | bytes[offset + 2 * i + 1] << 8);
    if (unit == 0) break;
    text += unit;
  }
  return text;
}

// The first attribute with handler 3900, minor 0 and this id is returned; null when none matches.
XAttribute const* TableAttribute(MSElementDescr const& cell, Bentley::UInt32 id) {
  for (const XAttribute& attribute : cell.xattributes)
    if (attribute.handlerId.GetMajorId() == 3900 && attribute.handlerId.GetMinorId() == 0 &&
        attribute.xAttrId == id)
      return &attribute;
  return nullptr;
}

}  // namespace tessarine::test

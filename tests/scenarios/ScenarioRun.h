#pragma once
// Runs tessarine-sim on a scenario of this folder in a simulator home of its own, and reads back
// the design file and the transcript it wrote.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DgnPlatform/DgnFile.h"

namespace tessarine::test {

struct ScenarioOutcome {
  int exitCode = -1;
  std::string output;  // what the simulator printed, errors included
  std::filesystem::path home;
  std::unique_ptr<Bentley::DgnPlatform::DgnFile> drawing;
  std::vector<std::string> transcript;

  // The "Cell_Tessarine" cells of the active model, in model order.
  std::vector<Bentley::DgnPlatform::MSElementDescrCP> Tables() const;
  bool TranscriptHolds(const std::string& fragment) const;
  // The DWORD of HKEY_CURRENT_USER\KEY after the run, from the simulator's registry file; -1
  // when missing.
  long long RegistryDword(const std::string& key, const std::string& value) const;
  // The names of the DWORD values of HKEY_CURRENT_USER\KEY after the run.
  std::vector<std::string> RegistryDwordNames(const std::string& key) const;
};

// `scenario` is a file name in tests/scenarios; `home` a folder name unique to the test.
ScenarioOutcome RunScenarioFile(const std::string& scenario, const std::string& home,
                                const std::string& extraArguments = "");
// The same for `place`.
ScenarioOutcome RunPlace(const std::string& arguments, const std::string& home);

// The bytes of a file the run wrote; empty when there is none.
std::string FileBytes(const std::filesystem::path& path);

// The texts of a cell's text children, in order.
std::vector<std::wstring> TextsOf(Bentley::DgnPlatform::MSElementDescr const& cell);
// Whether the texts hold this one.
bool Holds(const std::vector<std::wstring>& texts, const std::wstring& text);
// A placed table's stored link record: the workbook, worksheet, range and save time, each a
// UTF-16LE field of 261 units that ends at its first zero unit.
enum class LinkField : std::size_t { kWorkbook, kWorksheet, kRange, kSaveTime };
inline constexpr std::size_t kLinkRecordSize = 4 * 261 * 2;
std::wstring LinkFieldOf(const std::vector<Bentley::byte>& record, LinkField field);
Bentley::DgnPlatform::XAttribute const* TableAttribute(Bentley::DgnPlatform::MSElementDescr const& cell,
                                                       Bentley::UInt32 id);

}  // namespace tessarine::test

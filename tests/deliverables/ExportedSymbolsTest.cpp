#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/FreshSimHome.h"

namespace {

struct Listing {
  bool ran = false;
  std::vector<std::string> names;
};

// The dynamic symbols a shared library defines, as nm reports them, without version suffixes.
Listing DefinedDynamicSymbols(const std::filesystem::path& library) {
  Listing listing;
  const std::string command = "nm -D --defined-only '" + library.string() + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return listing;
  std::string output;
  char buffer[4096];
  while (size_t got = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, got);
  listing.ran = pclose(pipe) == 0;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t nameStart = line.find_last_of(' ');
    std::string name = nameStart == std::string::npos ? line : line.substr(nameStart + 1);
    name = name.substr(0, name.find('@'));
    if (!name.empty()) listing.names.push_back(name);
  }
  return listing;
}

// Whether the deliverable's sources define the function: a line at the left margin naming it with
// its parameter list and no semicolon, as a definition is written.
bool Defines(const std::filesystem::path& folder, const std::string& function) {
  const std::regex definition("^[A-Za-z].*\\b" + function + "\\s*\\([^;]*$");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".cpp") continue;
    std::ifstream source(entry.path());
    for (std::string line; std::getline(source, line);)
      if (std::regex_search(line, definition)) return true;
  }
  return false;
}

struct Deliverable {
  const char* file;
  const char* sources;
  std::set<std::string> entryPoints;
  const char* entryPrefix;  // command handlers, or null
};

const Deliverable kDeliverables[] = {
    {"Tessarine.so", "app", {"MdlMain", "InitTessarine"}, "Tessarine_"},
    {"TessarineMSCE.so",
     "addin",
     {"DllGetClassObject", "DllCanUnloadNow", "DllRegisterServer", "DllUnregisterServer"},
     nullptr},
};

TEST(ExportedSymbolsTest, DeliverablesExportTheirEntryPointsAndNothingElse) {
  for (const Deliverable& deliverable : kDeliverables) {
    SCOPED_TRACE(deliverable.file);
    const std::filesystem::path library = std::filesystem::path(TESSARINE_BINARY_DIR) / deliverable.file;
    ASSERT_TRUE(std::filesystem::exists(library)) << library;
    const Listing listing = DefinedDynamicSymbols(library);
    ASSERT_TRUE(listing.ran) << "nm could not read " << library;
    for (const std::string& name : listing.names) {
      const bool entryPoint =
          deliverable.entryPoints.count(name) > 0 ||
          (deliverable.entryPrefix != nullptr && name.rfind(deliverable.entryPrefix, 0) == 0);
      EXPECT_TRUE(entryPoint) << name << " is exported but is not an entry point";
    }
  }
}

// An entry point the sources define is one its host must find: hidden visibility or a version
// script that leaves it out would make the deliverable unloadable.
TEST(ExportedSymbolsTest, EveryDefinedEntryPointIsExported) {
  for (const Deliverable& deliverable : kDeliverables) {
    SCOPED_TRACE(deliverable.file);
    const std::filesystem::path library = std::filesystem::path(TESSARINE_BINARY_DIR) / deliverable.file;
    const Listing listing = DefinedDynamicSymbols(library);
    ASSERT_TRUE(listing.ran) << "nm could not read " << library;
    const std::set<std::string> exported(listing.names.begin(), listing.names.end());
    for (const std::string& name : deliverable.entryPoints) {
      if (!Defines(std::filesystem::path(TESSARINE_SOURCE_DIR) / deliverable.sources, name)) continue;
      EXPECT_EQ(exported.count(name), 1u) << name << " is defined but not exported";
    }
  }
}

TEST(ExportedSymbolsTest, TheDefinitionScanFindsADefinitionAndNotACall) {
  const std::filesystem::path folder = tessarine::test::SimHome() / "scan";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "entry.cpp") << "extern \"C\" void MdlMain(int argc, wchar_t const** argv) {\n"
                                      << "  InitTessarine();\n}\n"
                                      << "STDAPI DllCanUnloadNow(void);\n";
  EXPECT_TRUE(Defines(folder, "MdlMain"));
  EXPECT_FALSE(Defines(folder, "InitTessarine"));
  EXPECT_FALSE(Defines(folder, "DllCanUnloadNow"));
}

}  // namespace

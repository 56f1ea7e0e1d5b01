/*
 * Runs nm on each built shared library and checks its defined dynamic symbols against a table of
 * entry points: every exported name must be one of them or start with the library's
 * command-handler prefix, and each listed entry point must appear exactly once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ran tells a listing nm could not produce apart from one that is merely empty.
struct Listing {
  bool ran = false;
  std::vector<std::string> names;
};

// The dynamic symbols a shared library defines, as nm reports them, without version suffixes.
Listing DefinedDynamicSymbols(const std::filesystem::path& library) {
  Listing listing;
  // Error output is discarded; a failing nm shows up through its exit status instead.
  const std::string command = "nm -D --defined-only '" + library.string() + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return listing;
  std::string output;
  char buffer[4096];
  while (size_t got = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, got);
  // ran is true only when nm exits with status 0; names are still parsed from whatever output it
  // gave.
  listing.ran = pclose(pipe) == 0;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    // The name is the last space-separated field of each line, or the whole line when it has no
    // space.
    const size_t nameStart = line.find_last_of(' ');
    std::string name = nameStart == std::string::npos ? line : line.substr(nameStart + 1);
    // A version suffix is cut at the first '@', so both foo@V1 and foo@@V1 become foo.
    name = name.substr(0, name.find('@'));
    if (!name.empty()) listing.names.push_back(name);
  }
  return listing;
}

struct Deliverable {
  const char* file;
  std::set<std::string> entryPoints;
  const char* entryPrefix;  // command handlers, or null
};

const Deliverable kDeliverables[] = {
    {"Tessarine.so", {"MdlMain", "InitTessarine"}, "Tessarine_"},
    {"TessarineMSCE.so",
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

// The host finds each entry point by name: one left out of the exports (hidden visibility, a
// version script that misses it, a definition renamed or removed) makes the deliverable unloadable.
TEST(ExportedSymbolsTest, EveryEntryPointIsExportedOnce) {
  for (const Deliverable& deliverable : kDeliverables) {
    SCOPED_TRACE(deliverable.file);
    const std::filesystem::path library = std::filesystem::path(TESSARINE_BINARY_DIR) / deliverable.file;
    const Listing listing = DefinedDynamicSymbols(library);
    ASSERT_TRUE(listing.ran) << "nm could not read " << library;
    for (const std::string& name : deliverable.entryPoints)
      EXPECT_EQ(std::count(listing.names.begin(), listing.names.end(), name), 1)
          << name << " is not exported once";
  }
}

}  // namespace

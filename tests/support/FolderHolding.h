#pragma once
// What a folder holds, name by name: a file's bytes, or "<link>" for a link and "<folder>" for a
// folder, so that a test compares where each file is after a save with one expectation.

#include <filesystem>
#include <map>
#include <string>

#include "support/FileText.h"

namespace tessarine::test {

inline std::map<std::string, std::string> FolderHolding(const std::filesystem::path& folder) {
  std::map<std::string, std::string> held;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    held[entry.path().filename()] = entry.is_symlink()     ? "<link>"
                                    : entry.is_directory() ? "<folder>"
                                                           : FileText(entry.path());
  return held;
}

}  // namespace tessarine::test

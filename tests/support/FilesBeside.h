#pragma once
// What a save may leave beside the file it writes: the names in its folder that begin with the
// file's own name and a dot, and those of saves' temporaries (".~" and a short name of their own,
// whatever file they were for).

#include <filesystem>
#include <string>
#include <vector>

namespace tessarine::test {

inline std::vector<std::string> FilesBeside(const std::filesystem::path& target) {
  const std::string prefix = target.filename().string() + ".";
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(target.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name.compare(0, prefix.size(), prefix) == 0 || name.starts_with(".~")) names.push_back(name);
  }
  return names;
}

}  // namespace tessarine::test

#pragma once
// An application's resource file, read from its JSON form (resources/README.md).

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Bentley/Bentley.h"
#include "standin/DialogTemplates.h"

namespace tsim::mstn {

struct KeyinWord {
  std::wstring word;
  Bentley::UInt64 command = 0;  // 0: the word only leads to its subtable
  std::vector<KeyinWord> subtable;
};

struct ResourceFile {
  std::filesystem::path path;
  bool hasCommandTable = false;
  std::vector<KeyinWord> commandTable;
  std::map<Bentley::UInt32, std::map<Bentley::UInt32, std::wstring>> messageLists;
  std::map<unsigned, standin::DialogTemplate> dialogs;
  std::map<unsigned, std::vector<standin::MenuTemplateItem>> menus;
};

// Null, with the reason in `error`, for a file that cannot be read or is not a resource file
// (invalid JSON, a member of the wrong type, a command number that is not one).
std::shared_ptr<ResourceFile const> ReadResourceFile(std::filesystem::path const& path, std::wstring& error);

}  // namespace tsim::mstn

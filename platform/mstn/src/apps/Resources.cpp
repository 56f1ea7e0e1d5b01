/*
 * Keeps the open resource-file handles and answers the resource calls from them. Opening reads a
 * file, or takes the current application's own file when no name is given, and gives it the next
 * handle. ResourceFileOf turns a handle back into its file, and handle 0 always means the current
 * application's own file. Message lookups fail with ERROR and an empty string when the file, list
 * or message is missing.
 */
#include <map>

#include "Mstn/MdlApi/msrsrc.fdf"
#include "apps/Applications.h"
#include "standin/SimHome.h"

using namespace Bentley;

namespace tsim::mstn {

namespace {

struct OpenFiles {
  std::map<RscFileHandle, std::shared_ptr<ResourceFile const>> files;
  // Handles start at 1 because 0 means the current application's own file; a closed handle's
  // number is not given out again.
  RscFileHandle next = 1;
};

OpenFiles& Open() {
  static OpenFiles open;
  return open;
}

}  // namespace

std::shared_ptr<ResourceFile const> ResourceFileOf(unsigned handle) {
  if (handle == 0) return CurrentApplication().resources;
  auto found = Open().files.find(handle);
  return found != Open().files.end() ? found->second : nullptr;
}

}  // namespace tsim::mstn

using namespace tsim::mstn;

StatusInt mdlResource_openFile(RscFileHandle* handle, WCharCP fileName, int openMode) {
  (void)openMode;  // resource files are only read here
  if (handle == nullptr) return ERROR;
  std::shared_ptr<ResourceFile const> file;
  // A null name opens the current application's own file under a new handle; this fails when the
  // application has none.
  if (fileName == nullptr) {
    file = CurrentApplication().resources;
  } else {
    std::wstring error;
    // The reason for a failed read is dropped; the caller gets only ERROR.
    file = ReadResourceFile(standin::NativePath(fileName), error);
  }
  if (!file) return ERROR;
  *handle = Open().next++;
  Open().files[*handle] = file;
  return SUCCESS;
}

StatusInt mdlResource_closeFile(RscFileHandle handle) {
  // An unknown or already closed handle gives ERROR.
  return Open().files.erase(handle) == 1 ? SUCCESS : ERROR;
}

StatusInt mdlResource_loadFromStringList(WStringR string, RscFileHandle handle, UInt32 listId,
                                         UInt32 stringNum) {
  // Cleared first so that every ERROR leaves it empty.
  string.clear();
  std::shared_ptr<ResourceFile const> file = ResourceFileOf(handle);
  if (!file) return ERROR;
  auto list = file->messageLists.find(listId);
  if (list == file->messageLists.end()) return ERROR;
  auto message = list->second.find(stringNum);
  if (message == list->second.end()) return ERROR;
  string = message->second;
  return SUCCESS;
}

/*
 * Keeps one process-wide registry of dialog and menu templates keyed by module handle and id, with
 * every access under one mutex. Registered templates win; a dialog not registered is read from the
 * module's own RT_DIALOG resource, parsed and cached under the same key, while menus come only
 * from the registry.
 */
#include "standin/DialogTemplates.h"

#include <winbase.h>

#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>

#include "windows/DialogResource.h"

namespace standin {

namespace {

using ResourceKey = std::pair<HINSTANCE, UINT>;

struct Resources {
  std::mutex mutex;
  std::map<ResourceKey, DialogTemplate> dialogs;
  std::map<ResourceKey, std::vector<MenuTemplateItem>> menus;
};

Resources& TheResources() {
  static Resources resources;
  return resources;
}

}  // namespace

void RegisterDialogTemplate(HINSTANCE hResource, UINT id, DialogTemplate dialogTemplate) {
  Resources& resources = TheResources();
  std::lock_guard lock(resources.mutex);
  // Replaces any template already held under the key.
  resources.dialogs[{hResource, id}] = std::move(dialogTemplate);
}

std::optional<DialogTemplate> FindDialogTemplate(HINSTANCE hResource, UINT id) {
  Resources& resources = TheResources();
  std::lock_guard lock(resources.mutex);
  const auto found = resources.dialogs.find({hResource, id});
  if (found != resources.dialogs.end()) return found->second;
  // A module's own dialog resource, read once.
  const HRSRC resource = FindResourceW(hResource, MAKEINTRESOURCEW(id), RT_DIALOG);
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(hResource, resource)));
  // A null bytes pointer means the resource could not be loaded, and nothing is returned.
  if (bytes == nullptr) return std::nullopt;
  auto parsed = afxstandin::ParseDialogResource(std::string(bytes, SizeofResource(hResource, resource)));
  // Text that does not parse is not cached, so each lookup reads it again.
  if (!parsed) return std::nullopt;
  // Parsing happens under the lock, so two threads never cache the same resource twice.
  resources.dialogs[{hResource, id}] = *parsed;
  return parsed;
}

void RegisterMenuTemplate(HINSTANCE hResource, UINT id, std::vector<MenuTemplateItem> items) {
  Resources& resources = TheResources();
  std::lock_guard lock(resources.mutex);
  resources.menus[{hResource, id}] = std::move(items);
}

std::optional<std::vector<MenuTemplateItem>> FindMenuTemplate(HINSTANCE hResource, UINT id) {
  Resources& resources = TheResources();
  std::lock_guard lock(resources.mutex);
  const auto found = resources.menus.find({hResource, id});
  if (found == resources.menus.end()) return std::nullopt;
  return found->second;
}

}  // namespace standin

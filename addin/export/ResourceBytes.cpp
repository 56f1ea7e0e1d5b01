/*
 * Copies a resource of the current resource module into a byte string, keeping embedded zero
 * bytes; a missing or unloadable resource gives empty.
 */
#include "addin/export/ResourceBytes.h"

#include <afxwin.h>

std::string ResourceBytes(unsigned id, const wchar_t* type) {
  const HINSTANCE module = AfxGetResourceHandle();
  const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), type);
  if (resource == nullptr) return {};
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
  return bytes != nullptr ? std::string(bytes, SizeofResource(module, resource)) : std::string();
}

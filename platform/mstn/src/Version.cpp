// The version MicroStation reports about itself.

#include <mutex>

#include "Mstn/MdlApi/mssystem.fdf"

namespace {

// Guards g_version so concurrent reads and writes of its four fields do not interleave.
std::mutex g_versionMutex;
// Reported until mdlSystem_setMSVersion replaces it.
VersionNumber g_version{10, 17, 2, 61};

}  // namespace

void mdlSystem_getMSVersion(VersionNumber* version) {
  if (version == nullptr) return;
  std::lock_guard lock(g_versionMutex);
  *version = g_version;
}

void mdlSystem_setMSVersion(VersionNumber const& version) {
  std::lock_guard lock(g_versionMutex);
  g_version = version;
}

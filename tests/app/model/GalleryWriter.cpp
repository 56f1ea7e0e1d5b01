/*
 * Renders the active design file to `<name>.svg` in the gallery directory under the build tree,
 * then writes the caption beside it as `<name>.txt`.
 */
#include "GalleryWriter.h"

#include <DgnPlatform/DgnSvgRenderer.h>
#include <Mstn/ISessionMgr.h>

#include <filesystem>
#include <fstream>

namespace tessarine::test {

namespace {

std::filesystem::path GalleryDir() {
  return std::filesystem::path(TESSARINE_BINARY_DIR) / "gallery";
}

}  // namespace

bool SaveGalleryPicture(const std::string& name, const std::string& caption, std::wstring& error) {
  std::filesystem::create_directories(GalleryDir());
  auto* file = Bentley::MstnPlatform::ISessionMgr::GetActiveDgnFile();
  if (file == nullptr) {
    error = L"no design file";
    return false;
  }
  // The caption file is written only after a successful render, so a failed render leaves neither
  // file behind for that name.
  if (Bentley::DgnPlatform::DgnSvgRenderer::RenderToFile(*file, GalleryDir() / (name + ".svg"), error) !=
      Bentley::SUCCESS)
    return false;
  std::ofstream(GalleryDir() / (name + ".txt")) << caption;
  return true;
}

}  // namespace tessarine::test

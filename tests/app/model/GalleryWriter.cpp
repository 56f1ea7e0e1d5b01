#include "GalleryWriter.h"

#include <DgnPlatform/DgnSvgRenderer.h>
#include <Mstn/ISessionMgr.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace tessarine::test {

namespace {

std::filesystem::path GalleryDir() {
  return std::filesystem::path(TESSARINE_BINARY_DIR) / "gallery";
}

std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else
      out += c;
  }
  return out;
}

void WriteIndex() {
  std::vector<std::filesystem::path> pictures;
  for (const auto& entry : std::filesystem::directory_iterator(GalleryDir()))
    if (entry.path().extension() == ".svg") pictures.push_back(entry.path());
  std::sort(pictures.begin(), pictures.end());
  std::ofstream index(GalleryDir() / "index.html");
  index << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Tessarine drawing gallery</title>\n"
           "<style>body{font-family:sans-serif;margin:2em}figure{display:inline-block;vertical-align:top;"
           "margin:1em;max-width:720px}img{max-width:700px;border:1px solid #ccc}</style></head><body>\n"
           "<h1>Tessarine drawing gallery</h1>\n";
  for (const auto& picture : pictures) {
    std::ifstream captionFile(std::filesystem::path(picture).replace_extension(".txt"));
    std::stringstream caption;
    caption << captionFile.rdbuf();
    index << "<figure><img src=\"" << picture.filename().string() << "\" alt=\"" << picture.stem().string()
          << "\"><figcaption><b>" << picture.stem().string() << "</b>: " << Escape(caption.str())
          << "</figcaption></figure>\n";
  }
  index << "</body></html>\n";
}

}  // namespace

bool SaveGalleryPicture(const std::string& name, const std::string& caption, std::wstring& error) {
  std::filesystem::create_directories(GalleryDir());
  auto* file = Bentley::MstnPlatform::ISessionMgr::GetActiveDgnFile();
  if (file == nullptr) {
    error = L"no design file";
    return false;
  }
  if (Bentley::DgnPlatform::DgnSvgRenderer::RenderToFile(*file, GalleryDir() / (name + ".svg"), error) !=
      Bentley::SUCCESS)
    return false;
  std::ofstream(GalleryDir() / (name + ".txt")) << caption;
  WriteIndex();
  return true;
}

}  // namespace tessarine::test

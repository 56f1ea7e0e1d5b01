// Design files (our JSON form) the MicroStation stand-in loads, then renders. The reader parses
// the text itself: a text JSON libraries refuse must be refused (as no JSON, or for an element it
// read before the fault), and one they accept must not be refused as no JSON.
#include <DgnPlatform/DgnFileJson.h>
#include <DgnPlatform/DgnSvgRenderer.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tessarine::fuzz::ScratchHome();
  std::string text(reinterpret_cast<const char*>(data), size);
  Bentley::WString error;
  auto file = Bentley::DgnPlatform::DgnFileJson::FromText(text, error);
  constexpr std::wstring_view kNoJson = L"not a JSON document (malformed or truncated) at byte ";
  bool refusedAsNoJson = error.starts_with(kNoJson);
  // The fault lies in the text.
  if (refusedAsNoJson && std::stoull(error.substr(kNoJson.size())) > size) std::abort();
  if (nlohmann::json::accept(text) ? refusedAsNoJson : file != nullptr) std::abort();
  if (file) {
    Bentley::DgnPlatform::DgnSvgRenderer::RenderToFile(*file, tessarine::fuzz::ScratchHome() / "input.svg",
                                                       error);
  }
  return 0;
}

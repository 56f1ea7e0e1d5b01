#include "DgnVerbs.h"

#include <memory>
#include <ostream>

#include "CommandLineText.h"
#include "DgnPlatform/DgnFileJson.h"
#include "DgnPlatform/DgnSvgRenderer.h"

namespace tsim::host {
namespace {

using namespace Bentley;
using namespace Bentley::DgnPlatform;

std::unique_ptr<DgnFile> LoadOrReport(const std::string& path, std::ostream& err) {
  WString error;
  std::unique_ptr<DgnFile> file = DgnFileJson::Load(path, error);
  if (!file) err << "tessarine-sim: " << Utf8(error) << '\n';
  return file;
}

}  // namespace

int DgnDump(const VerbArguments& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.size() != 1) {
    err << "usage: tessarine-sim dgn dump FILE\n";
    return 2;
  }
  std::unique_ptr<DgnFile> file = LoadOrReport(arguments[0], err);
  if (!file) return 1;
  try {
    out << DgnFileJson::ToText(*file);
  } catch (ChildrenNotReadBack const& failure) {
    err << "tessarine-sim: " << failure.what() << '\n';
    return 1;
  }
  return 0;
}

int DgnRender(const VerbArguments& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.size() != 2) {
    err << "usage: tessarine-sim dgn render FILE OUT.svg\n";
    return 2;
  }
  std::unique_ptr<DgnFile> file = LoadOrReport(arguments[0], err);
  if (!file) return 1;
  WString error;
  if (DgnSvgRenderer::RenderToFile(*file, arguments[1], error) != SUCCESS) {
    err << "tessarine-sim: " << Utf8(error) << '\n';
    return 1;
  }
  out << arguments[1] << '\n';
  return 0;
}

}  // namespace tsim::host

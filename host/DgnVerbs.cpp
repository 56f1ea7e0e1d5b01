/*
 * Implements the "dgn dump" and "dgn render" verbs and the help text each one prints. Both verbs
 * check their argument count first, printing the usage and returning 2 on a mismatch. Each then
 * loads the file through LoadOrReport, which writes the loader's message to err, so a null result
 * only needs a return of 1. Dump writes the file's JSON text. Render passes the file to the SVG
 * renderer and prints the output path once the picture is written.
 */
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

// Returns null after the reason is already on err, so callers do no reporting of their own and
// just return 1.
std::unique_ptr<DgnFile> LoadOrReport(const std::string& path, std::ostream& err) {
  WString error;
  std::unique_ptr<DgnFile> file = DgnFileJson::Load(path, error);
  if (!file) err << "tessarine-sim: " << Utf8(error) << '\n';
  return file;
}

const char kDumpUsage[] = "usage: tessarine-sim dgn dump FILE\n";
const char kRenderUsage[] = "usage: tessarine-sim dgn render FILE OUT.svg\n";

const char kDump[] = R"(
Prints a design file that a run saved (DIR/drawing.dgn.json) as indented JSON, as it reads back:
its levels, fonts, text styles and active settings, then each model with its units and its
elements. A table is a cell named Cell_Tessarine; its children are the texts, lines, shapes and
fills it is drawn with, and its link and options are kept in extended attributes (base64).
Coordinates are in units of resolution: a model's uorPerMaster of them make one master unit.

Exit codes:
  0  the design file was printed
  1  the file cannot be read as a design file (the message says why)
  2  not one FILE given, or no home folder (see "tessarine-sim help run")
)";

// The picture's size is said between the two parts.
const char kRenderFitted[] = R"(
Draws the default model of a saved design file (its first model: the one a new design file
starts with, which a run draws in) as an SVG picture, as a run draws DIR/drawing.svg: everything
drawn fitted into )";
const char kRender[] = R"( pixels along the longer side, on white, in the design file's colours,
the texts in the faces that measured them, the pictures attached as rasters last. OUT.svg is
written whole or not at all. Prints OUT.svg.

Exit codes:
  0  the picture was written
  1  FILE cannot be read as a design file, or OUT.svg cannot be written (the message says why)
  2  not two arguments, or no home folder (see "tessarine-sim help run")
)";

}  // namespace

void PrintDgnDumpHelp(std::ostream& out) {
  out << kDumpUsage << kDump;
}

void PrintDgnRenderHelp(std::ostream& out) {
  // kSvgMaxPixels is streamed between the two raw strings so the sentence reads "fitted into N
  // pixels along the longer side" with the renderer's own bound, not a copy of it in the text.
  out << kRenderUsage << kRenderFitted << kSvgMaxPixels << kRender;
}

int DgnDump(const VerbArguments& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.size() != 1) {
    err << kDumpUsage;
    return 2;
  }
  std::unique_ptr<DgnFile> file = LoadOrReport(arguments[0], err);
  if (!file) return 1;
  // ToText runs before anything reaches out, so a file whose children cannot be read back prints
  // no partial JSON; the exception becomes a message and exit code 1.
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
    err << kRenderUsage;
    return 2;
  }
  std::unique_ptr<DgnFile> file = LoadOrReport(arguments[0], err);
  if (!file) return 1;
  WString error;
  if (DgnSvgRenderer::RenderToFile(*file, arguments[1], error) != SUCCESS) {
    err << "tessarine-sim: " << Utf8(error) << '\n';
    return 1;
  }
  // Printed only after RenderToFile reports SUCCESS, so the path on out always names a picture
  // that was written.
  out << arguments[1] << '\n';
  return 0;
}

}  // namespace tsim::host

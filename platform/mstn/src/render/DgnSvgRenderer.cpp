#include "DgnPlatform/DgnSvgRenderer.h"

#include <sstream>
#include <stdexcept>

#include <standin/AtomicFile.h>
#include <standin/SimHome.h>
#include <standin/Utf8.h>
#include "io/TextCodec.h"
#include "render/Painters.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

using namespace tsim::mstn::render;

namespace {

StatusInt Draw(DgnFile const& file, DgnModel const& model, DgnSvgRenderer::Overlay const& overlay,
               std::ostream& out, WString& error) {
  DgnColorTable const* colors = file.GetColorTable(&error);
  if (colors == nullptr) return ERROR;
  std::vector<ElementRefP> elements = model.GetElements();

  Bounds bounds;
  for (ElementRefP element : elements) AddElementBounds(bounds, *element->GetElementDescrCP());
  for (RasterAttachmentData const& raster : model.GetRasters()) AddRasterBounds(bounds, raster);
  for (auto const& element : overlay) AddElementBounds(bounds, *element);

  SvgCanvas canvas(file, *colors, Viewport(bounds));
  for (ElementRefP element : elements) PaintElement(canvas, *element->GetElementDescrCP());
  std::filesystem::path folder = standin::NativePath(file.GetFileName()).parent_path();
  for (RasterAttachmentData const& raster : model.GetRasters()) PaintRaster(canvas, raster, folder);
  for (auto const& element : overlay) PaintElement(canvas, *element);

  std::string width = SvgCanvas::Number(canvas.View().Width());
  std::string height = SvgCanvas::Number(canvas.View().Height());
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\""
      << width << "\" height=\"" << height << "\" viewBox=\"0 0 " << width << " " << height
      << "\">\n"
         "<defs>\n"
      << canvas.Defs().view()
      << "</defs>\n"
         "<rect width=\"100%\" height=\"100%\" fill=\""
      << kSvgBackground << "\"/>\n"
      << canvas.Body().view() << "</svg>\n";
  return SUCCESS;
}

// Writes the picture to `out`; ERROR, with the reason in `error`, when the design file's colour
// table cannot be read or no font file is found to measure its texts with.
StatusInt Render(DgnFile const& file, DgnModel const& model, DgnSvgRenderer::Overlay const& overlay,
                 std::ostream& out, WString& error) {
  try {
    return Draw(file, model, overlay, out, error);
  } catch (std::runtime_error const& failure) {  // texts cannot be measured without a font file
    error = tsim::mstn::io::FromUtf8(failure.what()).value_or(L"no font file to measure text with");
    return ERROR;
  }
}

}  // namespace

StatusInt DgnSvgRenderer::RenderModel(DgnFile const& file, DgnModel const& model, std::string& svg,
                                      WString& error) {
  return RenderModel(file, model, {}, svg, error);
}

StatusInt DgnSvgRenderer::RenderModel(DgnFile const& file, DgnModel const& model,
                                      DgnSvgRenderer::Overlay const& overlay, std::string& svg,
                                      WString& error) {
  std::ostringstream out;
  if (Render(file, model, overlay, out, error) != SUCCESS) return ERROR;
  svg = std::move(out).str();
  return SUCCESS;
}

StatusInt DgnSvgRenderer::RenderToFile(DgnFile const& file, std::filesystem::path const& path,
                                       WString& error) {
  bool drawn = true;
  std::error_code written = standin::WriteFileAtomically(path, [&](std::ostream& out) {
    drawn = Render(file, *file.GetDefaultModel(), {}, out, error) == SUCCESS;
    return drawn;
  });
  if (!drawn) return ERROR;
  if (written) {
    error = standin::FromUtf8(standin::CannotWriteText(path, written));
    return ERROR;
  }
  return SUCCESS;
}

END_BENTLEY_DGNPLATFORM_NAMESPACE

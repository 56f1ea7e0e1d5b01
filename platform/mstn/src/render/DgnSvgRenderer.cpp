#include "DgnPlatform/DgnSvgRenderer.h"

#include <stdexcept>

#include <standin/SimHome.h>
#include "io/TextCodec.h"
#include "io/WholeFile.h"
#include "render/Painters.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

using namespace tsim::mstn::render;

namespace {

StatusInt Render(DgnFile const& file, DgnModel const& model, std::vector<MSElementDescr> const& overlay,
                 std::string& svg, WString& error) {
  DgnColorTable const* colors = file.GetColorTable(&error);
  if (colors == nullptr) return ERROR;
  std::vector<ElementRefP> elements = model.GetElements();

  Bounds bounds;
  for (ElementRefP element : elements) AddElementBounds(bounds, *element->GetElementDescrCP());
  for (RasterAttachmentData const& raster : model.GetRasters()) AddRasterBounds(bounds, raster);
  for (MSElementDescr const& element : overlay) AddElementBounds(bounds, element);

  SvgCanvas canvas(file, *colors, Viewport(bounds));
  for (ElementRefP element : elements) PaintElement(canvas, *element->GetElementDescrCP());
  std::filesystem::path folder = standin::NativePath(file.GetFileName()).parent_path();
  for (RasterAttachmentData const& raster : model.GetRasters()) PaintRaster(canvas, raster, folder);
  for (MSElementDescr const& element : overlay) PaintElement(canvas, element);

  std::string width = SvgCanvas::Number(canvas.View().Width());
  std::string height = SvgCanvas::Number(canvas.View().Height());
  svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height +
      "\">\n"
      "<defs>\n" +
      canvas.Defs().str() +
      "</defs>\n"
      "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n" +
      canvas.Body().str() + "</svg>\n";
  return SUCCESS;
}

}  // namespace

StatusInt DgnSvgRenderer::RenderModel(DgnFile const& file, DgnModel const& model, std::string& svg,
                                      WString& error) {
  return RenderModel(file, model, {}, svg, error);
}

StatusInt DgnSvgRenderer::RenderModel(DgnFile const& file, DgnModel const& model,
                                      std::vector<MSElementDescr> const& overlay, std::string& svg,
                                      WString& error) {
  try {
    return Render(file, model, overlay, svg, error);
  } catch (std::runtime_error const& failure) {  // texts cannot be measured without a font file
    error = tsim::mstn::io::FromUtf8(failure.what()).value_or(L"no font file to measure text with");
    return ERROR;
  }
}

StatusInt DgnSvgRenderer::RenderToFile(DgnFile const& file, std::filesystem::path const& path,
                                       WString& error) {
  std::string svg;
  if (RenderModel(file, *file.GetDefaultModel(), svg, error) != SUCCESS) return ERROR;
  bool written = tsim::mstn::io::WriteWholeFile(
      path, [&svg](std::ostream& out) { return static_cast<bool>(out << svg); });
  if (!written) {
    error = L"cannot write " + standin::WidePath(path);
    return ERROR;
  }
  return SUCCESS;
}

END_BENTLEY_DGNPLATFORM_NAMESPACE

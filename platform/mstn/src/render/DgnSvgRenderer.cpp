#include "DgnPlatform/DgnSvgRenderer.h"

#include <fstream>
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

// Paints the model onto `body` and gives the document's head, which goes before it: the size
// and the defs the painting made.
StatusInt Draw(DgnFile const& file, DgnModel const& model, DgnSvgRenderer::Overlay const& overlay,
               std::ostream& body, std::string& head, WString& error) {
  DgnColorTable const* colors = file.GetColorTable(&error);
  if (colors == nullptr) return ERROR;
  std::vector<ElementRefP> elements = model.GetElements();

  Bounds bounds;
  for (ElementRefP element : elements) AddElementBounds(bounds, *element->GetElementDescrCP());
  for (RasterAttachmentData const& raster : model.GetRasters()) AddRasterBounds(bounds, raster);
  for (auto const& element : overlay) AddElementBounds(bounds, *element);

  SvgCanvas canvas(file, *colors, Viewport(bounds), body);
  for (ElementRefP element : elements) PaintElement(canvas, *element->GetElementDescrCP());
  std::filesystem::path folder = standin::NativePath(file.GetFileName()).parent_path();
  for (RasterAttachmentData const& raster : model.GetRasters()) PaintRaster(canvas, raster, folder);
  for (auto const& element : overlay) PaintElement(canvas, *element);

  std::string width = SvgCanvas::Number(canvas.View().Width());
  std::string height = SvgCanvas::Number(canvas.View().Height());
  head =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height +
      "\">\n"
      "<defs>\n" +
      std::string(canvas.Defs().view()) +
      "</defs>\n"
      "<rect width=\"100%\" height=\"100%\" fill=\"" +
      kSvgBackground + "\"/>\n";
  return SUCCESS;
}

constexpr char kTail[] = "</svg>\n";

// Draw, with the reason in `error` when no font file is found to measure the texts with, or the
// texts cannot be put in the order they are seen.
StatusInt Render(DgnFile const& file, DgnModel const& model, DgnSvgRenderer::Overlay const& overlay,
                 std::ostream& body, std::string& head, WString& error) {
  try {
    return Draw(file, model, overlay, body, head, error);
  } catch (std::runtime_error const& failure) {  // no font file to measure with, or no memory
    error = tsim::mstn::io::FromUtf8(failure.what()).value_or(L"no font file to measure text with");
    return ERROR;
  }
}

// The body of a picture being written to a file: painted onto a scratch file beside it, so that
// a large drawing's picture is never held whole, and copied after the head once that is known.
class ScratchBody {
 public:
  explicit ScratchBody(std::filesystem::path const& target)
      : m_path(target.parent_path() / (target.filename().string() + ".body~")),
        m_file(m_path, std::ios::in | std::ios::out | std::ios::trunc | std::ios::binary) {}
  ~ScratchBody() {
    m_file.close();
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
  }
  ScratchBody(ScratchBody const&) = delete;
  ScratchBody& operator=(ScratchBody const&) = delete;

  std::ostream& Stream() { return m_file; }
  // Whether every byte painted was written and then copied to `out`.
  bool CopyTo(std::ostream& out) {
    m_file.flush();
    if (!m_file) return false;
    m_file.seekg(0);
    if (m_file.peek() != std::char_traits<char>::eof()) out << m_file.rdbuf();
    return !m_file.bad() && static_cast<bool>(out);
  }

 private:
  std::filesystem::path m_path;
  std::fstream m_file;
};

}  // namespace

StatusInt DgnSvgRenderer::RenderModel(DgnFile const& file, DgnModel const& model, std::string& svg,
                                      WString& error) {
  return RenderModel(file, model, {}, svg, error);
}

StatusInt DgnSvgRenderer::RenderModel(DgnFile const& file, DgnModel const& model,
                                      DgnSvgRenderer::Overlay const& overlay, std::string& svg,
                                      WString& error) {
  std::ostringstream body;
  std::string head;
  if (Render(file, model, overlay, body, head, error) != SUCCESS) return ERROR;
  svg = std::move(head);
  svg += body.view();
  svg += kTail;
  return SUCCESS;
}

StatusInt DgnSvgRenderer::RenderToFile(DgnFile const& file, std::filesystem::path const& path,
                                       WString& error) {
  bool drawn = true, copied = true;
  std::error_code written = standin::WriteFileAtomically(path, [&](std::ostream& out) {
    ScratchBody body(path);
    std::string head;
    drawn = Render(file, *file.GetDefaultModel(), {}, body.Stream(), head, error) == SUCCESS;
    if (!drawn) return false;
    out << head;
    copied = body.CopyTo(out);
    out << kTail;
    return copied;
  });
  if (!drawn) return ERROR;
  if (!copied && written == std::errc::operation_canceled)
    written = std::make_error_code(std::errc::io_error);
  if (written) {
    error = standin::FromUtf8(standin::CannotWriteText(path, written));
    return ERROR;
  }
  return SUCCESS;
}

END_BENTLEY_DGNPLATFORM_NAMESPACE

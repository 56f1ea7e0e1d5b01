#include "DgnPlatform/DgnSvgRenderer.h"

#include <algorithm>
#include <new>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <standin/AtomicFile.h>
#include <standin/SimHome.h>
#include <standin/TempFile.h>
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

// Draw, with the reason in `error` when no font file is found to measure the texts with, a text's
// directions cannot be resolved, a cell's children cannot be read back, or the memory runs out: a
// drawing too large to picture is an error the caller shows, never the end of the process.
StatusInt Render(DgnFile const& file, DgnModel const& model, DgnSvgRenderer::Overlay const& overlay,
                 std::ostream& body, std::string& head, WString& error) {
  try {
    return Draw(file, model, overlay, body, head, error);
  } catch (std::bad_alloc const&) {
    error = L"not enough memory to draw the picture";
    return ERROR;
  } catch (std::runtime_error const& failure) {
    error = tsim::mstn::io::FromUtf8(failure.what()).value_or(L"no font file to measure text with");
    return ERROR;
  }
}

// The body of a picture being written to a file: painted onto an unnamed scratch file beside it,
// so that a large drawing's picture is never held whole, and copied after the head once that is
// known.
class ScratchBody {
 public:
  explicit ScratchBody(std::filesystem::path const& target)
      : m_file(standin::TempFile::Unnamed(target.parent_path(), m_error)),
        m_writer(m_file),
        m_stream(&m_writer) {
    if (m_error) m_stream.setstate(std::ios::badbit);
  }

  std::ostream& Stream() { return m_stream; }
  // Empty when every byte painted was written and then copied to `out`, else why not.
  std::error_code CopyTo(std::ostream& out) {
    if (m_error) return m_error;
    m_stream.flush();
    if (m_writer.Error()) return m_writer.Error();
    // A failed write to `out` is the target's own error, which its writer gives.
    return standin::CopyPieces(m_file, 0, m_writer.Size(), [&](std::string_view piece) {
      return static_cast<bool>(out.write(piece.data(), static_cast<std::streamsize>(piece.size())));
    });
  }

 private:
  std::error_code m_error;
  standin::TempFile m_file;
  standin::TempFileWriter m_writer;
  std::ostream m_stream;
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
  bool drawn = true;
  std::error_code scratch;
  std::error_code written = standin::WriteFileAtomically(path, [&](std::ostream& out) {
    ScratchBody body(path);
    std::string head;
    drawn = Render(file, *file.GetDefaultModel(), {}, body.Stream(), head, error) == SUCCESS;
    if (!drawn) return false;
    out << head;
    scratch = body.CopyTo(out);
    out << kTail;
    return !scratch;
  });
  if (!drawn) return ERROR;
  if (scratch && written == std::errc::operation_canceled) written = scratch;
  if (written) {
    error = standin::FromUtf8(standin::CannotWriteText(path, written));
    return ERROR;
  }
  return SUCCESS;
}

END_BENTLEY_DGNPLATFORM_NAMESPACE

#include "addin/export/ShapePicture.h"

#include <CChart.h>
#include <afxwin.h>
#include <comutil.h>
#include <windows.h>

#include "addin/export/ClipboardPicture.h"
#include "addin/export/PictureFiles.h"

namespace {

constexpr int kClipboardAttempts = 3;
constexpr DWORD kPauseBetweenAttemptsMs = 2000;

// A picture that does not reach the drawing is named to the user: Excel may copy a picture in no
// format the add-in can save (a picture it cannot draw), and the table would otherwise just lack it.
void ShowPictureLeftOut(const std::wstring& shapeName) {
  const std::wstring message =
      L"The picture \"" + shapeName + L"\" was left out: no JFIF, PNG or GIF image of it could be saved.";
  AfxMessageBox(message.c_str(), MB_OK | MB_ICONWARNING);
}

std::wstring SaveCopiedPicture(CShape& shape, const std::wstring& pathWithoutExtension) {
  shape.Copy();
  for (int attempt = 1; attempt <= kClipboardAttempts; ++attempt) {
    std::wstring saved = SaveClipboardPicture(pathWithoutExtension);
    if (!saved.empty()) return saved;
    if (attempt < kClipboardAttempts) Sleep(kPauseBetweenAttemptsMs);
  }
  ShowPictureLeftOut(shape.get_Name());
  return {};
}

std::wstring ExportChartBitmap(CShape& shape, const std::wstring& bmpPath) {
  CChart chart(shape.get_Chart());
  _variant_t filter(L"BMP");
  _variant_t interactiveOmitted(static_cast<LONG>(DISP_E_PARAMNOTFOUND), VT_ERROR);
  return chart.Export(bmpPath.c_str(), filter, interactiveOmitted) ? bmpPath : std::wstring();
}

}  // namespace

std::wstring SaveShapePicture(CShape& shape, long shapeType, int excelVersion,
                              const std::wstring& workbookFolder, const std::wstring& workbookName) {
  const std::wstring path =
      MakePictureFileName(shape.get_Name(), workbookFolder, workbookName, shapeType, excelVersion);
  if (path.empty()) return {};
  if (shapeType == msoChart && excelVersion < kFirstExcelWithChartCopy) return ExportChartBitmap(shape, path);
  return SaveCopiedPicture(shape, path);
}

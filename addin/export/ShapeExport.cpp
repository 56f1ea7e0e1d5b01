/*
 * Sends a worksheet's drawing objects through the signal dialog as one encoded record each.
 * ExportDrawingObjects zooms the window to 100 on Excel 12 and later, then walks the sheet's
 * shapes. Each shape gets a record holding its types and goes through ExportSheetShape, which
 * catches MFC and standard exceptions so a failing shape does not end the loop. ExportShape sets
 * the position relative to the export area, filters and classifies the shape, then reads its
 * kind-specific, line, fill and text fields before Send. Two pieces of state run through every
 * call: the sent array of geometries, which suppresses duplicates, and stepCode, a progress marker
 * left at the last step reached.
 */
#include "addin/export/ShapeExport.h"

#include <CAdjustments.h>
#include <CColorFormat.h>
#include <CConnectorFormat.h>
#include <CFillFormat.h>
#include <CGroupShapes.h>
#include <CLineFormat.h>
#include <CShapes.h>
#include <CWindow0.h>

#include <exception>

#include "addin/export/ShapeKind.h"
#include "addin/export/ShapePicture.h"
#include "addin/export/ShapeText.h"
#include "addin/export/VariantValues.h"
#include "common/DoubleCompare.h"
#include "common/TransferRecordCodec.h"

namespace {

constexpr long kConnectorElbow = 2;
constexpr long kConnectorCurve = 3;
constexpr double kFullSize = 100;
constexpr int kFirstExcelWithZoomedShapes = 12;

// A record holding only the object's types, as the loop starts each object.
ShapeTransferRecord TypedRecord(CShape& shape) {
  ShapeTransferRecord record;
  record.AutoShapeType = shape.get_AutoShapeType();
  record.ShapeType = shape.get_Type();
  record.Connector = shape.get_Connector();
  return record;
}

void ZoomToFullSize(CApplication& application) {
  CWindow0 window(application.get_ActiveWindow());
  // A zoom that cannot be read counts as 0 and is set to 100.
  if (DoubleEqual(TakeDouble(window.get_Zoom()).value_or(0), kFullSize)) return;
  VARIANT fullSize;
  VariantInit(&fullSize);
  fullSize.vt = VT_R8;
  fullSize.dblVal = kFullSize;
  window.put_Zoom(fullSize);
}

bool LiesInside(const ShapeTransferRecord& record, const ShapeExportArea& area) {
  // Both edges on each axis must fall within the area's size, using tolerant comparisons; a shape
  // that pokes out on any side is left out.
  return DoubleGreaterOrEqual(record.Left, 0) && DoubleLessOrEqual(record.Left + record.Width, area.width) &&
         DoubleGreaterOrEqual(record.Top, 0) && DoubleLessOrEqual(record.Top + record.Height, area.height);
}

void ReadArrowheads(ShapeTransferRecord& record, CLineFormat& line) {
  record.BeginArrowStyle = line.get_BeginArrowheadStyle();
  record.BeginArrowWidth = line.get_BeginArrowheadWidth();
  record.BeginArrowLength = line.get_BeginArrowheadLength();
  record.EndArrowStyle = line.get_EndArrowheadStyle();
  record.EndArrowWidth = line.get_EndArrowheadWidth();
  record.EndArrowLength = line.get_EndArrowheadLength();
}

void ReadLineAndFill(ShapeTransferRecord& record, CLineFormat& line, CFillFormat& fill, int& stepCode) {
  stepCode = 1412;
  record.LineWeight = line.get_Weight();
  record.LineTransparency = line.get_Transparency();
  record.DashStyle = line.get_DashStyle();
  record.LineVisible = line.get_Visible();
  stepCode = 1418;
  record.LineColor = CColorFormat(line.get_ForeColor()).get_RGB();
  stepCode = 1422;
  record.FillTransparency = fill.get_Transparency();
  record.FillVisible = fill.get_Visible();
  record.FillColor = CColorFormat(fill.get_ForeColor()).get_RGB();
}

void ExportGroupMembers(CShape& group, const ShapeExportArea& area, CShapeGeoExtArray& sent,
                        CSignalDialog& signal, int& stepCode) {
  CGroupShapes members(group.get_GroupItems());
  const long count = members.get_Count();
  // Each member is exported as a shape of its own, with a fresh typed record and recursion through
  // ExportSheetShape. Nested groups are therefore flattened, and a failing member skips only
  // itself.
  for (long i = 1; i <= count; ++i) {
    VARIANT index = LongArgument(i);
    CShape member(members.Item(index));
    ShapeTransferRecord record = TypedRecord(member);
    ExportSheetShape(record, member, area, sent, signal, stepCode);
  }
}

// The parts of the record that depend on the kind; false when the object is not to be sent.
bool ReadKindFields(ShapeTransferRecord& record, CShape& shape, ShapeKind kind, CLineFormat& line,
                    const ShapeExportArea& area, int& stepCode) {
  switch (kind) {
    case ShapeKind::kRoundedRectangle:
      stepCode = 1257;
      record.Adjust1 = CAdjustments(shape.get_Adjustments()).get_Item(1);
      return true;
    case ShapeKind::kConnector: {
      stepCode = 1262;
      ReadArrowheads(record, line);
      stepCode = 1276;
      CConnectorFormat connector(shape.get_ConnectorFormat());
      stepCode = 1279;
      record.ConnectorType = connector.get_Type();
      // Only elbow and curved connectors carry an adjustment; a straight one sends none.
      if (record.ConnectorType == kConnectorElbow || record.ConnectorType == kConnectorCurve) {
        stepCode = 1286;
        // A two-segment elbow or curve has no adjustment handle; it is still sent.
        CAdjustments adjustments(shape.get_Adjustments());
        if (adjustments.get_Count() > 0) record.Adjust1 = adjustments.get_Item(1);
      }
      return true;
    }
    case ShapeKind::kArcOrArrow: {
      stepCode = 1296;
      CAdjustments adjustments(shape.get_Adjustments());
      record.Adjust1 = adjustments.get_Item(1);
      record.Adjust2 = adjustments.get_Item(2);
      return true;
    }
    case ShapeKind::kPolygon: {
      stepCode = 1306;
      CAdjustments adjustments(shape.get_Adjustments());
      if (adjustments.get_Count() > 0) record.Adjust1 = adjustments.get_Item(1);
      return true;
    }
    case ShapeKind::kPicture:
    case ShapeKind::kChart:
      stepCode = 1319;
      // A picture or chart is sent only when its image was saved and named; an empty file name
      // drops the shape.
      record.PictureFile = SaveShapePicture(shape, record.ShapeType, area.excelVersion, area.workbookFolder,
                                            area.workbookName);
      return !record.PictureFile.empty();
    case ShapeKind::kLine:
      stepCode = 1239;
      ReadArrowheads(record, line);
      return true;
    default:
      return true;
  }
}

void Send(ShapeTransferRecord& record, CShapeGeoExtArray& sent, CSignalDialog& signal, int& stepCode) {
  // The geometry is recorded before encoding, so a later shape with the same position and size is
  // skipped even if this send fails.
  sent.Add({record.Left, record.Top, record.Width, record.Height});
  stepCode = 1623;
  const std::vector<BYTE> bytes = EncodeShapeTransferRecord(record);
  signal.SendData(bytes.data(), static_cast<int>(bytes.size()));
}

void ExportShape(ShapeTransferRecord& record, CShape& shape, const ShapeExportArea& area,
                 CShapeGeoExtArray& sent, CSignalDialog& signal, int& stepCode) {
  record.Left = shape.get_Left() - area.left;
  record.Top = shape.get_Top() - area.top;
  record.Width = shape.get_Width();
  record.Height = shape.get_Height();
  record.NegRotation = -shape.get_Rotation();

  stepCode = 1149;
  // Hidden shapes, shapes with zero width and height, shapes whose geometry was already sent and,
  // for a selected area, shapes outside it are dropped before classification.
  if (shape.get_Visible() == 0) return;
  if (DoubleEqual(record.Width, 0) && DoubleEqual(record.Height, 0)) return;
  if (sent.Find({record.Left, record.Top, record.Width, record.Height}) >= 0) return;
  if (area.selected && !LiesInside(record, area)) return;

  const ShapeKind kind = ShapeKindOf(record.ShapeType, record.AutoShapeType, record.Connector != 0);
  // Shapes of other kinds are sent with only their types and geometry. The picture and chart
  // options do not apply to them, and their flips, line, fill and text are not read.
  if (kind == ShapeKind::kOther) return Send(record, sent, signal, stepCode);
  stepCode = 1196;
  if ((kind == ShapeKind::kPicture && !area.pictures) || (kind == ShapeKind::kChart && !area.charts)) return;
  // A shape classified as a group is neither sent nor recorded in sent; only its members are.
  if (kind == ShapeKind::kGroup) return ExportGroupMembers(shape, area, sent, signal, stepCode);

  stepCode = 1230;
  record.HorizontalFlip = shape.get_HorizontalFlip();
  record.VerticalFlip = shape.get_VerticalFlip();
  stepCode = 1234;
  CLineFormat line(shape.get_Line());
  CFillFormat fill(shape.get_Fill());
  // A false result drops the shape before its line, fill and text are read.
  if (!ReadKindFields(record, shape, kind, line, area, stepCode)) return;
  ReadLineAndFill(record, line, fill, stepCode);
  if (ShapeKindHasText(kind)) ReadShapeText(record, shape, stepCode);
  Send(record, sent, signal, stepCode);
}

}  // namespace

void ExportSheetShape(ShapeTransferRecord& record, CShape& shape, const ShapeExportArea& area,
                      CShapeGeoExtArray& sent, CSignalDialog& signal, int& stepCode) {
  try {
    ExportShape(record, shape, area, sent, signal, stepCode);
  } catch (CException* e) {
    e->Delete();
  } catch (const std::exception&) {
  }
}

void ExportDrawingObjects(CApplication& application, CWorksheet& worksheet, const ShapeExportArea& area,
                          CSignalDialog& signal, int& stepCode) {
  // Nothing is sent when drawing objects are not requested or the sheet has none.
  if (!area.drawingObjects) return;
  stepCode = 3431;
  CShapes shapes(worksheet.get_Shapes());
  const long count = shapes.get_Count();
  if (count == 0) return;
  if (area.excelVersion >= kFirstExcelWithZoomedShapes) {
    stepCode = 3437;
    ZoomToFullSize(application);
  }
  // The duplicate list lives for one sheet and is shared by all its shapes and group members.
  CShapeGeoExtArray sent;
  for (long k = 1; k <= count; ++k) {
    stepCode = 3445;
    VARIANT index = LongArgument(k);
    CShape shape(shapes.Item(index));
    ShapeTransferRecord record = TypedRecord(shape);
    stepCode = 3455;
    ExportSheetShape(record, shape, area, sent, signal, stepCode);
  }
}

// What the session window makes of each field of a cell or shape record.

#include <ExcelConstants.h>
#include <mso.h>

#include <algorithm>
#include <initializer_list>
#include <memory>

#include "app/link/CSignalDlg.h"
#include "app/model/drawing/Geometry.h"
#include "app/model/shapes/LineShape.h"
#include "app/model/shapes/OvalShape.h"
#include "app/model/shapes/PictureShape.h"
#include "app/model/shapes/PolygonShape.h"
#include "app/model/table/CharRuns.h"
#include "app/session/CurrentSetup.h"
#include "common/DoubleCompare.h"

namespace {

// Lengths in master units, as the records carry them.
bool AreDrawableLengths(std::initializer_list<double> masterUnits) {
  // Each length is first converted to UORs and then tested. One undrawable length rejects the
  // whole record, while an empty list passes.
  return std::all_of(masterUnits.begin(), masterUnits.end(),
                     [](double length) { return IsDrawableLength(MasterUnitsToUors(length)); });
}

// Excel's and Office's constants that decide what a record becomes.
// The inscribed rectangle of an ellipse: the box times 1/sqrt(2), centred.
constexpr double kInscribedRatio = 0.7071;
// The margin is 1 minus the ratio, and half of it goes on each side: a box 10 wide moves right by
// 1.4645 and keeps 7.071 of its width, centred.
constexpr double kInscribedMargin = 0.2929;

// Excel's "none" and Office's false both mean no underline.
std::int32_t UnderlineFlag(std::int32_t excelUnderline) {
  // Any style other than Excel's none or zero becomes 1.
  return excelUnderline != xlUnderlineStyleNone && excelUnderline != 0 ? 1 : 0;
}

void ReadEdge(CAutoBorder& border, const BorderEdge& edge) {
  border.m_excelLineStyle = edge.LineStyle;
  border.m_excelWeight = edge.Weight;
  border.m_color = edge.Color;
  border.m_precedence = edge.FromCondition;
  // The style is converted only after all the Excel fields are set, because the conversion reads
  // them.
  border.ConvertExcelStyle();
}

void ReadEdge(CAutoBorder& border, const DiagonalEdge& edge) {
  border.m_excelLineStyle = edge.LineStyle;
  border.m_excelWeight = edge.Weight;
  border.m_color = edge.Color;
  // Diagonal edges carry no conditional-format flag, so their precedence is left unchanged.
  border.ConvertExcelStyle();
}

void ReadLineFields(CLineShape& line, const ShapeTransferRecord& record) {
  line.m_lineColor = record.LineColor;
  line.m_lineVisible = record.LineVisible;
  line.SetDashStyle(record.DashStyle);
  line.m_lineWeight = record.LineWeight;
  line.m_beginArrowheadStyle = record.BeginArrowStyle;
  line.m_beginArrowheadWidth = record.BeginArrowWidth;
  line.m_beginArrowheadLength = record.BeginArrowLength;
  line.m_endArrowheadStyle = record.EndArrowStyle;
  line.m_endArrowheadWidth = record.EndArrowWidth;
  line.m_endArrowheadLength = record.EndArrowLength;
}

void ReadOutline(CAutoShape& shape, const ShapeTransferRecord& record) {
  shape.m_lineVisible = record.LineVisible;
  shape.m_lineColor = record.LineColor;
  shape.m_lineWeight = record.LineWeight;
}

template <class Filled>
void ReadFill(Filled& shape, const ShapeTransferRecord& record) {
  shape.m_fillColor = record.FillColor;
  shape.m_fillTransparency = record.FillTransparency;
  shape.m_fillVisible = record.FillVisible;
}

bool IsOutlineShape(const ShapeTransferRecord& record) {
  // A rectangle counts as an outline both as an autoshape and as a text box; the other listed
  // types count only as autoshapes.
  if (record.AutoShapeType == msoShapeRectangle)
    return record.ShapeType == msoAutoShape || record.ShapeType == msoTextBox;
  if (record.ShapeType != msoAutoShape) return false;
  switch (record.AutoShapeType) {
    case msoShapeRoundedRectangle:
    case msoShapeRightArrow:
    case msoShapeLeftArrow:
    case msoShapeUpArrow:
    case msoShapeDownArrow:
    case msoShapeOctagon:
    case msoShapeHexagon:
    case msoShapeIsoscelesTriangle:
      return true;
    default:
      return false;
  }
}

// The outlines whose text Excel shows inside them; block arrows keep theirs to themselves.
bool CarriesText(std::int32_t autoShapeType) {
  return autoShapeType == msoShapeRectangle || autoShapeType == msoShapeRoundedRectangle ||
         autoShapeType == msoShapeOctagon || autoShapeType == msoShapeHexagon ||
         autoShapeType == msoShapeIsoscelesTriangle;
}

}  // namespace

// Option 1 gives drawing units per Excel point divided by the scale factor: 2.5 units for 10
// points at scale 1 gives 0.25, so an 11-point font is 2.75 units high. Any other nonzero option
// gives 1.0. Option 0, or a near-zero unit or point value, falls back to TextHeightRatio.
double GetFontScaleFactor(const TessarineSetup& setup) {
  if (setup.FontScaleOpt != 0 && !IsNearZero(setup.FontDrawingUnits) && !IsNearZero(setup.FontExcelPoints)) {
    if (setup.FontScaleOpt == 1)
      return setup.FontDrawingUnits / setup.FontExcelPoints / setup.GetScaleFactor();
    // The text size table sets the heights when the table is drawn.
    return 1.0;
  }
  return setup.TextHeightRatio;
}

bool CSignalDlg::HasDrawableGeometry(const CellTransferRecord& record) {
  // Font size is checked with the box because it becomes the text height in the same units.
  return AreDrawableLengths({record.Left, record.Top, record.Width, record.Height, record.MergeWidth,
                             record.MergeHeight, record.FontSize});
}

bool CSignalDlg::HasDrawableGeometry(const ShapeTransferRecord& record) {
  return AreDrawableLengths({record.Left, record.Top, record.Width, record.Height, record.TextFontSize});
}

// Copies one cell record into cell, converting its master-unit lengths to UORs. It reads font,
// fill, borders and addresses, and adds the cell's fonts to the target table's font map when there
// is one.
void CSignalDlg::ParseCellRecord(CAutoCell& cell, const CellTransferRecord& record) {
  cell.SetLeft(MasterUnitsToUors(record.Left));
  cell.SetTop(MasterUnitsToUors(record.Top));
  cell.SetWidth(MasterUnitsToUors(record.Width));
  cell.SetHeight(MasterUnitsToUors(record.Height));
  cell.SetMergeWidth(MasterUnitsToUors(record.MergeWidth));
  cell.SetMergeHeight(MasterUnitsToUors(record.MergeHeight));
  cell.SetOrientation(record.Orientation);
  cell.SetIndent(record.IndentLevel);
  cell.SetHorizontalAlignment(record.HorizontalAlignment);
  cell.SetVerticalAlignment(record.VerticalAlignment);
  cell.SetWrap(record.WrapText);
  cell.SetText(record.Text.c_str());

  CAutoInterior& interior = *cell.GetInterior();
  interior.SetColor(record.FillColorIndex, record.FillColor);
  interior.SetExcelPattern(record.Pattern, record.PatternColor);

  CAutoFont& font = *cell.GetFont();
  font.m_bold = record.Bold;
  font.m_italic = record.Italic;
  font.m_color = record.FontColor;
  font.m_underline = UnderlineFlag(record.Underline);
  font.m_excelSize = record.FontSize;
  const TessarineSetup* setup = GetCurrentSetup();
  // The current setup comes first and the target table's own setup is the fallback. With neither,
  // the Excel size is used unscaled.
  if (setup == nullptr && m_pTargetTable != nullptr) setup = &m_pTargetTable->m_setup;
  const double factor = setup != nullptr ? GetFontScaleFactor(*setup) : 1.0;
  // The size is scaled before it is converted, so the factor works in master units.
  font.m_textHeight = MasterUnitsToUors(record.FontSize * factor);
  font.m_name = record.FontName;
  ParseCharFontRuns(font.m_runs, record.CharRuns, record.Text.c_str());
  if (m_pTargetTable != nullptr) AddTextFontsToMap(m_pTargetTable->m_setup.FontMap, font);

  CAutoBorders& borders = *cell.GetBorders();
  ReadEdge(borders.m_left, record.LeftEdge);
  ReadEdge(borders.m_top, record.TopEdge);
  ReadEdge(borders.m_right, record.RightEdge);
  ReadEdge(borders.m_bottom, record.BottomEdge);
  // The diagonals use the overload without precedence.
  ReadEdge(borders.m_diagonalDown, record.DiagonalDown);
  ReadEdge(borders.m_diagonalUp, record.DiagonalUp);

  cell.SetAddress(record.CellAddress);
  cell.SetMergeArea(record.MergeAreaAddress);
}

// Builds the shape for one record, testing the branches in order: line, connector, outline
// polygon, oval, closed arc, open arc, picture or chart. A record matching none leaves object null
// because it is reset first. The record itself is changed: its rotation is negated in place, and
// an oval's box is shrunk. Calling this twice on one record therefore flips the rotation back.
void CSignalDlg::ParseShapeRecord(std::unique_ptr<CAutoShape>& object, ShapeTransferRecord& record) {
  object.reset();
  // The record keeps the negated rotation, so ShapeTextToCell and the caller see the same sign.
  record.NegRotation = -record.NegRotation;
  const double rotation = record.NegRotation;
  const double left = MasterUnitsToUors(record.Left);
  const double top = MasterUnitsToUors(record.Top);
  const double width = MasterUnitsToUors(record.Width);
  const double height = MasterUnitsToUors(record.Height);
  const bool verticalFlip = record.VerticalFlip != 0;
  const bool horizontalFlip = record.HorizontalFlip != 0;
  const std::int32_t autoShapeType = record.AutoShapeType;
  bool withText = false;

  if (autoShapeType == msoShapeMixed && record.ShapeType == msoLine) {
    auto line =
        std::make_unique<CLineShape>(left, top, width, height, rotation, verticalFlip, horizontalFlip);
    ReadLineFields(*line, record);
    object = std::move(line);
  } else if (record.ShapeType == msoAutoShape && autoShapeType == msoShapeMixed && record.Connector != 0) {
    auto connector = std::make_unique<CConnectorShape>(left, top, width, height, rotation, verticalFlip,
                                                       horizontalFlip, record.ConnectorType, record.Adjust1);
    ReadLineFields(*connector, record);
    object = std::move(connector);
  } else if (IsOutlineShape(record)) {
    auto polygon = std::make_unique<CPolygonShape>(m_excelVersion, left, top, width, height, rotation,
                                                   record.Adjust1, record.Adjust2, autoShapeType);
    ReadOutline(*polygon, record);
    ReadFill(*polygon, record);
    object = std::move(polygon);
    withText = CarriesText(autoShapeType);
  } else if (autoShapeType == msoShapeOval) {
    auto oval = std::make_unique<COvalShape>(left, top, width, height, rotation);
    ReadOutline(*oval, record);
    ReadFill(*oval, record);
    object = std::move(oval);
    // Only the record is shrunk, after the oval was built from the full box. The oval therefore
    // keeps its size, while its text cell gets the inscribed rectangle.
    record.Left += record.Width * kInscribedMargin / 2;
    record.Top += record.Height * kInscribedMargin / 2;
    record.Width *= kInscribedRatio;
    record.Height *= kInscribedRatio;
    withText = true;
  } else if (autoShapeType == msoShapeArc && DoubleEqual(record.Adjust1, record.Adjust2)) {
    auto oval = std::make_unique<COvalShape>(left, top, width, height, rotation);
    oval->m_fillVisible = 0;
    ReadOutline(*oval, record);
    object = std::move(oval);
  } else if (autoShapeType == msoShapeArc) {
    auto arc = std::make_unique<CArcShape>(left, top, width, height, rotation, record.Adjust1, record.Adjust2,
                                           verticalFlip, horizontalFlip);
    ReadOutline(*arc, record);
    object = std::move(arc);
  } else if (record.ShapeType == msoPicture ||
             (record.ShapeType == msoChart && autoShapeType == msoShapeMixed)) {
    object = std::make_unique<CPictureShape>(left, top, width, height, rotation, record.PictureFile,
                                             record.ShapeType);
  }

  // Shape text is kept only with a target table, and only when ShapeTextToCell made a cell from
  // it.
  if (withText && m_pTargetTable != nullptr) {
    CAutoCell cell;
    if (ShapeTextToCell(cell, record) == 1) m_pTargetTable->m_freeTextCells.push_back(std::move(cell));
  }
}

// Makes a wrapping cell that covers the shape's box, with the merge size equal to the size. It
// returns 0 and leaves cell untouched when the shape has no text.
int CSignalDlg::ShapeTextToCell(CAutoCell& cell, const ShapeTransferRecord& record) {
  std::int32_t horizontal = record.TextHAlign;
  std::int32_t vertical = record.TextVAlign;
  if (record.ShapeType == msoAutoShape) {
    // Octagons and hexagons are centred both ways and triangles are centred at the bottom,
    // whatever alignment the record carries.
    if (record.AutoShapeType == msoShapeOctagon || record.AutoShapeType == msoShapeHexagon) {
      horizontal = xlHAlignCenter;
      vertical = xlVAlignCenter;
    } else if (record.AutoShapeType == msoShapeIsoscelesTriangle) {
      horizontal = xlHAlignCenter;
      vertical = xlVAlignBottom;
    }
  }
  if (record.Text.empty()) return 0;

  const double width = MasterUnitsToUors(record.Width);
  const double height = MasterUnitsToUors(record.Height);
  cell.SetLeft(MasterUnitsToUors(record.Left));
  cell.SetTop(MasterUnitsToUors(record.Top));
  cell.SetWidth(width);
  cell.SetHeight(height);
  cell.SetMergeWidth(width);
  cell.SetMergeHeight(height);
  cell.SetHorizontalAlignment(horizontal);
  cell.SetVerticalAlignment(vertical);
  cell.SetWrap(1);

  CAutoFont& font = *cell.GetFont();
  font.m_bold = record.TextBold;
  font.m_italic = record.TextItalic;
  font.m_color = record.TextColor;
  font.m_underline = UnderlineFlag(record.TextUnderline);
  // Unlike ParseCellRecord, this uses only the target table's setup and never the current one.
  const double factor = m_pTargetTable != nullptr ? GetFontScaleFactor(m_pTargetTable->m_setup) : 1.0;
  font.m_textHeight = MasterUnitsToUors(record.TextFontSize * factor);
  font.m_name = record.TextFontName;
  cell.SetText(record.Text.c_str());
  if (m_pTargetTable != nullptr) AddTextFontsToMap(m_pTargetTable->m_setup.FontMap, font);
  return 1;
}

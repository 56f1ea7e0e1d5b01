#pragma once
// A record whose every field holds a value of its own, and the body of an option file holding
// those values, written by hand item by item in file order.

#include "OptionBytes.h"
#include "addin/options/CTableOptions.h"

#include <cstdint>
#include <string>

inline CTableOptions SampleOptions() {
  CTableOptions o;
  o.BorderLevel = L"Borders";
  o.TextLevel = L"Texts";
  o.AutoShapeLevel = L"Shapes";
  o.LineClrOpt = 2;
  o.TextClrOpt = 1;
  o.ThinColorIndex = 11;
  o.ThickColorIndex = 13;
  o.RegularColorIndex = 21;
  o.BoldColorIndex = 22;
  o.CellScaleOpt = 1;
  o.CellScaleIndex = 3;
  o.CellDrawingUnits = 0.125;
  o.CellExcelPoints = 72.0;
  o.FontScaleOpt = 2;
  o.FontScaleIndex = 5;
  o.FontDrawingUnits = 1536.0;
  o.FontExcelPoints = 10.5;
  o.UseFontOpt = 1;
  o.ImportBorder = 1;
  o.ImportText = 1;
  o.ImportShading = 1;
  o.ImportPicture = 1;
  o.RotationDegree = -30.0;
  o.LinkPathType = 2;
  o.PicturesFolder = L"C:\\Pictures\\\x00E9t\x00E9";
  o.MediumBorderLevel = L"Medium";
  o.ThickBorderLevel = L"Thick";
  o.BorderOnOneLevel = 0;
  o.BorderThinWeight = -1;
  o.BorderMediumWeight = 3;
  o.BorderThickWeight = 6;
  o.MediumColorIndex = 12;
  o.BoldTextLevel = L"Bold";
  o.ItalicTextLevel = L"Italic";
  o.TextOnOneLevel = 0;
  o.DefaultTextWeight = 1;
  o.BoldLineWeight = 2;
  o.PatternLevel = L"Hatch";
  o.ColumnWidths = L"1,20|2,35.5|";
  o.RowHeights = L"1,15|";
  o.FontSizes = L"10,2.5|";
  return o;
}

// What a file may hold where the record has one field for two items, or none.
struct SampleBodyVariant {
  double firstRotation = -30.0;
  double secondRotation = -30.0;
  std::u16string firstShapeLevel = u"Shapes";
  std::u16string secondShapeLevel = u"Shapes";
  std::u16string droppedText;
};

// The body of SampleOptions() as a file of the given version holds it.
inline OptionBytes SampleBody(std::int32_t version, const SampleBodyVariant& v = {}) {
  OptionBytes b;
  b.Text(u"Borders").Text(u"Texts");
  if (version >= 2) b.Text(v.firstShapeLevel).Text(v.droppedText);
  b.Int(2).Int(1).Int(11).Int(13).Int(21).Int(22);
  b.Int(1).Int(3).Double(0.125).Double(72.0);
  b.Int(2).Int(5).Double(1536.0).Double(10.5);
  b.Int(1);
  b.Int(1).Int(1).Int(0).Int(1).Int(0).Int(1).Int(0);
  if (version >= 1) {
    b.Double(v.firstRotation).Int(2).Text(u"C:\\Pictures\\\u00E9t\u00E9");
    b.Int(0).Text(u"").Double(v.secondRotation).Double(0.0);
  }
  if (version >= 3) {
    b.Text(u"Medium").Text(u"Thick").Int(0).Int(-1).Int(3).Int(6).Int(12);
    b.Text(u"Bold").Text(u"Italic").Int(0).Int(1).Int(2);
    b.Text(v.secondShapeLevel).Text(u"Hatch");
  }
  if (version >= 4) b.Text(u"1,20|2,35.5|").Text(u"1,15|").Text(u"10,2.5|");
  return b;
}

// "Tessarine MS Options" as an archive string, then the version.
inline OptionBytes SampleHeader(std::int32_t version) {
  OptionBytes b;
  b.Raw({0xFF, 0xFE, 0xFF, 0x14});
  for (char c : std::string("Tessarine MS Options")) b.Raw({static_cast<BYTE>(c), 0x00});
  b.Int(version);
  return b;
}

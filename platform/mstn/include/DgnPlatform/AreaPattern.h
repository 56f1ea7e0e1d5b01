#pragma once
// Hatch pattern parameters of an area element.

#include "DgnPlatform/DgnPlatform.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

constexpr int MAX_DWG_HATCH_LINE_DASHES = 20;

// One family of parallel hatch lines: its angle, a point on one line, the offset from one line
// to the next and its dashes (positive a stroke, negative a gap, 0 a dot).
struct DwgHatchDefLine {
  double angle = 0;
  DPoint2d through;
  DPoint2d offset;
  short nDashes = 0;
  double dashes[MAX_DWG_HATCH_LINE_DASHES] = {};
};

struct DwgHatchDef {
  short nDefLines = 0;
  double pixelSize = 0;
  short islandStyle = 0;
};

// Which parameters of a pattern are set. The setters add their own flag.
enum class PatternParamsModifierFlags : UInt32 {
  None = 0,
  Color = 0x200,
  RotMatrix = 0x800,
  Offset = 0x1000,
  DwgHatchDef = 0x4000,
  AnnotationScale = 0x400000,
};

class PatternParams;
typedef RefCountedPtr<PatternParams> PatternParamsPtr;

class PatternParams {
 public:
  static PatternParamsPtr Create() { return PatternParamsPtr(std::make_shared<PatternParams>()); }

  void SetModifiers(PatternParamsModifierFlags flags) { modifiers = static_cast<UInt32>(flags); }
  void SetColor(UInt32 value) {
    color = value;
    AddModifier(PatternParamsModifierFlags::Color);
  }
  void SetAnnotationScale(double value) {
    annotationScale = value;
    AddModifier(PatternParamsModifierFlags::AnnotationScale);
  }
  void SetOrientation(RotMatrix const& value) {
    rMatrix = value;
    AddModifier(PatternParamsModifierFlags::RotMatrix);
  }
  void SetDwgHatchDef(DwgHatchDef const& value) {
    dwgHatchDef = value;
    AddModifier(PatternParamsModifierFlags::DwgHatchDef);
  }
  void SetOrigin(DPoint3d const& value) {
    origin = value;
    AddModifier(PatternParamsModifierFlags::Offset);
  }

  // How hatch lines reach the model: with the AnnotationScale modifier set, the lines' through
  // points, offsets and dashes are first multiplied by annotationScale; rMatrix then maps them
  // (it also takes up every transform later applied to the element, scale included) and origin
  // is added (the element's transforms move it too).
  UInt32 modifiers = 0;
  UInt32 color = 0;
  double annotationScale = 1.0;
  RotMatrix rMatrix;
  DPoint3d origin;
  DwgHatchDef dwgHatchDef;

 private:
  void AddModifier(PatternParamsModifierFlags flag) { modifiers |= static_cast<UInt32>(flag); }
};

typedef PatternParams& PatternParamsR;
typedef DwgHatchDefLine* DwgHatchDefLineP;

END_BENTLEY_DGNPLATFORM_NAMESPACE

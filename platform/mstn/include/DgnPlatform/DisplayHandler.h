#pragma once
// Element handlers: what every element kind can do (transform, snap origin, orientation), and
// the area-fill interface of closed elements.

#include "DgnPlatform/AreaPattern.h"
#include "DgnPlatform/ElementHandle.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

class TransformInfo {
 public:
  explicit TransformInfo(Transform const& transform) : m_transform(transform) {}
  Transform const& GetTransform() const { return m_transform; }

 private:
  Transform m_transform;
};

typedef TransformInfo const& TransformInfoCR;

class Handler {
 public:
  virtual ~Handler() = default;
  // Moves the element's geometry, and a cell's children with it.
  StatusInt ApplyTransform(EditElementHandleR element, TransformInfoCR info);
  // The handler of an element type; the base handler for a type without its own.
  static Handler& GetHandlerFor(int elementType);
};

class DisplayHandler : public Handler {
 public:
  // The point an element snaps and places by: a cell's origin, the centre of an arc or
  // ellipse, the first point of a linear element; for a text the translation of its placement
  // transform (the text block's own user origin is not added).
  virtual void GetSnapOrigin(ElementHandleCR element, DPoint3dR origin);
  // The element's rotation: a cell's placement without its scale, identity for most others.
  virtual bool GetOrientation(ElementHandleCR element, RotMatrixR orientation);
};

// Closed elements (shapes and ellipses) are areas: solid or hole, with an optional solid fill
// and an optional hatch pattern.
class IAreaFillPropertiesEdit {
 public:
  virtual ~IAreaFillPropertiesEdit() = default;
  bool SetAreaType(EditElementHandleR element, bool isHole);
  // Fills with `fillColor`, or with the element's colour when it is null.
  bool AddSolidFill(EditElementHandleR element, UInt32* fillColor = nullptr, bool* alwaysFilled = nullptr);
  // Adds the hatch pattern: params.dwgHatchDef.nDefLines lines read from `hatchLines`. False
  // without lines or with more dashes in a line than a line holds.
  bool AddPattern(EditElementHandleR element, PatternParamsR params, DwgHatchDefLineP hatchLines,
                  int patternIndex = 0);
  bool RemoveAreaFill(EditElementHandleR element);
};

END_BENTLEY_DGNPLATFORM_NAMESPACE

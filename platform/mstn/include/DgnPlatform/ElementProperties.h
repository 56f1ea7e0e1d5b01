#pragma once
// Changes the symbology of an element (and of a cell's children) in one step.

#include <optional>

#include "DgnPlatform/ElementHandle.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

struct LineStyleParams {
  UInt32 modifiers = 0;
  double scale = 1.0;
};

typedef LineStyleParams const* LineStyleParamsCP;

class ElementPropertiesSetter;
typedef RefCountedPtr<ElementPropertiesSetter> ElementPropertiesSetterPtr;

class ElementPropertiesSetter {
 public:
  static ElementPropertiesSetterPtr Create() {
    return ElementPropertiesSetterPtr(std::make_shared<ElementPropertiesSetter>());
  }

  void SetColor(UInt32 color) { m_color = color; }
  void SetWeight(UInt32 weight) { m_weight = weight; }
  void SetLevel(LevelId level) { m_level = level; }
  // The parameters are accepted and not kept: elements here carry the style number only.
  void SetLinestyle(Int32 styleNumber, LineStyleParamsCP params) {
    (void)params;
    m_style = styleNumber;
  }
  // Applies what was set; false for an invalid handle.
  bool Apply(EditElementHandleR element);

 private:
  std::optional<UInt32> m_color;
  std::optional<UInt32> m_weight;
  std::optional<LevelId> m_level;
  std::optional<Int32> m_style;
};

END_BENTLEY_DGNPLATFORM_NAMESPACE

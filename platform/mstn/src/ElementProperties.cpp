/*
 * Applies an ElementPropertiesSetter's colour, weight, level and style to an edit handle's record
 * and to all of its children at any depth. Properties the setter leaves unset keep their current
 * values.
 */
#include "DgnPlatform/ElementProperties.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

namespace {

void ApplyTo(MSElementDescr& descr, std::optional<UInt32> color, std::optional<UInt32> weight,
             std::optional<LevelId> level, std::optional<Int32> style) {
  if (color) descr.symbology.color = *color;
  if (weight) descr.symbology.weight = *weight;
  if (level) descr.symbology.level = *level;
  if (style) descr.symbology.style = *style;
  // The recursion gives every member of a cell the same values as its header.
  for (auto& child : descr.children) ApplyTo(*child, color, weight, level, style);
}

}  // namespace

bool ElementPropertiesSetter::Apply(EditElementHandleR element) {
  MSElementDescrP descr = element.GetElementDescrP();
  if (!descr) return false;
  ApplyTo(*descr, m_color, m_weight, m_level, m_style);
  return true;
}

END_BENTLEY_DGNPLATFORM_NAMESPACE

/*
 * Searches the geometries already sent in the order they were added, one by one.
 */
#include "addin/export/CShapeGeoExt.h"

#include <cstddef>

#include "common/DoubleCompare.h"

int CShapeGeoExtArray::Find(const CShapeGeoExt& geometry) const {
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    const CShapeGeoExt& entry = m_entries[i];
    if (DoubleEqual(entry.Left, geometry.Left) && DoubleEqual(entry.Top, geometry.Top) &&
        DoubleEqual(entry.Width, geometry.Width) && DoubleEqual(entry.Height, geometry.Height))
      return static_cast<int>(i);
  }
  // No entry matches, so the caller treats the geometry as new.
  return -1;
}

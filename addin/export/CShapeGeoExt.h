#pragma once
// The geometry of the drawing objects already sent for one range area, so that an object lying
// exactly on another (a copy pasted in place, a group member equal to its group) is sent once.

#include <vector>

// Points, relative to the area, as in the shape record.
struct CShapeGeoExt {
  double Left = 0;
  double Top = 0;
  double Width = 0;
  double Height = 0;
};

class CShapeGeoExtArray {
 public:
  // The index of an entry whose four values all equal the geometry's within 1e-6, or -1.
  int Find(const CShapeGeoExt& geometry) const;
  void Add(const CShapeGeoExt& geometry) { m_entries.push_back(geometry); }
  int GetSize() const { return static_cast<int>(m_entries.size()); }

 private:
  std::vector<CShapeGeoExt> m_entries;
};

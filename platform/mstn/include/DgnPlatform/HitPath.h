#pragma once
// What a locate found: the element under the cursor in the model it was found in, and the point.

#include "DgnPlatform/ElementRef.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

class HitPath {
 public:
  HitPath(ElementRefP head, DgnModelRefP root, DPoint3d const& hitPoint)
      : m_head(head), m_root(root), m_hitPoint(hitPoint) {}

  // The outermost element of the hit (a cell, not the child under the cursor).
  ElementRefP GetHeadElem() const { return m_head; }
  DgnModelRefP GetRoot() const { return m_root; }
  DPoint3dCR GetHitPoint() const { return m_hitPoint; }

 private:
  ElementRefP m_head;
  DgnModelRefP m_root;
  DPoint3d m_hitPoint;
};

typedef HitPath const* HitPathCP;

END_BENTLEY_DGNPLATFORM_NAMESPACE

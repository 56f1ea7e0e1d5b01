#pragma once
// Views: the stand-in has one view set with one view; events and dynamics name its viewport.

#include "DgnPlatform/DgnPlatform.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

class DgnViewport {
 public:
  explicit DgnViewport(int viewNumber) : m_viewNumber(viewNumber) {}
  int GetViewNumber() const { return m_viewNumber; }

 private:
  int m_viewNumber;
};

typedef DgnViewport* DgnViewportP;

class IndexedViewSet {
 public:
  // The viewport of a view, null for a view number that is not open.
  DgnViewportP GetViewport(int viewNumber);
  int GetNumViewports() const { return 1; }
};

typedef IndexedViewSet& IndexedViewSetR;

class IViewManager {
 public:
  static IViewManager& GetManager();
  static IndexedViewSetR GetActiveViewSet();
};

END_BENTLEY_DGNPLATFORM_NAMESPACE

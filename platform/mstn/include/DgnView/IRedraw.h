#pragma once
// Drawing elements into views outside the model: a tool's dynamics draw elements this way, and
// what each dynamic frame draws is kept (standin/MstnDriver.h).

#include "DgnPlatform/ElementHandle.h"
#include "DgnView/IViewManager.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

enum DgnDrawMode {
  DRAW_MODE_Normal = 0,
  DRAW_MODE_Erase = 1,
  DRAW_MODE_Hilite = 2,
  DRAW_MODE_TempDraw = 3,
  DRAW_MODE_Flash = 11,
};

enum class DrawPurpose {
  NotSpecified = 0,
  Update = 1,
  Hilite = 4,
  Dynamics = 15,
};

class RedrawElems {
 public:
  void SetDynamicsViews(IndexedViewSetR viewSet, DgnViewportP viewport) {
    m_viewSet = &viewSet;
    m_viewport = viewport;
  }
  void SetDrawMode(DgnDrawMode mode) { m_drawMode = mode; }
  void SetDrawPurpose(DrawPurpose purpose) { m_purpose = purpose; }
  // Draws the element: into the dynamic frame under way when set up for dynamics (views given,
  // temporary draw mode, dynamics purpose); otherwise the views show the model as it is.
  void DoRedraw(ElementHandleCR element);

 private:
  IndexedViewSet* m_viewSet = nullptr;
  DgnViewportP m_viewport = nullptr;
  DgnDrawMode m_drawMode = DRAW_MODE_Normal;
  DrawPurpose m_purpose = DrawPurpose::NotSpecified;
};

END_BENTLEY_DGNPLATFORM_NAMESPACE

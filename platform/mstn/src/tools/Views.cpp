/*
 * Gives the view classes one viewport (number 0), one view manager, one view set and one AccuSnap,
 * each a function-local static. RedrawElems::DoRedraw adds elements to the session's frame only
 * while a dynamics frame is open. The two mdlAccuSnap functions forward to the AccuSnap instance.
 */
#include "DgnView/AccuSnap.h"
#include "DgnView/IRedraw.h"
#include "DgnView/IViewManager.h"
#include "tools/ToolSession.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

namespace {

DgnViewport& TheViewport() {
  static DgnViewport viewport(0);
  return viewport;
}

}  // namespace

DgnViewportP IndexedViewSet::GetViewport(int viewNumber) {
  // Any view number other than 0 has no viewport and yields null.
  return viewNumber == 0 ? &TheViewport() : nullptr;
}

IViewManager& IViewManager::GetManager() {
  static IViewManager manager;
  return manager;
}

IndexedViewSetR IViewManager::GetActiveViewSet() {
  static IndexedViewSet viewSet;
  return viewSet;
}

void RedrawElems::DoRedraw(ElementHandleCR element) {
  tsim::mstn::ToolSession& session = tsim::mstn::Tools();
  bool dynamics =
      m_viewSet != nullptr && m_drawMode == DRAW_MODE_TempDraw && m_purpose == DrawPurpose::Dynamics;
  // Only temporary dynamics drawing on a view set is recorded, and only between the opening and
  // closing of a frame.
  if (!dynamics || !session.frameOpen) return;
  if (auto descr = element.ShareElementDescr()) session.frame.push_back(std::move(descr));
}

AccuSnap& AccuSnap::GetInstance() {
  static AccuSnap accuSnap;
  return accuSnap;
}

END_BENTLEY_DGNPLATFORM_NAMESPACE

void mdlAccuSnap_enableSnap(bool yesNo) {
  Bentley::DgnPlatform::AccuSnap::GetInstance().EnableSnap(yesNo);
}

bool mdlAccuSnap_isSnapEnabled() {
  return Bentley::DgnPlatform::AccuSnap::GetInstance().IsSnapEnabled();
}

/*
 * Builds new line and shape element descriptors for a model from given points, rejecting
 * non-finite coordinates, and hands each descriptor to the caller's edit handle. Each handler is a
 * lazily constructed single instance.
 */
#include "DgnPlatform/LinearHandlers.h"

#include <algorithm>

#include "ElementFactory.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

namespace {
// Upper bound on a shape's stored points, counted again after the closing point is added.
constexpr size_t kMaxShapePoints = 5000;
}

BentleyStatus LineHandler::CreateLineElement(EditElementHandleR element, ElementHandleCP templateElement,
                                             DSegment3dCR segment, bool is3d, DgnModelRefR modelRef) {
  auto descr = tsim::mstn::NewElement(LINE_ELM, templateElement, is3d, modelRef);
  // A failed allocation and a non-finite endpoint both give ERROR and leave the edit handle as it
  // was.
  if (!descr || !tsim::mstn::IsFinite(segment.point[0]) || !tsim::mstn::IsFinite(segment.point[1]))
    return ERROR;
  descr->points = {segment.point[0], segment.point[1]};
  element.SetElementDescr(std::move(descr), &modelRef);
  return SUCCESS;
}

LineHandler& LineHandler::GetInstance() {
  static LineHandler handler;
  return handler;
}

BentleyStatus ShapeHandler::CreateShapeElement(EditElementHandleR element, ElementHandleCP templateElement,
                                               DPoint3dCP points, size_t numPoints, bool is3d,
                                               DgnModelRefR modelRef) {
  auto descr = tsim::mstn::NewElement(SHAPE_ELM, templateElement, is3d, modelRef);
  if (!descr || !points || numPoints > kMaxShapePoints) return ERROR;
  std::vector<DPoint3d> outline(points, points + numPoints);
  if (!std::all_of(outline.begin(), outline.end(), tsim::mstn::IsFinite)) return ERROR;
  // Closes an open outline by repeating its first point: A,B,C becomes A,B,C,A.
  if (!outline.empty() && !(outline.back() == outline.front())) outline.push_back(outline.front());
  // A closed shape needs at least four points, so three open points pass and two (A,B,A) fail;
  // 5000 open points become 5001 and fail here.
  if (outline.size() < 4 || outline.size() > kMaxShapePoints) return ERROR;
  descr->points = std::move(outline);
  element.SetElementDescr(std::move(descr), &modelRef);
  return SUCCESS;
}

ShapeHandler& ShapeHandler::GetInstance() {
  static ShapeHandler handler;
  return handler;
}

END_BENTLEY_DGNPLATFORM_NAMESPACE

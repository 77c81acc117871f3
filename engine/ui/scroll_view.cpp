/*
 * Converts between a content object's local position along one axis and a scroll position from 0
 * to 1. The geometry is measured afresh by axis on each call instead of being cached, so resized
 * or rescaled objects need no notification. applied_ remembers the last position synchronised with
 * the content, and update moves the content only when the public field differs from it.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"

DRESSUP_COMPONENT(engine::ScrollView, "ScrollView")

namespace engine {

// The content's centre runs from centre + range/2 (position 0: its left or bottom edge
// on the viewport's) to centre - range/2 (position 1: its right or top edge on it).
SceneObject* ScrollView::axis(Axis& out) const {
  SceneObject* c = content.get();
  if (!c) return nullptr;
  const SceneObject* parent = c->parent();
  const Vec3 parentScale = parent ? parent->worldScale() : Vec3{1, 1, 1};
  out.unit = horizontal ? parentScale.x : parentScale.y;
  if (std::fabs(out.unit) < 1e-6f) return nullptr;
  const Vec3 viewportCentre = parent ? parent->inverseTransformPoint(object().position()) : object().position();
  const Vec3 ownScale = object().worldScale();
  // Both sizes are compared in the parent's units: a view 800 wide at scale 1 under a parent
  // scaled by 2 counts as 400, so content 1000 wide gets a range of 600.
  const float view = (horizontal ? object().size().x * ownScale.x : object().size().y * ownScale.y) / out.unit;
  const float extent = horizontal ? c->size().x * c->localScale().x : c->size().y * c->localScale().y;
  out.range = std::max(0.0f, std::fabs(extent) - std::fabs(view));
  out.centre = horizontal ? viewportCentre.x : viewportCentre.y;
  return c;
}

float ScrollView::coord(const SceneObject& c) const { return horizontal ? c.localPosition().x : c.localPosition().y; }

void ScrollView::setCoord(SceneObject& c, float v) const {
  Vec3 p = c.localPosition();
  (horizontal ? p.x : p.y) = v;
  c.setLocalPosition(p);
}

void ScrollView::syncFromContent() {
  Axis a;
  SceneObject* c = axis(a);
  // With centre 0 and range 400, content at 100 gives 0.5 - 100/400 = 0.25. A zero range keeps the
  // old value and avoids the division.
  if (c && a.range > 0) normalizedPosition = std::clamp(0.5f - (coord(*c) - a.centre) / a.range, 0.0f, 1.0f);
  applied_ = normalizedPosition;
}

void ScrollView::scrollBy(Vec2 canvasDelta) {
  Axis a;
  SceneObject* c = axis(a);
  if (!c || a.range <= 0) return;
  const float delta = (horizontal ? canvasDelta.x : canvasDelta.y) / a.unit;
  const float lo = a.centre - a.range * 0.5f, hi = a.centre + a.range * 0.5f;
  setCoord(*c, std::clamp(coord(*c) + delta, lo, hi));
  syncFromContent();
}

void ScrollView::setNormalizedPosition(float position) {
  normalizedPosition = std::clamp(position, 0.0f, 1.0f);
  // Recorded before the content is looked up, so update does not retry while there is nothing to
  // move.
  applied_ = normalizedPosition;
  Axis a;
  if (SceneObject* c = axis(a)) setCoord(*c, a.centre + a.range * (0.5f - normalizedPosition));
}

void ScrollView::start() { syncFromContent(); }

void ScrollView::update() {
  if (normalizedPosition != applied_) setNormalizedPosition(normalizedPosition);
}

}  // namespace engine

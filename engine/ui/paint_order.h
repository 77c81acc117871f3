#pragma once
// The order in which a frame paints (and the pointer sees, in reverse) the objects of
// the active scene and of the objects kept on load: first everything outside canvases
// that draws or takes the pointer (sprite renderers, particles, colliders), sorted by
// the sprite renderer's sortingOrder; then each canvas, sorted by sortingOrder, with
// its subtree in tree order (parents before children, earlier siblings first). Ties
// keep tree order, the active scene before the kept objects. Inactive objects, their
// subtrees and canvases whose component is disabled are skipped.
#include <cstdint>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/affine2.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_transform.h"

namespace engine {

class UiImage;
class Text;
class Button;
class SpriteRenderer;
class ScrollView;
class ParticleSystem;
class Collider2D;

// The components of one object that drawing and hit testing care about (the first of
// each kind), found in one pass over its components.
struct UiParts {
  Canvas* canvas = nullptr;
  UiImage* image = nullptr;
  Text* text = nullptr;
  Button* button = nullptr;
  SpriteRenderer* spriteRenderer = nullptr;
  ScrollView* scrollView = nullptr;
  ParticleSystem* particles = nullptr;
  Collider2D* collider = nullptr;
};
UiParts classifyParts(const SceneObject& o);

class PaintOrder {
 public:
  // Calls visit(SceneObject&, const Affine2& world, const UiParts&) in painter's order.
  // The visitor must not change the scene tree.
  template <class Visit>
  void run(Runtime& rt, Visit&& visit);

  // The two lists run() walks, for a caller that keeps its own walk of the canvases:
  // gather() fills them; outside() in painter's order, canvases() sorted by order.
  struct Entry {
    int order;
    std::uint32_t seq;
    SceneObject* object;
    Affine2 world;
    UiParts parts;
  };
  void gather(Runtime& rt);
  const std::vector<Entry>& outside() const { return world_; }
  const std::vector<Entry>& canvases() const { return canvases_; }

 private:
  void gatherFrom(SceneObject& o, const Affine2& parentWorld);
  void gatherChildren(SceneObject& o, const Affine2& world);
  template <class Visit>
  void walkCanvasTree(SceneObject& o, const Affine2& world, const UiParts& parts, Visit& visit);

  std::vector<Entry> world_, canvases_;
  std::uint32_t seq_ = 0;
};

template <class Visit>
void PaintOrder::run(Runtime& rt, Visit&& visit) {
  gather(rt);
  for (const Entry& e : world_) visit(*e.object, e.world, e.parts);
  for (const Entry& e : canvases_) walkCanvasTree(*e.object, e.world, e.parts, visit);
}

template <class Visit>
void PaintOrder::walkCanvasTree(SceneObject& o, const Affine2& world, const UiParts& parts, Visit& visit) {
  visit(o, world, parts);
  for (std::size_t i = 0, n = o.childCount(); i < n; ++i) {
    SceneObject* child = o.child(i);
    if (!child || !child->activeInHierarchy()) continue;
    const UiParts childParts = classifyParts(*child);
    if (childParts.canvas && !childParts.canvas->enabled()) continue;  // a hidden canvas hides its tree
    walkCanvasTree(*child, world * localAffine(*child), childParts, visit);
  }
}

}  // namespace engine

/*
 * Walks the active scene and then the kept objects depth first, multiplying transforms on the way
 * down, and files objects into two lists: those outside canvases that draw or take the pointer,
 * and enabled canvases. The walk stops at a canvas, whose entry holds what is needed to walk its
 * subtree later. One counter numbers the entries of both lists in tree order and settles ties when
 * they are sorted. Entries hold plain pointers, so they are good only while the objects and
 * components live.
 */
#include "engine/ui/paint_order.h"

#include <algorithm>

#include "engine/physics/collider_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/particle_system.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace engine {
namespace {

// Registered types, looked up once by name (so this file needs no other module's
// symbols; a type that is not linked in simply never matches).
struct KnownTypes {
  const TypeInfo* canvas = TypeRegistry::instance().find("Canvas");
  const TypeInfo* image = TypeRegistry::instance().find("Image");
  const TypeInfo* text = TypeRegistry::instance().find("Text");
  const TypeInfo* button = TypeRegistry::instance().find("Button");
  const TypeInfo* spriteRenderer = TypeRegistry::instance().find("SpriteRenderer");
  const TypeInfo* scrollView = TypeRegistry::instance().find("ScrollView");
  const TypeInfo* particles = TypeRegistry::instance().find("ParticleSystem");
  const TypeInfo* collider = TypeRegistry::instance().find("Collider2D");
};

// The lookup runs at the first call, so a type registered after that is not matched.
const KnownTypes& known() {
  static const KnownTypes types;
  return types;
}

template <class T>
void takeFirst(T*& slot, Component* c) {
  // The cast is unchecked and relies on the caller having compared the component's type first.
  if (!slot) slot = static_cast<T*>(c);
}

// An image or text alone does not count, so outside a canvas it gets no entry.
bool drawsOrHitsOutsideCanvas(const UiParts& p) { return p.spriteRenderer || p.particles || p.collider; }

}  // namespace

UiParts classifyParts(const SceneObject& o) {
  const KnownTypes& k = known();
  UiParts p;
  for (std::size_t i = 0, n = o.componentCount(); i < n; ++i) {
    Component* c = o.component(i);
    // Types are compared by address: a component whose type() is a derived type's own matches none
    // of these.
    const TypeInfo* t = &c->type();
    if (t == k.image) takeFirst(p.image, c);
    else if (t == k.text) takeFirst(p.text, c);
    else if (t == k.button) takeFirst(p.button, c);
    else if (t == k.canvas) takeFirst(p.canvas, c);
    else if (t == k.spriteRenderer) takeFirst(p.spriteRenderer, c);
    else if (t == k.scrollView) takeFirst(p.scrollView, c);
    else if (t == k.particles) takeFirst(p.particles, c);
    else if (t == k.collider) takeFirst(p.collider, c);
  }
  return p;
}

void PaintOrder::gather(Runtime& rt) {
  // Clearing keeps the vectors' capacity, so repeated gathering stops allocating once they have
  // grown enough.
  world_.clear();
  canvases_.clear();
  seq_ = 0;
  const Affine2 identity;
  if (Scene* s = rt.activeScene()) gatherChildren(s->root(), identity);
  gatherChildren(rt.persistentScene().root(), identity);
  // No two entries share a seq, so the order is total: orders 0, 5, 0 with seq 0, 1, 2 come out as
  // seq 0, 2, 1.
  const auto byOrder = [](const Entry& a, const Entry& b) { return a.order != b.order ? a.order < b.order : a.seq < b.seq; };
  std::sort(world_.begin(), world_.end(), byOrder);  // seq makes it stable without a buffer
  std::sort(canvases_.begin(), canvases_.end(), byOrder);
}

void PaintOrder::gatherFrom(SceneObject& o, const Affine2& parentWorld) {
  if (!o.activeInHierarchy()) return;
  const Affine2 world = parentWorld * localAffine(o);
  const UiParts parts = classifyParts(o);
  // This test comes before the one for sprite renderers and particles, so those on the canvas
  // object itself belong to the canvas. A disabled canvas returns as well, which hides its whole
  // subtree.
  if (parts.canvas) {
    if (parts.canvas->enabled()) canvases_.push_back({parts.canvas->sortingOrder(), seq_++, &o, world, parts});
    return;  // its subtree is walked with the canvas
  }
  if (drawsOrHitsOutsideCanvas(parts)) {
    // Particles or a collider without a sprite renderer sort as order 0, in tree order among the
    // sprites of that order.
    const int order = parts.spriteRenderer ? parts.spriteRenderer->sortingOrder() : 0;
    world_.push_back({order, seq_++, &o, world, parts});
  }
  gatherChildren(o, world);
}

void PaintOrder::gatherChildren(SceneObject& o, const Affine2& world) {
  // The child count is read once, so the tree must not change during the walk.
  for (std::size_t i = 0, n = o.childCount(); i < n; ++i)
    if (SceneObject* child = o.child(i)) gatherFrom(*child, world);
}

}  // namespace engine

#include "engine/ui/draw_list_collector.h"

#include <algorithm>

#include "engine/ui/ui_transform.h"

namespace engine {
namespace {

// Replaces v[from, to) with [src, src + n), shifting the tail only when the sizes differ.
template <class V, class T>
void replaceRange(V& v, std::size_t from, std::size_t to, const T* src, std::size_t n) {
  const std::size_t old = to - from;
  if (n == old) {
    std::copy(src, src + n, v.begin() + static_cast<std::ptrdiff_t>(from));
    return;
  }
  if (n < old) {
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(from + n), v.begin() + static_cast<std::ptrdiff_t>(to));
  } else {
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(to), n - old, typename V::value_type{});
  }
  std::copy(src, src + n, v.begin() + static_cast<std::ptrdiff_t>(from));
}

// Clears the marks of the objects a whole collection walks outside the canvases
// (the canvases' own trees are cleared as their nodes are made).
void clearOutside(SceneObject& o) {
  o.clearDrawChanges();
  if (classifyParts(o).canvas) return;
  for (std::size_t i = 0, n = o.childCount(); i < n; ++i)
    if (SceneObject* c = o.child(i); c && c->activeInHierarchy()) clearOutside(*c);
}

}  // namespace

DrawList& DrawListCollector::collect(Runtime& rt) {
  trimToOwnCommands();
  bool followed = collected_ && rt.activeScene() == activeScene_;
  lost_ = false;
  if (followed && activeScene_) followed = followOutside(activeScene_->root());
  if (followed) followed = followOutside(rt.persistentScene().root());
  if (!followed || lost_) collectEverything(rt);
  noteOwnCommands();
  return list_;
}

void DrawListCollector::collectEverything(Runtime& rt) {
  ++fullCollections_;
  list_.clearCommands();
  nodes_.clear();
  segments_.clear();
  order_.gather(rt);
  for (const PaintOrder::Entry& e : order_.outside()) addObjectCommands(list_, *e.object, e.world, drawnPartsOf(e.parts));
  for (const PaintOrder::Entry& e : order_.canvases()) {
    segments_.push_back({e.object, static_cast<std::uint32_t>(nodes_.size())});
    appendTree(*e.object, localAffine(*e.object), e.world, e.parts, kNoParent, list_, nodes_);
  }
  if (Scene* s = rt.activeScene()) clearOutside(s->root());
  clearOutside(rt.persistentScene().root());
  activeScene_ = rt.activeScene();
  collected_ = true;
}

void DrawListCollector::appendTree(SceneObject& o, const Affine2& local, const Affine2& world, const UiParts& parts,
                                   std::uint32_t parent, DrawList& out, std::vector<Node>& nodes) {
  const auto me = static_cast<std::uint32_t>(nodes.size());
  Node n{};
  n.object = &o;
  n.parts = drawnPartsOf(parts);
  n.parent = parent;
  n.local = local;
  n.world = world;
  n.firstCommand = static_cast<std::uint32_t>(out.commands_.size());
  n.firstSprite = static_cast<std::uint32_t>(out.sprites_.size());
  n.firstText = static_cast<std::uint32_t>(out.texts_.size());
  addCommands(n, out);
  nodes.push_back(n);
  o.clearDrawChanges();
  // The same walk as PaintOrder's canvas trees.
  for (std::size_t i = 0, count = o.childCount(); i < count; ++i) {
    SceneObject* child = o.child(i);
    if (!child || !child->activeInHierarchy()) continue;
    const UiParts childParts = classifyParts(*child);
    if (childParts.canvas && !childParts.canvas->enabled()) continue;  // a hidden canvas hides its tree
    const Affine2 childLocal = localAffine(*child);
    appendTree(*child, childLocal, world * childLocal, childParts, me, out, nodes);
  }
  nodes[me].end = static_cast<std::uint32_t>(nodes.size());
}

bool DrawListCollector::followOutside(SceneObject& o) {
  const std::uint8_t f = o.drawChanges();
  if (!f) return true;
  if (const std::uint32_t segment = segmentOf(o); segment != kNoParent) {
    // A canvas moved; re-sorting or enabling one marks its parent instead.
    if (f & SceneObject::kDrawTransform) return false;
    followNode(segment, false);
    return true;
  }
  if (f & SceneObject::kDrawEverything) return false;  // outside the canvases: sorted anew each time
  if (!classifyParts(o).canvas) {  // below a hidden canvas nothing draws
    for (std::size_t i = 0, n = o.childCount(); i < n; ++i) {
      SceneObject* c = o.child(i);
      if (c && c->drawChanges() && c->activeInHierarchy() && !followOutside(*c)) return false;
    }
  }
  o.clearDrawChanges();
  return true;
}

void DrawListCollector::followNode(std::uint32_t i, bool moved) {
  SceneObject& o = *nodes_[i].object;
  const std::uint8_t f = o.drawChanges();
  if (!f && !moved) return;
  if (f & SceneObject::kDrawStructure) {
    recollectSubtree(i);
    return;
  }
  if (f & SceneObject::kDrawTransform) {
    nodes_[i].local = localAffine(o);
    moved = true;
  }
  if (moved) nodes_[i].world = nodes_[nodes_[i].parent].world * nodes_[i].local;
  o.clearDrawChanges();
  if (f & SceneObject::kDrawContent) rewriteCommands(i);
  else if (moved) moveCommands(nodes_[i]);
  if (moved && !(f & SceneObject::kDrawBelow)) {
    moveSubtree(i);  // nothing below is marked: the cached nodes are all it needs
    return;
  }
  if (moved || (f & SceneObject::kDrawBelow))
    for (std::uint32_t j = i + 1; j < nodes_[i].end; j = nodes_[j].end) {
      // The objects lie all over the heap: ask for the next sibling's marks early.
      if (const std::uint32_t next = nodes_[j].end; next < nodes_[i].end) __builtin_prefetch(nodes_[next].object);
      if (moved || nodes_[j].object->drawChanges()) followNode(j, moved);
    }
}

void DrawListCollector::moveSubtree(std::uint32_t i) {
  for (std::uint32_t j = i + 1, end = nodes_[i].end; j < end; ++j) {
    Node& n = nodes_[j];
    n.world = nodes_[n.parent].world * n.local;
    moveCommands(n);
  }
}

void DrawListCollector::recollectSubtree(std::uint32_t i) {
  const std::uint32_t parent = nodes_[i].parent;
  SceneObject& o = *nodes_[i].object;
  const UiParts parts = classifyParts(o);
  if (!o.activeInHierarchy() || (parts.canvas && !parts.canvas->enabled())) {
    lost_ = true;  // its parent should have been marked instead
    return;
  }
  scratch_.clearCommands();
  scratchNodes_.clear();
  // A canvas keeps its world (moving one collects everything); any other object
  // takes its parent's.
  const Affine2 local = parent == kNoParent ? nodes_[i].local : localAffine(o);
  const Affine2 world = parent == kNoParent ? nodes_[i].world : nodes_[parent].world * local;
  appendTree(o, local, world, parts, parent, scratch_, scratchNodes_);
  splice(i, nodes_[i].end, true);
}

void DrawListCollector::addCommands(Node& n, DrawList& out) {
  const std::size_t sprites = out.sprites_.size(), texts = out.texts_.size();
  addPlacedCommands(out, *n.object, n.world, n.parts);
  n.placedSprites = static_cast<std::uint32_t>(out.sprites_.size() - sprites);
  addParticleCommands(out, n.parts);
  n.sprites = static_cast<std::uint32_t>(out.sprites_.size() - sprites);
  n.texts = static_cast<std::uint32_t>(out.texts_.size() - texts);
}

// Only the world moved: the placed commands take it, nothing else changes.
void DrawListCollector::moveCommands(const Node& n) {
  for (std::uint32_t k = 0; k < n.placedSprites; ++k) list_.sprites_[n.firstSprite + k].transform = n.world;
  for (std::uint32_t k = 0; k < n.texts; ++k) list_.texts_[n.firstText + k].transform = n.world;
}

void DrawListCollector::rewriteCommands(std::uint32_t i) {
  Node& n = nodes_[i];
  scratch_.clearCommands();
  Node fresh = n;
  addCommands(fresh, scratch_);
  // The usual case: the same commands with other values, written over the old ones.
  bool sameShape = fresh.sprites == n.sprites && fresh.texts == n.texts && fresh.placedSprites == n.placedSprites;
  for (std::size_t k = 0; sameShape && k < scratch_.commands_.size(); ++k)
    sameShape = scratch_.commands_[k].kind == list_.commands_[n.firstCommand + k].kind;
  for (std::size_t k = 0; sameShape && k < n.texts; ++k)
    sameShape = scratch_.texts_[k].textLength == list_.texts_[n.firstText + k].textLength;
  if (!sameShape) {
    splice(i, i + 1, false);
    nodes_[i].placedSprites = fresh.placedSprites;
    return;
  }
  std::copy(scratch_.sprites_.begin(), scratch_.sprites_.end(), list_.sprites_.begin() + n.firstSprite);
  for (std::size_t k = 0; k < n.texts; ++k) {
    TextCmd& old = list_.texts_[n.firstText + k];
    TextCmd t = scratch_.texts_[k];
    std::copy_n(scratch_.chars_.begin() + t.textOffset, t.textLength, list_.chars_.begin() + old.textOffset);
    t.textOffset = old.textOffset;
    old = t;
  }
}

void DrawListCollector::splice(std::uint32_t first, std::uint32_t last, bool withNodes) {
  const auto end = static_cast<std::uint32_t>(nodes_.size());
  const std::uint32_t c0 = nodes_[first].firstCommand, s0 = nodes_[first].firstSprite, t0 = nodes_[first].firstText;
  const auto c1 = last < end ? nodes_[last].firstCommand : static_cast<std::uint32_t>(list_.commands_.size());
  const auto s1 = last < end ? nodes_[last].firstSprite : static_cast<std::uint32_t>(list_.sprites_.size());
  const auto t1 = last < end ? nodes_[last].firstText : static_cast<std::uint32_t>(list_.texts_.size());
  const auto charsAt = [this](std::uint32_t t) {
    return t < list_.texts_.size() ? list_.texts_[t].textOffset : static_cast<std::uint32_t>(list_.chars_.size());
  };
  const std::uint32_t h0 = charsAt(t0), h1 = charsAt(t1);

  // The new commands, their indices made absolute.
  for (DrawCmd& c : scratch_.commands_) c.index += c.kind == DrawKind::Sprite ? s0 : t0;
  for (TextCmd& t : scratch_.texts_) t.textOffset += h0;
  const auto dc = static_cast<std::int64_t>(scratch_.commands_.size()) - (c1 - c0);
  const auto ds = static_cast<std::int64_t>(scratch_.sprites_.size()) - (s1 - s0);
  const auto dt = static_cast<std::int64_t>(scratch_.texts_.size()) - (t1 - t0);
  const auto dh = static_cast<std::int64_t>(scratch_.chars_.size()) - (h1 - h0);
  replaceRange(list_.commands_, c0, c1, scratch_.commands_.data(), scratch_.commands_.size());
  replaceRange(list_.sprites_, s0, s1, scratch_.sprites_.data(), scratch_.sprites_.size());
  replaceRange(list_.texts_, t0, t1, scratch_.texts_.data(), scratch_.texts_.size());
  list_.chars_.replace(h0, h1 - h0, scratch_.chars_);
  if (ds || dt)
    for (std::size_t k = c0 + scratch_.commands_.size(); k < list_.commands_.size(); ++k) {
      DrawCmd& c = list_.commands_[k];
      c.index = static_cast<std::uint32_t>(c.index + (c.kind == DrawKind::Sprite ? ds : dt));
    }
  if (dh)
    for (std::size_t k = t0 + scratch_.texts_.size(); k < list_.texts_.size(); ++k)
      list_.texts_[k].textOffset = static_cast<std::uint32_t>(list_.texts_[k].textOffset + dh);

  // The nodes: replaced, or the one node's counts.
  std::int64_t dn = 0;
  std::uint32_t after = last;
  if (withNodes) {
    const std::uint32_t parent = nodes_[first].parent;
    std::vector<Node>& r = scratchNodes_;
    for (std::size_t k = 0; k < r.size(); ++k) {
      Node& n = r[k];
      if (k > 0) n.parent += first;
      n.end += first;
      n.firstCommand += c0;
      n.firstSprite += s0;
      n.firstText += t0;
    }
    dn = static_cast<std::int64_t>(r.size()) - (last - first);
    replaceRange(nodes_, first, last, r.data(), r.size());
    after = first + static_cast<std::uint32_t>(r.size());
    for (std::uint32_t p = parent; p != kNoParent; p = nodes_[p].parent) nodes_[p].end = static_cast<std::uint32_t>(nodes_[p].end + dn);
    if (dn)
      for (auto& [object, start] : segments_)
        if (start >= last) start = static_cast<std::uint32_t>(start + dn);
  } else {
    nodes_[first].sprites = static_cast<std::uint32_t>(scratch_.sprites_.size());
    nodes_[first].texts = static_cast<std::uint32_t>(scratch_.texts_.size());
  }
  if (dc || ds || dt || dn)
    for (std::size_t k = after; k < nodes_.size(); ++k) {
      Node& n = nodes_[k];
      n.firstCommand = static_cast<std::uint32_t>(n.firstCommand + dc);
      n.firstSprite = static_cast<std::uint32_t>(n.firstSprite + ds);
      n.firstText = static_cast<std::uint32_t>(n.firstText + dt);
      if (dn) {
        n.end = static_cast<std::uint32_t>(n.end + dn);
        if (n.parent != kNoParent && n.parent >= last) n.parent = static_cast<std::uint32_t>(n.parent + dn);
      }
    }
}

std::uint32_t DrawListCollector::segmentOf(const SceneObject& o) const {
  for (const auto& [object, start] : segments_)
    if (object == &o) return start;
  return kNoParent;
}

void DrawListCollector::trimToOwnCommands() {
  if (list_.commands_.size() < own_.commands || list_.sprites_.size() < own_.sprites ||
      list_.texts_.size() < own_.texts || list_.chars_.size() < own_.chars) {
    collected_ = false;  // someone emptied it: start afresh
    return;
  }
  list_.commands_.resize(own_.commands);
  list_.sprites_.resize(own_.sprites);
  list_.texts_.resize(own_.texts);
  list_.chars_.resize(own_.chars);
}

void DrawListCollector::noteOwnCommands() {
  own_ = {list_.commands_.size(), list_.sprites_.size(), list_.texts_.size(), list_.chars_.size()};
}

}  // namespace engine

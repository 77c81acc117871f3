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
  n.handle = o.handle();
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
  if (!(f & ~SceneObject::kDrawTransform)) {
    if (f || moved) moveNode(i, f != 0);
    return;
  }
  if (f & SceneObject::kDrawPlace) {
    lost_ = true;  // its parent's children should have been looked at instead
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
  if (f & SceneObject::kDrawStructure) {
    followChildren(i, moved);
    return;
  }
  if (moved && !(f & SceneObject::kDrawBelow)) {
    moveSubtree(i);  // nothing below is marked: the cached nodes are all it needs
    return;
  }
  if (moved || (f & SceneObject::kDrawBelow))
    for (std::uint32_t j = i + 1; j < nodes_[i].end; j = nodes_[j].end) {  // ends move as subtrees change
      // Most marked objects only moved: take them here rather than through another call.
      const std::uint8_t cf = nodes_[j].object->drawChanges();
      if (!(cf & ~SceneObject::kDrawTransform)) {
        if (cf || moved) moveNode(j, cf != 0);
      } else {
        followNode(j, moved);
      }
    }
}

// An object that moved itself (`ownMove`) or with its parent, nothing below it marked.
inline void DrawListCollector::moveNode(std::uint32_t i, bool ownMove) {
  Node& n = nodes_[i];
  if (ownMove) {
    n.local = localAffine(*n.object);
    n.object->clearDrawChanges();
  }
  const Affine2 world = nodes_[n.parent].world * n.local;
  n.world = world;
  placeCommands(n, world);
  moveSubtree(i);
}

inline void DrawListCollector::moveSubtree(std::uint32_t i) {
  Node* nodes = nodes_.data();
  for (std::uint32_t j = i + 1, end = nodes[i].end; j < end; ++j) {
    Node& n = nodes[j];
    // Computed into a local first: the stores to the commands could otherwise alias it.
    const Affine2 world = nodes[n.parent].world * n.local;
    n.world = world;
    placeCommands(n, world);
  }
}

void DrawListCollector::followChildren(std::uint32_t i, bool moved) {
  // Each splice moves every node and command after it. Where little comes after
  // this object's nodes, the children that came and went are spliced one by one and
  // the others followed in place; otherwise all of them are spliced at once.
  if (nodes_.size() - nodes_[i].end <= nodes_[i].end - i) followChildrenInPlace(i, moved);
  else followChildrenAtOnce(i, moved);
}

void DrawListCollector::followChildrenInPlace(std::uint32_t i, bool moved) {
  SceneObject& o = *nodes_[i].object;
  std::uint32_t j = i + 1;  // the next node of the children drawn last frame
  for (std::size_t k = 0, count = o.childCount(); k < count; ++k) {
    SceneObject* child = o.child(k);
    if (!child || !child->activeInHierarchy()) continue;
    // The nodes of children that left go as they turn up.
    dropNodes(j, pastLeftNodes(i, j, *child), i);
    if (const Match m = matchAt(i, j, *child); m != Match::None) {
      if (m == Match::InPlace) {
        followNode(j, moved);  // still in its place: only what changed in it
        j = nodes_[j].end;
        continue;
      }
      dropNodes(j, nodes_[j].end, i);  // its components changed: collected anew below
    }
    // New here, moved here from later on, or with other components: collected anew.
    const UiParts parts = classifyParts(*child);
    if (parts.canvas && !parts.canvas->enabled()) continue;  // a hidden canvas hides its tree
    scratch_.clearCommands();
    scratchNodes_.clear();
    appendChild(i, *child, parts);
    const auto added = static_cast<std::uint32_t>(scratchNodes_.size());
    splice(j, j, i);
    j += added;
  }
  dropNodes(j, nodes_[i].end, i);  // the children no longer drawn
}

void DrawListCollector::dropNodes(std::uint32_t first, std::uint32_t last, std::uint32_t parent) {
  if (first == last) return;
  scratch_.clearCommands();
  scratchNodes_.clear();
  splice(first, last, parent);
}

std::uint32_t DrawListCollector::pastLeftNodes(std::uint32_t i, std::uint32_t j, const SceneObject& child) const {
  const Handle handle = child.handle();
  while (j < nodes_[i].end && nodes_[j].handle != handle && leftItsPlace(nodes_[j], *nodes_[i].object)) j = nodes_[j].end;
  return j;
}

DrawListCollector::Match DrawListCollector::matchAt(std::uint32_t i, std::uint32_t j, const SceneObject& child) const {
  if (j >= nodes_[i].end || nodes_[j].handle != child.handle()) return Match::None;
  return child.drawChanges() & SceneObject::kDrawPlace ? Match::Replaced : Match::InPlace;
}

void DrawListCollector::appendChild(std::uint32_t i, SceneObject& child, const UiParts& parts) {
  const Affine2 local = localAffine(child);
  appendTree(child, local, nodes_[i].world * local, parts, kNoParent, scratch_, scratchNodes_);
}

void DrawListCollector::followChildrenAtOnce(std::uint32_t i, bool moved) {
  SceneObject& o = *nodes_[i].object;
  // The children's new order against the nodes of last frame's: a kept node where
  // a child is still in its place, the object where it is new.
  plan_.clear();
  bool reshaped = false;
  std::uint32_t j = i + 1;  // the next node of the children drawn last frame
  for (std::size_t k = 0, count = o.childCount(); k < count; ++k) {
    SceneObject* child = o.child(k);
    if (!child || !child->activeInHierarchy()) continue;
    // The nodes of children that left are left out.
    if (const std::uint32_t past = pastLeftNodes(i, j, *child); past != j) {
      reshaped = true;
      j = past;
    }
    if (const Match m = matchAt(i, j, *child); m != Match::None) {
      if (m == Match::InPlace) {
        plan_.push_back({child, j});
        j = nodes_[j].end;
        continue;
      }
      j = nodes_[j].end;  // its components changed
    }
    // New here, moved here from later on, or with other components: collected anew.
    reshaped = true;
    const UiParts parts = classifyParts(*child);
    if (parts.canvas && !parts.canvas->enabled()) continue;  // a hidden canvas hides its tree
    plan_.push_back({child, kNoParent});
  }
  reshaped = reshaped || j < nodes_[i].end;
  if (!reshaped) {
    // The same children as last frame: followed where they are.
    for (std::uint32_t c = i + 1; c < nodes_[i].end; c = nodes_[c].end) followNode(c, moved);
    return;
  }
  // The children put together in their new order and spliced in at once, so that
  // whatever comes after them moves once, however many children came and went, and
  // whatever changed in them (a first frame's fade-in, say) moves nothing more.
  // Children that at most moved keep their nodes and commands, and move once in place.
  scratch_.clearCommands();
  scratchNodes_.clear();
  const auto keptAsIs = [](const Placement& p) {
    return p.node != kNoParent && !(p.child->drawChanges() & ~SceneObject::kDrawTransform);
  };
  for (std::size_t k = 0; k < plan_.size();) {
    if (!keptAsIs(plan_[k])) {
      SceneObject& child = *plan_[k].child;
      appendChild(i, child, classifyParts(child));
      plan_[k++].node = kNoParent;
      continue;
    }
    // A run of kept children whose nodes follow one another is copied at once.
    const std::uint32_t from = plan_[k].node;
    std::uint32_t to = nodes_[from].end;
    std::size_t last = k + 1;
    while (last < plan_.size() && keptAsIs(plan_[last]) && plan_[last].node == to) to = nodes_[plan_[last++].node].end;
    const auto base = static_cast<std::uint32_t>(scratchNodes_.size());
    for (; k < last; ++k) plan_[k].node = base + (plan_[k].node - from);  // where each lands
    copyNodes(from, to);
  }
  splice(i + 1, nodes_[i].end, i);
  for (const Placement& p : plan_) {
    const bool ownMove = p.child->drawChanges() != 0;
    if (p.node != kNoParent && (moved || ownMove)) moveNode(i + 1 + p.node, ownMove);
  }
}

bool DrawListCollector::leftItsPlace(const Node& n, const SceneObject& parent) {
  // The handle, not the pointer: a destroyed object's memory may hold a new one.
  const auto* object = static_cast<const SceneObject*>(HandleRegistry::instance().find(n.handle));
  return !object || object->parent() != &parent || !object->activeInHierarchy() ||
         (object->drawChanges() & SceneObject::kDrawPlace);
}

void DrawListCollector::copyNodes(std::uint32_t first, std::uint32_t last) {
  const Position from = positionOf(first), to = positionOf(last);
  const Position at{static_cast<std::uint32_t>(scratch_.commands_.size()), static_cast<std::uint32_t>(scratch_.sprites_.size()),
                    static_cast<std::uint32_t>(scratch_.texts_.size())};
  const auto base = static_cast<std::uint32_t>(scratchNodes_.size());
  scratchNodes_.resize(base + (last - first));
  Node* out = scratchNodes_.data() + base;
  for (std::uint32_t k = first; k < last; ++k) {
    Node n = nodes_[k];
    n.parent = n.parent < first ? kNoParent : n.parent - first + base;  // the top ones hang from the splice's parent
    n.end = n.end - first + base;
    n.firstCommand = n.firstCommand - from.command + at.command;
    n.firstSprite = n.firstSprite - from.sprite + at.sprite;
    n.firstText = n.firstText - from.text + at.text;
    *out++ = n;
  }
  scratch_.commands_.resize(at.command + (to.command - from.command));
  DrawCmd* cmd = scratch_.commands_.data() + at.command;
  for (std::uint32_t k = from.command; k < to.command; ++k) {
    DrawCmd c = list_.commands_[k];
    c.index = c.kind == DrawKind::Sprite ? c.index - from.sprite + at.sprite : c.index - from.text + at.text;
    *cmd++ = c;
  }
  scratch_.sprites_.insert(scratch_.sprites_.end(), list_.sprites_.begin() + from.sprite, list_.sprites_.begin() + to.sprite);
  const std::uint32_t chars0 = charsAt(from.text), chars1 = charsAt(to.text);
  const auto charsAt0 = static_cast<std::uint32_t>(scratch_.chars_.size());
  for (std::uint32_t k = from.text; k < to.text; ++k) {
    TextCmd t = list_.texts_[k];
    t.textOffset = t.textOffset - chars0 + charsAt0;
    scratch_.texts_.push_back(t);
  }
  scratch_.chars_.append(list_.chars_, chars0, chars1 - chars0);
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
inline void DrawListCollector::moveCommands(const Node& n) { placeCommands(n, n.world); }

inline void DrawListCollector::placeCommands(const Node& n, Affine2 world) {
  if (n.placedSprites == 1 && n.texts == 0) {  // most objects draw one image
    list_.sprites_[n.firstSprite].transform = world;
    return;
  }
  SpriteCmd* sprites = list_.sprites_.data() + n.firstSprite;
  for (std::uint32_t k = 0; k < n.placedSprites; ++k) sprites[k].transform = world;
  TextCmd* texts = list_.texts_.data() + n.firstText;
  for (std::uint32_t k = 0; k < n.texts; ++k) texts[k].transform = world;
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
    spliceOwnCommands(i);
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

DrawListCollector::Position DrawListCollector::positionOf(std::uint32_t k) const {
  if (k < nodes_.size()) return {nodes_[k].firstCommand, nodes_[k].firstSprite, nodes_[k].firstText};
  return {static_cast<std::uint32_t>(list_.commands_.size()), static_cast<std::uint32_t>(list_.sprites_.size()),
          static_cast<std::uint32_t>(list_.texts_.size())};
}

std::uint32_t DrawListCollector::charsAt(std::uint32_t text) const {
  return text < list_.texts_.size() ? list_.texts_[text].textOffset : static_cast<std::uint32_t>(list_.chars_.size());
}

DrawListCollector::Shift DrawListCollector::spliceCommands(std::uint32_t first, std::uint32_t last) {
  const Position p0 = positionOf(first), p1 = positionOf(last);
  const std::uint32_t h0 = charsAt(p0.text), h1 = charsAt(p1.text);

  // The new commands, their indices made absolute.
  for (DrawCmd& c : scratch_.commands_) c.index += c.kind == DrawKind::Sprite ? p0.sprite : p0.text;
  for (TextCmd& t : scratch_.texts_) t.textOffset += h0;
  const Shift d{static_cast<std::int64_t>(scratch_.commands_.size()) - (p1.command - p0.command),
                static_cast<std::int64_t>(scratch_.sprites_.size()) - (p1.sprite - p0.sprite),
                static_cast<std::int64_t>(scratch_.texts_.size()) - (p1.text - p0.text)};
  const auto dh = static_cast<std::int64_t>(scratch_.chars_.size()) - (h1 - h0);
  replaceRange(list_.commands_, p0.command, p1.command, scratch_.commands_.data(), scratch_.commands_.size());
  replaceRange(list_.sprites_, p0.sprite, p1.sprite, scratch_.sprites_.data(), scratch_.sprites_.size());
  replaceRange(list_.texts_, p0.text, p1.text, scratch_.texts_.data(), scratch_.texts_.size());
  list_.chars_.replace(h0, h1 - h0, scratch_.chars_);
  if (d.sprites || d.texts)
    for (std::size_t k = p0.command + scratch_.commands_.size(); k < list_.commands_.size(); ++k) {
      DrawCmd& c = list_.commands_[k];
      c.index = static_cast<std::uint32_t>(c.index + (c.kind == DrawKind::Sprite ? d.sprites : d.texts));
    }
  if (dh)
    for (std::size_t k = p0.text + scratch_.texts_.size(); k < list_.texts_.size(); ++k)
      list_.texts_[k].textOffset = static_cast<std::uint32_t>(list_.texts_[k].textOffset + dh);
  return d;
}

void DrawListCollector::spliceOwnCommands(std::uint32_t i) {
  const Shift d = spliceCommands(i, i + 1);
  nodes_[i].sprites = static_cast<std::uint32_t>(scratch_.sprites_.size());
  nodes_[i].texts = static_cast<std::uint32_t>(scratch_.texts_.size());
  shiftNodes(i + 1, d, 0, 0);
}

void DrawListCollector::splice(std::uint32_t first, std::uint32_t last, std::uint32_t parent) {
  const Position p0 = positionOf(first);
  const Shift d = spliceCommands(first, last);
  std::vector<Node>& r = scratchNodes_;
  for (Node& n : r) {
    n.parent = n.parent == kNoParent ? parent : n.parent + first;
    n.end += first;
    n.firstCommand += p0.command;
    n.firstSprite += p0.sprite;
    n.firstText += p0.text;
  }
  const std::int64_t dn = static_cast<std::int64_t>(r.size()) - (last - first);
  replaceRange(nodes_, first, last, r.data(), r.size());
  for (std::uint32_t p = parent; p != kNoParent; p = nodes_[p].parent) nodes_[p].end = static_cast<std::uint32_t>(nodes_[p].end + dn);
  if (dn)
    for (auto& [object, start] : segments_)
      if (start >= last) start = static_cast<std::uint32_t>(start + dn);
  shiftNodes(first + static_cast<std::uint32_t>(r.size()), d, dn, last);
}

void DrawListCollector::shiftNodes(std::uint32_t from, const Shift& d, std::int64_t dn, std::uint32_t last) {
  if (!d.commands && !d.sprites && !d.texts && !dn) return;
  for (std::size_t k = from; k < nodes_.size(); ++k) {
    Node& n = nodes_[k];
    n.firstCommand = static_cast<std::uint32_t>(n.firstCommand + d.commands);
    n.firstSprite = static_cast<std::uint32_t>(n.firstSprite + d.sprites);
    n.firstText = static_cast<std::uint32_t>(n.firstText + d.texts);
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

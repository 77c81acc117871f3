#pragma once
// Keeps a frame's draw list up to date from one frame to the next, redoing only what
// changed since the last frame: the list always equals a fresh collectDrawList(rt).
//
// Scene objects and drawn components mark their changes (SceneObject::DrawChange)
// and the marks climb to the ancestors. The collector keeps, for every object of
// every canvas tree, a node in painter's order: the object's drawn components, its
// local and world transforms, and where its commands sit in the list. A frame walks
// down marked paths only: a moved object recomputes its world and its subtree's, and
// rewrites their commands in place; a changed image or text rewrites its own; an
// object whose children changed (added, destroyed, activated, reordered, a component
// enabled) keeps the nodes of those still in place, and the new ones are collected
// and spliced in. What it cannot follow in place collects everything again: a change
// outside the canvases (sprite renderers, particles outside a canvas, the scene
// roots' children), a canvas moved, enabled or re-sorted, another scene.
//
// One collector follows a runtime's marks (it clears them); a second one would miss
// the changes the first consumed. Anything appended to list() after collect() (an
// overlay) is dropped at the start of the next collect().
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/draw_list.h"
#include "engine/ui/object_draw_commands.h"
#include "engine/ui/paint_order.h"

namespace engine {

class DrawListCollector {
 public:
  // Brings list() up to date with the runtime's scenes and returns it.
  DrawList& collect(Runtime& rt);
  DrawList& list() { return list_; }

  // How often a collect() had to collect everything (the first one included).
  std::uint64_t fullCollections() const { return fullCollections_; }

 private:
  static constexpr std::uint32_t kNoParent = UINT32_MAX;
  struct Node {
    SceneObject* object;
    Handle handle;  // tells a destroyed object from a new one at the same address
    DrawnParts parts;
    std::uint32_t parent;  // node index; kNoParent for a canvas
    std::uint32_t end;     // one past the subtree's last node
    std::uint32_t firstCommand, firstSprite, firstText;
    std::uint32_t sprites, texts;  // how many of each this object draws
    std::uint32_t placedSprites;   // of the sprites, those placed by `world` (the rest are particles)
    Affine2 local, world;
  };
  // Where the list's own commands end (an overlay may append after them).
  struct Extent {
    std::size_t commands = 0, sprites = 0, texts = 0, chars = 0;
  };

  void collectEverything(Runtime& rt);
  // Appends the nodes and commands of `o`'s subtree (o included).
  void appendTree(SceneObject& o, const Affine2& local, const Affine2& world, const UiParts& parts, std::uint32_t parent,
                  DrawList& out, std::vector<Node>& nodes);
  // Walks the objects outside canvases along marked paths; false when only a whole
  // collection can follow what changed.
  bool followOutside(SceneObject& o);
  void followNode(std::uint32_t i, bool moved);
  // Node i's children changed (added, destroyed, activated, their components): the
  // nodes of children still in place are kept, new children collected, the nodes of
  // the ones gone dropped. Two ways, the cheaper for where i's nodes sit:
  void followChildren(std::uint32_t i, bool moved);
  // One splice per child that came or went; the others followed in place.
  void followChildrenInPlace(std::uint32_t i, bool moved);
  // Drops nodes [first, last), children of `parent`, and their commands.
  void dropNodes(std::uint32_t first, std::uint32_t last, std::uint32_t parent);
  // Children the same as last frame are followed in place; otherwise the nodes of
  // children that at most moved are copied, the others collected anew, and all
  // spliced in at once.
  void followChildrenAtOnce(std::uint32_t i, bool moved);
  // Whether node n's object has left its place below `parent` (destroyed, moved
  // away, deactivated, its components changed).
  static bool leftItsPlace(const Node& n, const SceneObject& parent);
  // From node j on, past the nodes (children of node i) whose objects left their
  // place: where `child`'s node may be.
  std::uint32_t pastLeftNodes(std::uint32_t i, std::uint32_t j, const SceneObject& child) const;
  // Whether node j is `child`'s, still in its place or to be collected anew.
  enum class Match { None, InPlace, Replaced };
  Match matchAt(std::uint32_t i, std::uint32_t j, const SceneObject& child) const;
  // Appends `child`'s subtree, below node i, to the scratch nodes and list.
  void appendChild(std::uint32_t i, SceneObject& child, const UiParts& parts);
  // Appends nodes [first, last) (whole subtrees) and their commands to the scratch
  // nodes and list.
  void copyNodes(std::uint32_t first, std::uint32_t last);
  void rewriteCommands(std::uint32_t i);
  void moveCommands(const Node& n);
  // Gives n's placed commands the transform `world` (a copy: the commands may alias n).
  void placeCommands(const Node& n, Affine2 world);
  void moveNode(std::uint32_t i, bool ownMove);
  // Moves the nodes below i along with it (none of their objects is marked).
  void moveSubtree(std::uint32_t i);
  // Appends n's commands to `out` and notes how many of each it drew.
  static void addCommands(Node& n, DrawList& out);

  // Where node k's commands start (the list's end past the last node).
  struct Position {
    std::uint32_t command, sprite, text;
  };
  // How many commands of each kind a splice added (negative: removed).
  struct Shift {
    std::int64_t commands, sprites, texts;
  };
  Position positionOf(std::uint32_t k) const;
  // Where text command `text`'s characters start (the characters' end past the last).
  std::uint32_t charsAt(std::uint32_t text) const;
  // Replaces the commands of nodes [first, last) with scratch_'s.
  Shift spliceCommands(std::uint32_t first, std::uint32_t last);
  // Replaces node i's own commands with scratch_'s.
  void spliceOwnCommands(std::uint32_t i);
  // Replaces nodes [first, last), below `parent`, with scratchNodes_ and their
  // commands with scratch_'s. The scratch nodes' parents count from the first
  // scratch node; kNoParent stands for `parent`.
  void splice(std::uint32_t first, std::uint32_t last, std::uint32_t parent);
  // Moves the nodes from `from` on by a splice's shift (and dn nodes, where the
  // splice ended at node `last`).
  void shiftNodes(std::uint32_t from, const Shift& d, std::int64_t dn, std::uint32_t last);
  std::uint32_t segmentOf(const SceneObject& o) const;
  void trimToOwnCommands();
  void noteOwnCommands();

  DrawList list_;
  DrawList scratch_;
  std::vector<Node> nodes_, scratchNodes_;
  // A child's place in its parent's new order (followChildren): its kept node, or
  // the object to collect.
  struct Placement {
    SceneObject* child;
    std::uint32_t node;  // kNoParent: collect `child`
  };
  std::vector<Placement> plan_;
  std::vector<std::pair<SceneObject*, std::uint32_t>> segments_;  // each canvas and its first node
  PaintOrder order_;
  Scene* activeScene_ = nullptr;
  Extent own_;
  bool collected_ = false;
  bool lost_ = false;  // a change turned up that only a whole collection follows
  std::uint64_t fullCollections_ = 0;
};

}  // namespace engine

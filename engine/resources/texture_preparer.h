#pragma once
// Gets the images of a scene being loaded ready to draw before its first frame:
// decoded, and made into what the window's drawer keeps of them, on worker
// threads where the platform has them. The runtime stays on one thread: it asks
// from the main thread, and the finished work is handed over there.
#include <chrono>
#include <vector>

namespace engine {

class Sprite;

// A sprite to get ready, and the largest a texel of it is drawn, in canvas units
// (1 for a sprite drawn at its native size), so that a drawer that keeps copies
// at the size drawn makes them fine enough.
struct SpriteUse {
  const Sprite* sprite = nullptr;
  float texelSize = 1;
  bool operator==(const SpriteUse&) const = default;
};

class TexturePreparer {
 public:
  virtual ~TexturePreparer() = default;
  // Starts on `sprites` (those the drawer already holds fine enough count as ready).
  virtual void request(const std::vector<SpriteUse>& sprites) = 0;
  // Main thread, once a frame while loading: hands finished work to the drawer
  // until `until`; true once everything requested is ready.
  virtual bool collect(std::chrono::steady_clock::time_point until) = 0;
  // The share of the requested sprites that is ready, 0 to 1.
  virtual float progress() const = 0;
  // After a scene change: the drawer lets go of the sprites not in `inUse`
  // (they are decoded again if they are drawn later).
  virtual void keepOnly(const std::vector<const Sprite*>& inUse) = 0;
};

}  // namespace engine

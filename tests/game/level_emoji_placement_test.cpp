// Where the shipped levels' emoji reactions float: never over the model's face, in the
// dress view or zoomed in on her face for make-up, for happy and sad bursts alike.
#include <set>

#include "game/flow/emoji.h"
#include "game/flow/emoji_handler.h"
#include "shipped_level_fixture.h"

namespace shipped_level {
namespace {

using game::DressUp;
using game::EmojiType;

struct Rect {
  float x0, y0, x1, y1;
  bool overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Her head from the crown of the skull to the chin, ears included, in canvas
// coordinates (the character frame is 600 x 1200, y down).
Rect faceOf(const DressUp& d) {
  const engine::SceneObject& figure = *d.character.get();
  const auto at = [&](float x, float y) { return figure.transformPoint({x - 300, 600 - y, 0}); };
  const engine::Vec3 a = at(206, 60), b = at(394, 266);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

class EmojiPlacementTest : public ShippedLevelTest {};

TEST_F(EmojiPlacementTest, EmojisStayOffHerFace) {
  struct Case {
    const char* scene;
    bool makeUpView;
  };
  for (const Case c : {Case{kFree, false}, Case{kFree, true}, Case{kMulti, false}, Case{kMulti, true}}) {
    for (const EmojiType mood : {EmojiType::Happy, EmojiType::Sad}) {
      SCOPED_TRACE(std::string(c.scene) + (c.makeUpView ? ", make-up view" : ", dress view") +
                   (mood == EmojiType::Happy ? ", happy" : ", sad"));
      DressUp& d = load(c.scene);
      seconds(3);
      if (c.makeUpView) d.AccessoriesBtnClicked();
      seconds(1);
      const Rect face = faceOf(d);
      game::EmojieHandler* h = game::EmojieHandler::instance();
      ASSERT_NE(h, nullptr);
      engine::SceneObject& layer = *h->canvas.get();
      const engine::SceneObject* templ = h->emojiPlayer.get();
      h->ShowEmojies(mood, 40);
      std::set<std::pair<float, float>> spots;  // each emoji stays where it was spawned
      for (int frame = 0; frame < 8 * kFramesPerSecond; ++frame) {
        rt().advanceFixed();
        for (std::size_t i = 0; i < layer.childCount(); ++i) {
          const engine::SceneObject* e = layer.child(i);
          if (e == templ || !e->activeSelf()) continue;
          const engine::Vec3 p = e->position();
          if (!spots.insert({p.x, p.y}).second) continue;
          const float half = e->size().x / 2;  // at full size, local scale 1
          const Rect box{p.x - half, p.y - half, p.x + half, p.y + half};
          EXPECT_FALSE(box.overlaps(face)) << "an emoji at " << p.x << ", " << p.y << " over the face "
                                           << face.x0 << ".." << face.x1 << ", " << face.y0 << ".." << face.y1;
        }
      }
      EXPECT_GE(spots.size(), 15u) << "too few emojis were seen to tell (some remove each other on touching)";
    }
  }
}

}  // namespace
}  // namespace shipped_level

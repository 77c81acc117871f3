// Wardrobe changes and removals, driven by the rows of wardrobe_table.cpp.
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/ui/ui_image.h"
#include "game/level/dress_up.h"
#include "game/level/level_hooks.h"
#include "game/level/scene_helpers.h"
#include "game/level/wardrobe_table.h"

namespace game {

using level_detail::setShown;

// Puts on item number `item`, counted from 1, by following the fields named in the table row: item
// 1 uses sprites[0]. A number outside the sprite list is logged and leaves the look, the
// highlights and the undo steps unchanged.
void DressUp::change(wardrobe::Change which, int item) {
  const wardrobe::ChangeRow& row = wardrobe::changeRow(which);
  const SpriteList& sprites = this->*row.sprites;
  const int index = item - 1;
  if (index < 0 || static_cast<std::size_t>(index) >= sprites.size()) {
    engine::log().error(std::string("DressUp.") + row.operation + ": no item " + std::to_string(item) + " (" +
                        std::to_string(sprites.size()) + " in the list)");
    return;
  }

  // Has to come before the first alteration, since undo keeps the look as it is at this moment.
  if (!changingAsOne_) noteWardrobeChange(*this);

  // 1. highlights: clear the category, then mark the chosen button
  const ImageList& highlights = this->*row.highlights;
  clearHighlights(highlights);
  // The highlight list may be shorter than the sprite list; such an item is still put on, just
  // without a marked button.
  if (static_cast<std::size_t>(index) < highlights.size()) level_detail::setHighlighted(highlights[index].get(), true);

  // 2. the layer and its sprite; garments and replacing layers hide the others
  engine::UiImage* layer = (this->*row.layer).get();
  if (row.showsLayer && layer) layer->object().setActive(true);
  if (row.garment) {
    // Garments exclude each other, so the default dress and each garment layer except this row's
    // own are hidden.
    setShown(DefaultDress.get(), false);
    for (wardrobe::ImageField other : wardrobe::garmentLayers())
      if (other != row.layer) setShown(level_detail::objectOf(this->*other), false);
  }
  if (row.replaces) setShown((this->*row.replaces).get(), false);
  if (layer) layer->setSprite(sprites[static_cast<std::size_t>(index)]);

  // Hiding comes first: done after the loop, it would also hide the piece just shown for this
  // item.
  if (row.removesBackPieces) RemoveExtraBackDress();
  for (const wardrobe::BackPiece& back : row.backPieces)
    if (back.item == item) setShown((this->*back.piece).get(), true);
  switch (row.extra) {
    case wardrobe::Extra::SkinHands: setHands(item); break;
    case wardrobe::Extra::CrownBack: setShown(Crownback.get(), item == 17); break;
    case wardrobe::Extra::None: break;
  }

  // 3.-6. sound, worn flag, emoji cheer, advert pacing
  if (row.worn) this->*row.worn = true;
  // Inside a batch the item stops here, and changeAsOne gives the sound, cheer and advert count
  // once for the whole batch.
  if (changingAsOne_) return;
  TaskPlay();
  cheerOnItemChange(*this);
  if (row.countsForAds) CallAdAfterThreeForSubGrids();
}

// Runs several changes as one: three items put on inside `dress` give one sound, one cheer and one
// advert count. Calls must not be nested, because the inner one clears the flag for the rest of
// the outer.
void DressUp::changeAsOne(const std::function<void()>& dress) {
  changingAsOne_ = true;
  dress();
  changingAsOne_ = false;
  TaskPlay();
  cheerOnItemChange(*this);
  CallAdAfterThreeForSubGrids();
}

// Takes a category off by its table row; a null field means that step is skipped. Unlike change(),
// it plays no sound and does not count towards adverts.
void DressUp::remove(wardrobe::Removal which) {
  const wardrobe::RemovalRow& row = wardrobe::removalRow(which);
  if (!changingAsOne_) noteWardrobeChange(*this);
  if (row.hides) setShown(level_detail::objectOf(this->*row.hides), false);
  if (row.shows) setShown((this->*row.shows).get(), true);
  if (row.alsoHides) setShown((this->*row.alsoHides).get(), false);
  if (row.clears) this->*row.clears = false;
  if (row.removesBackPieces) RemoveExtraBackDress();
  if (row.restores) {
    if (engine::UiImage* target = (this->*row.restores).get()) {
      // A row's single sprite takes precedence over its list, whose first element is the fallback.
      if (row.restoreSprite) {
        target->setSprite(this->*row.restoreSprite);
      } else if (row.restoreList) {
        const SpriteList& list = this->*row.restoreList;
        // front() on an empty list is undefined, so the layer keeps its sprite and the case is
        // logged.
        if (list.empty()) engine::log().error(std::string("DressUp.") + row.operation + ": the sprite list is empty");
        else target->setSprite(list.front());
      }
    }
  }
  if (row.resetsHands) setHands(1);
}

void DressUp::RemoveExtraBackDress() {
  for (wardrobe::ObjectField piece : wardrobe::allBackPieces()) setShown((this->*piece).get(), false);
}

// A missing resource is logged by Resources and leaves the hand without a sprite.
void DressUp::setHands(int tone) {
  // The tone number completes the resource name: tone 3 loads "hands/ch3" and "handleft/ch3".
  engine::Resources& resources = runtime().resources();
  if (engine::UiImage* right = RightHand.get()) right->setSprite(resources.sprite("hands/ch" + std::to_string(tone)));
  if (engine::UiImage* left = LeftHand.get()) left->setSprite(resources.sprite("handleft/ch" + std::to_string(tone)));
}

void DressUp::clearHighlights(const ImageList& highlights) {
  for (const ImageRef& h : highlights) level_detail::setHighlighted(h.get(), false);
}

}  // namespace game

/*
 * Shows promotion pictures in rotation and opens the promoted game's link on request. The link is
 * looked up once in awake and kept for later calls.
 */
#include "game/ads/cross_promotion.h"

#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "game/ads/settings_link.h"

namespace game {

DRESSUP_COMPONENT(CrossPromotionImages, "CrossPromotionImages")
DRESSUP_COMPONENT(CrossPromotionObj, "CrossPromotionObj")

void CrossPromotionImages::describe(engine::TypeBuilder<CrossPromotionImages>& t) {
  t.field("CPImages", &CrossPromotionImages::CPImages).op("ShowNextImage", &CrossPromotionImages::ShowNextImage);
}

// The text matches the operation name registered in describe, so rename both together.
void CrossPromotionImages::start() { invoke("ShowNextImage", kShowDelay); }

void CrossPromotionImages::ShowNextImage() {
  ++num;
  // The index runs through 0, 1 and 2: from 1 the next call shows picture 2, and from 2 it returns
  // to 0.
  if (num >= 3) num = 0;
  engine::SceneObject* picture =
      static_cast<std::size_t>(num) < CPImages.size() ? CPImages[static_cast<std::size_t>(num)].get() : nullptr;
  // Fewer than three pictures, or an empty entry, leads to a log entry; num has moved on, so the
  // next call tries the following picture.
  if (picture) picture->setActive(true);
  else engine::log().error("CrossPromotionImages on " + object().path() + ": CPImages has no picture " + std::to_string(num));
}

void CrossPromotionObj::describe(engine::TypeBuilder<CrossPromotionObj>& t) {
  t.field("promotedGame", &CrossPromotionObj::promotedGame)
      .field("url", &CrossPromotionObj::url)
      .op("CrossPromtionInvoke", &CrossPromotionObj::CrossPromtionInvoke);
}

void CrossPromotionObj::awake() {
  // Only the settings give the address, whatever the scene data held.
  url = promotedGameLink(runtime(), promotedGame, "CrossPromotionObj on " + object().path()).value_or("");
}

void CrossPromotionObj::CrossPromtionInvoke() {
  if (url.empty()) return;  // no link in the settings: already reported
  runtime().device().openUrl(url);
  engine::log().info("Goto The URL");
}

}  // namespace game

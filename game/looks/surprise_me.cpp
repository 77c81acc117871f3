/*
 * Puts together a random outfit and puts it on as one change. The wardrobe captured at start
 * serves as the bare look underneath. A tap draws a list of picks from the items open in this
 * level, records an undo step, then applies the bare look and calls the level's own operation for
 * each pick.
 */
#include "game/looks/surprise_me.h"

#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/level/dress_up.h"
#include "game/level/wardrobe_table.h"
#include "game/looks/wardrobe_undo.h"

namespace game {

DRESSUP_COMPONENT(SurpriseMe, "SurpriseMe")

namespace {

using wardrobe::Change;

// How often a category is worn in a surprise, in percent.
struct Chance {
  Change change;
  int percent;
};
// The order of the rows is part of the result: each row uses up random numbers, so moving or
// adding one changes what a given seed draws.
constexpr Chance kChances[] = {
    {Change::Hair, 100},   {Change::Shoes, 100},    {Change::SkinTone, 100}, {Change::Lips, 80},
    {Change::Eye, 70},     {Change::Blush, 60},     {Change::Necklace, 60},  {Change::Earing, 60},
    {Change::Braclet, 50}, {Change::Bags, 40},      {Change::Crown, 40},     {Change::Glasses, 25},
    {Change::Glove, 20},   {Change::Bouquet, 20},
};

// A category with no open item adds no pick and uses no random number for one.
bool draw(engine::Random& random, const DressUp& level, Change change, std::vector<std::pair<Change, int>>& picks) {
  const std::vector<int> items = unlockedItems(level, change);
  if (items.empty()) return false;
  picks.emplace_back(change, items[static_cast<std::size_t>(random.range(0, static_cast<int>(items.size())))]);
  return true;
}

}  // namespace

void SurpriseMe::describe(engine::TypeBuilder<SurpriseMe>& t) { t.op("Surprise", &SurpriseMe::Surprise); }

void SurpriseMe::start() {
  if (DressUp* level = DressUp::current()) bare_ = looks::captureLook(*level);
}

std::vector<int> unlockedItems(const DressUp& level, wardrobe::Change change) {
  const wardrobe::ChangeRow& row = wardrobe::changeRow(change);
  const DressUp::ImageList& glows = level.*row.highlights;
  // The shorter list sets the limit, so an index is valid in both.
  const std::size_t count = std::min(glows.size(), (level.*row.sprites).size());
  std::vector<int> items;
  for (std::size_t i = 0; i < count; ++i) {
    const engine::UiImage* glow = glows[i].get();
    const engine::SceneObject* tile = glow ? glow->object().parent() : nullptr;
    const engine::Button* button = tile ? tile->get<engine::Button>() : nullptr;
    if (!button || looks::itemLocked(glows[i])) continue;
    for (const engine::Binding& b : button->onClick)
      if (b.operation == row.operation) {
        // Item numbers start at 1, so highlight 0 gives item 1. The break keeps a button bound
        // twice to the operation from being listed twice.
        items.push_back(static_cast<int>(i) + 1);
        break;
      }
  }
  return items;
}

void SurpriseMe::Surprise() {
  DressUp* level = DressUp::current();
  if (!level || !dressingShown(*level) || bare_.layers.empty()) return;
  engine::Random& random = runtime().random();

  // Every draw is made before the wardrobe changes, in a fixed order.
  std::vector<std::pair<Change, int>> picks;
  // Three equal cases: a dress, a top with a skirt half of the time, or a frok.
  switch (random.range(0, 3)) {
    case 0: draw(random, *level, Change::Dress, picks); break;
    case 1:
      draw(random, *level, Change::Top, picks);
      if (random.range(0, 2) == 0) draw(random, *level, Change::Skirt, picks);
      break;
    default: draw(random, *level, Change::Frok, picks); break;
  }
  // The roll runs from 0 to 99, so 100 passes every time and 70 passes for 0 to 69.
  for (const Chance& c : kChances)
    if (random.range(0, 100) < c.percent) draw(random, *level, c.change, picks);

  if (WardrobeUndo* undo = WardrobeUndo::instance()) undo->recordBefore(*level);
  looks::Look bare = bare_;
  bare.background = level->BGcounter;  // the background stays as it is
  bare.backgroundSprite = level->Bg.get() ? level->Bg.get()->sprite() : nullptr;
  // The bare look goes on first; applied after the picks, it would replace them.
  level->changeAsOne([&] {
    looks::applyLook(*level, bare);
    for (const auto& [change, item] : picks) level->call(wardrobe::changeRow(change).operation, item);
  });
}

}  // namespace game

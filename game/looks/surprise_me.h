#pragma once
// SurpriseMe: a random look in one tap, drawn from the game's seeded random source
// (so a replay with the same seed draws the same look) and from the items a player
// could tap in this level: a locked item is never chosen. The new look replaces the
// whole wardrobe and counts as one change; undo takes it back in one step.
#include "engine/core/component.h"
#include "game/looks/look.h"

namespace game {

class SurpriseMe : public engine::Behaviour {
 public:
  static void describe(engine::TypeBuilder<SurpriseMe>& t);
  void start() override;
  void Surprise();

 private:
  looks::Look bare_;  // the wardrobe as the scene placed it
};

// The item numbers of `change` a player can put on in this level: the buttons bound
// to that operation whose lock (if any) is open.
std::vector<int> unlockedItems(const DressUp& level, wardrobe::Change change);

}  // namespace game

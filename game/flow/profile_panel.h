#pragma once
// ProfilePanel: the player's profile on the mode-selection screen, refreshed each
// time it is shown: the chosen picture, the stored totals, the two averages (only
// once a free-mode level was won) and the style rank with its badge and number.
// PictureSelection: the stock-picture chooser; the choice is stored ("PicNo",
// "PicTrue") and shown by every screen that shows the player.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace engine {
class Sprite;
}

namespace game {

// The rank titles in rank order (rank n is element n - 1).
inline constexpr const char* kRankTitles[] = {"Immature", "Young", "Mature", "Adult", "Skilled", "Expert", "Master"};
// 1..7 for a rank title, 0 for any other text.
int rankNumber(const std::string& title);

class ProfilePanel : public engine::Behaviour {
 public:
  std::vector<const engine::Sprite*> Photos;
  engine::Ref<engine::UiImage> MyPic;
  engine::Ref<engine::Text> TotalEarnedCoins, TotalWins, TotalLevel, TotalMultiLevelPlayed, TotalMultiOutOf, Totalcoins,
      Totalcoins2, TotalCoinsMulti, TotalScore, TotalRating, Tagtxt, Levelcount;
  engine::Ref<engine::UiImage> TagImage;
  std::vector<const engine::Sprite*> TagsImages;
  std::string TagName, TagLevel;

  static void describe(engine::TypeBuilder<ProfilePanel>& t);
  void onEnable() override { refresh(); }
  void refresh();
};

class PictureSelection : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> Ticks;
  engine::Ref<engine::UiImage> MyPic;

  static void describe(engine::TypeBuilder<PictureSelection>& t);
  void onEnable() override;
  void SelectPic(int picno);

 private:
  const std::vector<const engine::Sprite*>* photos() const;  // the live mode-selection screen's
};

}  // namespace game

#pragma once
// MultiDescriptionPanel: the versus introduction inside a challenge level's
// description. When shown, the player's and the rival's panels and their two inner
// pieces bounce in one after another; the end of the rival's chain starts the
// level's rival search (once the level has asked for it through DescriptionBool)
// and brings in the "VS" badge. BarFillingToshow fills the two progress bars.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class UiImage;
}

namespace game {

class MultiDescriptionPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> MyPanel, OtherPanel, Vrs;
  engine::Ref<engine::UiImage> MyBar, OtherBar;
  float barvalur = 0;   // the player's share of the bar
  float OtherVlue = 0;  // the rival's share

  static constexpr float kMoveSeconds = 0.5f;
  static constexpr float kBarSeconds = 1.0f;

  static void describe(engine::TypeBuilder<MultiDescriptionPanel>& t);
  // The panel shown last; nullptr once it is gone.
  static MultiDescriptionPanel* instance();

  void onEnable() override;
  void BarFillingToshow();

 private:
  void showPlayerPhoto();
};

}  // namespace game

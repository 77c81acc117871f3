#pragma once
// Youtubebtn: a one-time reward of 1500 coins for visiting the developer's video
// channel. The button shows only while the remote flag "YouTubeBtn" is on and the
// reward has not been given ("YoutubeBtnClicked" is not 1); once given, it is hidden
// for good. `URL` is links.videoChannel of the settings. Keep `CoinSound` off the
// button's own object: the button hides itself before the sound plays.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class Youtubebtn : public engine::Behaviour {
 public:
  static constexpr int kRewardCoins = 1500;
  static constexpr const char* kRemoteFlag = "YouTubeBtn";

  std::string URL;  // read from the settings when the object is created
  engine::Ref<engine::AudioSource> CoinSound;

  static void describe(engine::TypeBuilder<Youtubebtn>& t);
  void awake() override;
  void onEnable() override;
  void GoToLink();
};

}  // namespace game

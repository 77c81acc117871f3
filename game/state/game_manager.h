#pragma once
// The in-memory game state: the few values that travel from one scene to the next
// during one run of the app. Created with these initial values on first access,
// never destroyed, never persisted.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game {

struct GameManager {
  bool SoundOn = true;                   // master sound switch
  bool FreeMode = true;                  // the current play belongs to free mode
  std::string ScenetoLoad = "MainMenu";  // what the next loading scene loads
  bool SubmitIsTrue = false;             // the current level's look was submitted
  bool PopOnHandler = false;             // enables the rate-us prompt on selection screens
  bool DescriptionBool = false;          // level -> multiplayer description panel handshake
  int BgCounter = 0;                     // background number last chosen in a level
  int RightCounter = 0;                  // event carousel position
  int LeftCounter = 0;
  int PhotoNo = 1;                       // chosen profile picture number
  bool PicSelected = false;              // a profile picture was picked in this run
  int EventNo = 0;                       // number of the event chosen last

  static GameManager& instance();

  // A field by its name as text, for scripts and debugging; nullopt for unknown names.
  std::optional<nlohmann::json> field(std::string_view name) const;
  nlohmann::json toJson() const;
};

}  // namespace game

#pragma once
// ScoringScene: an event's best-score label. At its start it reads the event's best
// score and play count from the stored keys named in its settings and shows the
// score, keeping the earlier value once two levels were played and the stored one
// has fallen below it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Text;
}

namespace game {

class ScoringScene : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> Score;
  int ScoreValue = 0, oldscore = 0, Levelcount = 0;
  std::string SceneName;    // stored key of the event's best score
  std::string LevelPlayed;  // stored key of its play count

  static void describe(engine::TypeBuilder<ScoringScene>& t);
  static ScoringScene* instance();

  void start() override;
  void onDestroy() override;
  void ScoreAdding();
};

}  // namespace game

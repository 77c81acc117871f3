/*
 * Shows an event's best score on a label and makes the component reachable through instance(),
 * which gives the one that started last on this thread, or null before a start and after that one
 * is destroyed.
 */
#include "game/flow/scoring_scene.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/ui/text.h"

namespace game {

DRESSUP_COMPONENT(ScoringScene, "ScoringScene")

namespace {
engine::Ref<ScoringScene>& registration() {
  thread_local engine::Ref<ScoringScene> label;
  return label;
}
}  // namespace

void ScoringScene::describe(engine::TypeBuilder<ScoringScene>& t) {
  t.field("Score", &ScoringScene::Score).field("ScoreValue", &ScoringScene::ScoreValue)
      .field("oldscore", &ScoringScene::oldscore).field("Levelcount", &ScoringScene::Levelcount)
      .field("SceneName", &ScoringScene::SceneName).field("LevelPlayed", &ScoringScene::LevelPlayed);
  t.op("ScoreAdding", &ScoringScene::ScoreAdding);
}

ScoringScene* ScoringScene::instance() { return registration().get(); }

void ScoringScene::start() {
  registration() = engine::Ref<ScoringScene>(this);
  engine::PreferenceStore& prefs = runtime().prefs();
  ScoreValue = prefs.getInt(SceneName);
  Levelcount = prefs.getInt(LevelPlayed);
  ScoreAdding();
}

void ScoringScene::onDestroy() {
  // Clears the slot only when it still holds this component, so one that started later stays
  // registered.
  if (registration().get() == this) registration() = engine::Ref<ScoringScene>();
}

void ScoringScene::ScoreAdding() {
  engine::Text* text = Score.get();
  // With Levelcount 3, oldscore 80 and ScoreValue 60 the label shows 80 and oldscore stays; with
  // Levelcount 1 it shows 60 and oldscore drops to 60.
  if (Levelcount >= 2 && ScoreValue < oldscore) {
    if (text) text->setText(std::to_string(oldscore));
    engine::log().info("value" + std::to_string(oldscore));
    return;
  }
  if (text) text->setText(std::to_string(ScoreValue));
  oldscore = ScoreValue;
}

}  // namespace game

#pragma once
// TextMirror: its object's Text shows what `source` shows, so a second place for
// one amount (the congratulation panel's "+ 72" beside the reward) follows every
// change of it, the doubling reward's included.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace game {

class TextMirror : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> source;

  static void describe(engine::TypeBuilder<TextMirror>& t) { t.field("source", &TextMirror::source); }
  void update() override;
};

}  // namespace game

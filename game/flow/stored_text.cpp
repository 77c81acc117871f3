/*
 * Writes a stored preference into the Text on the same object each time the component is enabled,
 * so a value that changes while it stays enabled appears only at the next enable.
 */
#include "game/flow/stored_text.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/ui/text.h"

namespace game {

DRESSUP_COMPONENT(StoredText, "StoredText")

void StoredText::describe(engine::TypeBuilder<StoredText>& t) {
  t.field("key", &StoredText::key).field("prefix", &StoredText::prefix).field("whenEmpty", &StoredText::whenEmpty);
}

void StoredText::onEnable() {
  engine::Text* text = object().get<engine::Text>();
  if (!text) {
    engine::log().error("StoredText on " + object().path() + ": no Text to show '" + key + "' in");
    return;
  }
  const std::string value = runtime().prefs().getString(key);
  // The prefix joins only a stored value: prefix "Hi " with "Ann" gives "Hi Ann", while whenEmpty
  // stands alone.
  text->setText(value.empty() ? whenEmpty : prefix + value);
}

}  // namespace game

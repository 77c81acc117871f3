#include "game/level/level_hooks.h"

#include "engine/core/scene_object.h"
#include "game/flow/emoji_handler.h"

namespace game {

// A wardrobe change cheers with a happy burst from the live emoji handler, if any
// (a handler whose object is switched off stays quiet).
void cheerOnItemChange(DressUp& /*level*/) {
  EmojieHandler* handler = EmojieHandler::instance();
  if (handler && handler->object().activeInHierarchy()) handler->HappyMood();
}

}  // namespace game

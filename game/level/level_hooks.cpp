#include "game/level/level_hooks.h"

#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "game/flow/emoji_handler.h"
#include "game/looks/wardrobe_undo.h"

namespace game {
namespace {
// The live emoji handler, if its object is switched on (a hidden one stays quiet).
EmojieHandler* liveHandler() {
  EmojieHandler* handler = EmojieHandler::instance();
  return handler && handler->object().activeInHierarchy() ? handler : nullptr;
}
}  // namespace

void cheerOnItemChange(DressUp& /*level*/) {
  if (EmojieHandler* handler = liveHandler()) handler->HappyMood();
}

void cheerOnWin(DressUp& /*level*/) {
  if (EmojieHandler* handler = liveHandler()) handler->HappyMood();
}

void sighOnLook(DressUp& /*level*/) {
  if (EmojieHandler* handler = liveHandler()) handler->SadMood();
}

void noteWardrobeChange(DressUp& level) {
  if (WardrobeUndo* undo = WardrobeUndo::instance()) undo->recordBefore(level);
}

void noteLookFinished(DressUp& /*level*/) {
  if (WardrobeUndo* undo = WardrobeUndo::instance()) undo->forgetSteps();
}

}  // namespace game

#include "game/capture/picture_requests.h"

#include "engine/log/log.h"

namespace game {

// The screenshot service replaces these bodies: capture into the private folder,
// the auto picture with its preview, and sharing the last auto picture.
void requestScreenShot(engine::Runtime& /*runtime*/) { engine::log().info("TakeScreenShot requested"); }
void requestAutoScreenShot(engine::Runtime& /*runtime*/) { engine::log().info("TakeAutoScreenShot requested"); }
void requestShareAutoImage(engine::Runtime& /*runtime*/) { engine::log().info("ShareAutoImage requested"); }

}  // namespace game

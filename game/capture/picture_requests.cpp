/*
 * Forwards three picture requests to the GeneralScript held in its static _instance. The instance
 * is looked up afresh on each call, so no pointer outlives a scene here.
 */
#include "game/capture/picture_requests.h"

#include "engine/log/log.h"
#include "game/capture/general_script.h"

namespace game {
namespace {

// Logs the request before the lookup, so it leaves a trace even when nobody can serve it. Callers
// must test the result for null.
GeneralScript* service(const char* request) {
  engine::log().info(std::string(request) + " requested");
  GeneralScript* live = GeneralScript::_instance.get();
  if (!live) engine::log().error(std::string(request) + ": this scene has no capture service (GeneralScript)");
  return live;
}

}  // namespace

void requestScreenShot(engine::Runtime& /*runtime*/) {
  if (GeneralScript* s = service("TakeScreenShot")) s->TakeScreenShot();
}

void requestAutoScreenShot(engine::Runtime& /*runtime*/) {
  if (GeneralScript* s = service("TakeAutoScreenShot")) s->TakeAutoScreenShot();
}

void requestShareAutoImage(engine::Runtime& /*runtime*/) {
  if (GeneralScript* s = service("ShareAutoImage")) s->ShareAutoImage();
}

}  // namespace game

#pragma once
// The level's picture buttons ask for pictures through these calls; they go to
// the live capture service (GeneralScript) and log an error when the scene has none.
namespace engine {
class Runtime;
}

namespace game {

void requestScreenShot(engine::Runtime& runtime);      // TakeScreenShot: capture, then share
void requestAutoScreenShot(engine::Runtime& runtime);  // TakeAutoScreenShot: capture, then preview
void requestShareAutoImage(engine::Runtime& runtime);  // ShareAutoImage: share the last picture

}  // namespace game

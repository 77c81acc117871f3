#pragma once
// The level's picture buttons ask for pictures through these calls. For now each
// one only writes its log line; the screenshot service takes them over.
namespace engine {
class Runtime;
}

namespace game {

void requestScreenShot(engine::Runtime& runtime);      // "TakeScreenShot requested"
void requestAutoScreenShot(engine::Runtime& runtime);  // "TakeAutoScreenShot requested"
void requestShareAutoImage(engine::Runtime& runtime);  // "ShareAutoImage requested"

}  // namespace game

#pragma once
// Adds the runtime's standard per-frame systems (pointer input, tweens, animators,
// audio, 2D triggers) to a runtime. Safe to call more than once.
namespace engine {
class Runtime;
void installStandardSystems(Runtime& rt);
}  // namespace engine

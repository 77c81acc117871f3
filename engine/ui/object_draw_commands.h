#pragma once
// The draw commands of one object, in the order a frame paints them: its sprite
// renderer, its image, its text, then its particles. Shared by the one-shot
// collection (collect_draw_list.h) and the incremental one (draw_list_collector.h),
// so that both write exactly the same commands.
#include "engine/core/scene_object.h"
#include "engine/render/affine2.h"
#include "engine/render/draw_list.h"
#include "engine/ui/paint_order.h"

namespace engine {

class Sprite;

// The components of an object that draw (the first of each kind).
struct DrawnParts {
  SpriteRenderer* spriteRenderer = nullptr;
  UiImage* image = nullptr;
  Text* text = nullptr;
  ParticleSystem* particles = nullptr;
};
DrawnParts drawnPartsOf(const UiParts& parts);

// Fits a sprite's shape inside a w x h rect, keeping its aspect ratio (an image
// that preserves its aspect is drawn so).
void fitAspect(const Sprite& s, float& w, float& h);

// Appends what `o` draws under the world transform `world`. Disabled components,
// fully transparent colours and empty texts add nothing.
void addObjectCommands(DrawList& out, const SceneObject& o, const Affine2& world, const DrawnParts& parts);
// The same in two parts: the commands placed by `world` (sprite renderer, image and
// text, each command's transform being `world`), then the particles, which live in
// canvas coordinates.
void addPlacedCommands(DrawList& out, const SceneObject& o, const Affine2& world, const DrawnParts& parts);
void addParticleCommands(DrawList& out, const DrawnParts& parts);

}  // namespace engine

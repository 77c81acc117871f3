/*
 * Folds the walk over a tree's named sprites into one entry per sprite, raising its texel size
 * when a later mention is larger. Sizes come from local scales multiplied up the parent chain and
 * from the object's rect, so no world transform or draw list is needed.
 */
#include "engine/ui/drawn_sprite_sizes.h"

#include <cmath>
#include <unordered_map>

#include "engine/core/scene_object.h"
#include "engine/core/scene_sprites.h"
#include "engine/render/texel_size.h"
#include "engine/resources/resources.h"
#include "engine/ui/object_draw_commands.h"
#include "engine/ui/paint_order.h"
#include "engine/ui/ui_image.h"

namespace engine {
namespace {

float scaleOf(float s) {
  const float magnitude = std::fabs(s);
  return magnitude == 0.0f ? 1.0f : magnitude;
}

// The object's scale and its parents', the larger of the two sides at each.
float treeScale(const SceneObject& o) {
  float scale = 1;
  // Local scales (2, 1) under a parent's (0, 0.5) give 2 * 1 = 2, the zero side counting as 1.
  for (const SceneObject* p = &o; p; p = p->parent())
    scale *= std::max(scaleOf(p->localScale().x), scaleOf(p->localScale().y));
  return scale;
}

float texelSizeOn(const SceneObject& o, const UiParts& parts, const Sprite& sprite) {
  // An image is tested first, so an object with both kinds is sized by its rect.
  if (parts.image) {
    float w = o.size().x, h = o.size().y;
    if (parts.image->preserveAspect()) fitAspect(sprite, w, h);
    return drawnTexelSize(Affine2::scale(treeScale(o)), w, h, sprite.width(), sprite.height());
  }
  if (parts.spriteRenderer) return treeScale(o);
  return 1;
}

}  // namespace

std::vector<SpriteUse> drawnSpriteSizes(SceneObject& root, Resources& resources) {
  std::vector<SpriteUse> out;
  std::unordered_map<const Sprite*, std::size_t> at;
  forEachNamedSprite(root, resources, [&](SceneObject& o, const Component&, const Sprite& s) {
    const float texel = texelSizeOn(o, classifyParts(o), s);
    // emplace leaves a known sprite's index alone; for a new one, out.size() is the slot push_back
    // fills next.
    const auto [it, added] = at.emplace(&s, out.size());
    if (added) out.push_back({&s, texel});
    else out[it->second].texelSize = std::max(out[it->second].texelSize, texel);
  });
  return out;
}

}  // namespace engine

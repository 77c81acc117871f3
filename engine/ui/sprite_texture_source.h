#pragma once
// Resolves the texture handles of collected draw lists (const Sprite*) to pixels.
#include "engine/render/draw_list.h"
#include "engine/resources/resources.h"

namespace engine {

class SpriteTextureSource : public TextureSource {
 public:
  const Image* pixels(const void* texture) override {
    return texture ? static_cast<const Sprite*>(texture)->pixels() : nullptr;
  }
};

}  // namespace engine

#pragma once
// Resolves the texture handles of collected draw lists (const Sprite*) to pixels.
#include "engine/render/draw_list.h"
#include "engine/resources/resources.h"

namespace engine {

class SpriteTextureSource : public TextureSource {
 public:
  // dropCopied: a drawer's own copy of a sprite is all it draws from, so the
  // decoded pixels go once it has one (they are decoded again if asked for).
  explicit SpriteTextureSource(bool dropCopied = false) : dropCopied_(dropCopied) {}

  const Image* pixels(const void* texture) override {
    return texture ? static_cast<const Sprite*>(texture)->pixels() : nullptr;
  }
  bool size(const void* texture, int& width, int& height) override {
    if (!texture) return false;
    const auto* sprite = static_cast<const Sprite*>(texture);
    width = sprite->width(), height = sprite->height();
    return width > 0 && height > 0;
  }
  void copied(const void* texture) override {
    if (dropCopied_ && texture) static_cast<const Sprite*>(texture)->forgetPixels();
  }

 private:
  bool dropCopied_;
};

}  // namespace engine

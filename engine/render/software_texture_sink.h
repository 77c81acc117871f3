#pragma once
// A SoftwareRenderer drawing at a fixed output size, as a PreparedTextureSink: for
// drawing into pictures and for tests and benchmarks of the prepared path (the
// window's software drawer is one for its own window).
#include "engine/render/prepared_texture.h"
#include "engine/render/software_renderer.h"

namespace engine {

class SoftwareTextureSink final : public PreparedTextureSink {
 public:
  SoftwareTextureSink(SoftwareRenderer& renderer, int outWidth, int outHeight)
      : renderer_(renderer), width_(outWidth), height_(outHeight) {}

  TexturePreparation texturePreparation() const override {
    return SoftwareRenderer::preparationFor(width_, height_);
  }
  void adopt(const void* texture, PreparedTexture&& prepared) override { renderer_.adopt(texture, std::move(prepared.copy)); }
  bool holds(const void* texture, float texelSize) const override {
    return renderer_.holds(texture, SoftwareRenderer::copyShrinkAt(width_, height_, texelSize));
  }
  void keepOnly(const std::function<bool(const void*)>& keep) override { renderer_.keepOnly(keep); }

 private:
  SoftwareRenderer& renderer_;
  int width_, height_;
};

}  // namespace engine

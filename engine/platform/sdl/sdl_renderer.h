#pragma once
// Draws a DrawList with SDL_Renderer: the 1080x1920 canvas fitted into the
// renderer's output (black bars outside, the list's clear colour inside), sprites
// and fills as textured triangles carrying the full transform and colour, texts
// through SdlTextCache. Nothing draws outside the canvas. Consecutive sprites of
// one texture go to the GPU in one batch.
//
// Textures are uploaded once per handle (const Sprite* for collected lists) from
// the TextureSource's straight-alpha RGBA pixels, and kept until forget(). Where
// the canvas is drawn at half its size or less, they are uploaded at half or a
// quarter of theirs: texture coordinates are relative, so draws are unchanged,
// and a texel of the smaller texture is still about a pixel wide.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/platform/sdl/sdl_text_cache.h"
#include "engine/platform/sdl/window_drawer.h"
#include "engine/render/canvas_fit.h"
#include "engine/render/draw_list.h"

namespace engine {

class SdlRenderer final : public WindowDrawer {
 public:
  SdlRenderer(SDL_Renderer* renderer, TextureSource& textures);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Bars, clear colour and every command, into the current render target.
  void draw(const DrawList& list) override;
  // Bars and the clear colour only.
  void drawBackground(const DrawList& list) override;
  TexturePreparation texturePreparation() const override;
  void adopt(const void* texture, PreparedTexture&& prepared) override;
  // Textures are uploaded whole (at the drawer's shrink), fit for any size drawn.
  bool holds(const void* texture, float /*texelSize*/) const override { return textures_.count(texture) != 0; }
  void keepOnly(const std::function<bool(const void*)>& keep) override;

  // Called with each handle right after its texture was made, e.g. to free the
  // decoded pixels, which the texture now holds.
  void setUploaded(std::function<void(const void*)> uploaded) { uploaded_ = std::move(uploaded); }
  // Where the canvas sits in the output as last drawn.
  const CanvasFit& fit() const { return fit_; }
  void forget(const void* texture);
  void forgetAll();
  std::size_t cachedTextureCount() const { return textures_.size(); }
  SdlTextCache& textCache() { return text_; }

 private:
  SDL_Texture* textureFor(const void* handle);
  SDL_Texture* upload(const Image& image);
  int shrink() const;
  void drawSprite(const SpriteCmd& s);
  void drawText(const TextCmd& t, std::string_view utf8);
  void flush();

  SDL_Renderer* renderer_;
  TextureSource& source_;
  SdlTextCache text_;
  CanvasFit fit_;
  Affine2 toPixels_;
  std::function<void(const void*)> uploaded_;
  std::unordered_map<const void*, SDL_Texture*> textures_;  // nullptr: the pixels could not be read
  // The batch being built: triangles of one texture.
  SDL_Texture* batchTexture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::string utf8Scratch_;
};

}  // namespace engine

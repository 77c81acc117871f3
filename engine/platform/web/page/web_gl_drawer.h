#pragma once
// Draws a frame's geometry on WebGL2: one vertex and index upload a frame, one
// draw call per batch. Textures are uploaded premultiplied on first use and kept
// by handle (a sprite's CPU copy is then let go through `uploaded`); text lines
// by picture, until the line cache drops them. A frame whose draw list and size
// are the same as the last one's is not drawn again: the page keeps showing it.
// While the WebGL context is lost nothing is drawn; when it comes back the
// program, buffers and textures are made again and the next frame is drawn whole.
#include <functional>
#include <unordered_map>

#include "engine/platform/web/frame_geometry.h"

namespace engine {

class WebGlDrawer {
 public:
  WebGlDrawer(TextureSource& textures, std::function<void(const void*)> uploaded);
  ~WebGlDrawer();
  WebGlDrawer(const WebGlDrawer&) = delete;
  WebGlDrawer& operator=(const WebGlDrawer&) = delete;

  // False when the frame was the same as the last one and nothing was drawn.
  bool draw(const DrawList& list, int width, int height);
  void drawBackground(const DrawList& list, int width, int height);
  std::size_t textureCount() const { return textures_.size(); }
  void contextLost();
  void contextRestored();

 private:
  void createGlObjects();
  unsigned textureFor(const GeometryBatch& batch);
  void forgetLine(const Image* line);

  TextureSource& source_;
  std::function<void(const void*)> uploaded_;
  TrueTypeText text_;
  FrameGeometry geometry_{text_};
  unsigned program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, vao_ = 0, white_ = 0;
  int viewportUniform_ = -1;
  std::unordered_map<const void*, unsigned> textures_;  // 0: the pixels were missing
  DrawList last_;
  int lastWidth_ = 0, lastHeight_ = 0;
  bool lost_ = false;
};

}  // namespace engine

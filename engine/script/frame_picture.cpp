/*
 * Both render functions build a draw list from the runtime, hand it to the raster module and
 * return its pixels; without the module they return an empty image. The whole frame comes from the
 * common draw list collector, while a single object is filtered out of the same scene's paint
 * order and has its surroundings made transparent.
 */
#include "engine/script/frame_picture.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/platform/raster_module.h"
#include "engine/render/canvas_fit.h"
#include "engine/ui/collect_draw_list.h"
#include "engine/ui/object_draw_commands.h"
#include "engine/ui/paint_order.h"
#include "engine/ui/sprite_texture_source.h"

namespace engine {

Image renderFrame(Runtime& rt, int width, int height, FrameContent content) {
  RasterModule* raster = rasterModule();  // says why in the log when it is missing
  if (!raster) return {};
  SpriteTextureSource textures;
  return raster->render(collectDrawList(rt, content), textures, width, height);
}

namespace {
// The walk starts at the object itself, so the root counts as within.
bool within(const SceneObject* o, const SceneObject& root) {
  for (; o; o = o->parent())
    if (o == &root) return true;
  return false;
}
}  // namespace

Image renderObjectAlone(Runtime& rt, const SceneObject& root, int width, int height) {
  RasterModule* raster = rasterModule();
  if (!raster) return {};
  DrawList list;
  list.clear = {0, 0, 0, 0};
  PaintOrder order;
  order.run(rt, [&](SceneObject& o, const Affine2& world, const UiParts& parts) {
    // The whole scene is walked and filtered, instead of starting at root, so the kept objects
    // come with the world transform and order this walk gives them.
    if (within(&o, root)) addObjectCommands(list, o, world, drawnPartsOf(parts));
  });
  SpriteTextureSource textures;
  Image picture = raster->render(list, textures, width, height);
  // The renderer paints the bars around a fitted canvas black: they are not the object.
  const CanvasFit fit = CanvasFit::forOutput(width, height);
  // Both edges are rounded, not the width. With left 30 and width 540, columns 30 to 569 keep
  // their alpha and the others lose it.
  const int x0 = static_cast<int>(std::lround(fit.left)), x1 = static_cast<int>(std::lround(fit.left + fit.width));
  const int y0 = static_cast<int>(std::lround(fit.top)), y1 = static_cast<int>(std::lround(fit.top + fit.height));
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (x < x0 || x >= x1 || y < y0 || y >= y1)
        picture.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)) * 4 + 3] = 0;
  return picture;
}

bool saveFramePicture(Runtime& rt, const std::filesystem::path& file, std::string& error, int width, int height) {
  std::error_code ec;
  // A bare file name has no parent path and needs no folder. The error code is not read; the
  // result reported is that of savePngRgb.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  return savePngRgb(file, toRgb(renderFrame(rt, width, height)), &error);
}

}  // namespace engine

#include "engine/script/frame_picture.h"

#include "engine/platform/raster_module.h"
#include "engine/ui/collect_draw_list.h"
#include "engine/ui/sprite_texture_source.h"

namespace engine {

Image renderFrame(Runtime& rt, int width, int height, FrameContent content) {
  RasterModule* raster = rasterModule();  // says why in the log when it is missing
  if (!raster) return {};
  SpriteTextureSource textures;
  return raster->render(collectDrawList(rt, content), textures, width, height);
}

bool saveFramePicture(Runtime& rt, const std::filesystem::path& file, std::string& error, int width, int height) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  return savePngRgb(file, toRgb(renderFrame(rt, width, height)), &error);
}

}  // namespace engine

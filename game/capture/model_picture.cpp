/*
 * Renders the current level's character alone and writes it as a PNG under a name not yet taken. A
 * missing character, an empty render or a failed write returns nullopt at once, so a path comes
 * back only after the file is written. Nothing is kept between calls.
 */
#include "game/capture/model_picture.h"

#include <system_error>

#include "engine/core/runtime.h"
#include "engine/device/picture_file.h"
#include "engine/log/log.h"
#include "engine/script/frame_picture.h"
#include "game/capture/picture_names.h"
#include "game/level/dress_up.h"

namespace game {
namespace {

std::filesystem::path unusedName(const std::filesystem::path& folder, const std::string& stamp) {
  std::error_code ec;
  std::filesystem::path file = folder / (kModelPicturePrefix + stamp + ".png");
  // Counts up from 2: if ModelPicture20261218_25144.png exists, -2 is tried, then -3. With an
  // error_code, exists() gives false for a path it cannot examine, which ends the loop.
  for (int n = 2; std::filesystem::exists(file, ec); ++n)
    file = folder / (kModelPicturePrefix + stamp + "-" + std::to_string(n) + ".png");
  return file;
}

}  // namespace

std::optional<std::filesystem::path> saveModelPicture(engine::Runtime& rt, int screenWidth, int screenHeight,
                                                      const std::string& stamp) {
  DressUp* level = DressUp::current();
  engine::SceneObject* character = level ? level->MyChar.get() : nullptr;
  if (!character || screenWidth <= 0 || screenHeight <= 0) return std::nullopt;
  const engine::Image picture = engine::renderObjectAlone(rt, *character, screenWidth * 2, screenHeight * 2);
  if (picture.width == 0) return std::nullopt;  // the renderer said why in the log
  const std::filesystem::path file = unusedName(rt.device().persistentDataPath() / kSharePictureFolder, stamp);
  std::string error;
  if (!engine::writeTransparentPictureFile(file, picture, error)) {
    engine::log().error("the model's picture was not saved: " + error);
    return std::nullopt;
  }
  engine::log().info("model picture saved: " + file.string());
  return file;
}

}  // namespace game

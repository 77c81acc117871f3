#pragma once
// A picture of the current frame, drawn by the software renderer of the raster
// module (engine/platform/raster_module.h): the headless runner's "shot" and
// anything else that needs the screen as an image.
#include <filesystem>
#include <string>

#include "engine/core/runtime.h"
#include "engine/render/image.h"
#include "engine/ui/collect_draw_list.h"

namespace engine {

// The frame as RGBA at width x height (the 1080x1920 canvas fitted with letterboxing);
// empty when the raster module cannot be loaded.
Image renderFrame(Runtime& rt, int width, int height, FrameContent content = FrameContent::Screen);
// Only `root` and what it holds, as drawn in the frame, on a transparent background
// (straight-alpha RGBA at width x height, the canvas fitted as above; the letterbox
// bars are transparent too); empty when the raster module cannot be loaded.
Image renderObjectAlone(Runtime& rt, const SceneObject& root, int width, int height);
// Saves the frame as an RGB PNG; false with a reason on failure.
bool saveFramePicture(Runtime& rt, const std::filesystem::path& file, std::string& error, int width = 540, int height = 960);

}  // namespace engine

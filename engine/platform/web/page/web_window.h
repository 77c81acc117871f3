#pragma once
// The page's window (engine/platform/window_module.h): a WebGL2 context on the
// page's <canvas id="canvas">, its drawing buffer kept at the element's size
// times the device pixel ratio, and the game's frame loop in it. The browser
// calls the loop once per animation frame (app/window_app.cpp).
#include <memory>
#include <string>

#include "engine/platform/window_module.h"

namespace engine {

// The canvas element's CSS size times the device pixel ratio, in whole pixels.
void pageDrawableSize(int& width, int& height);

}  // namespace engine

#pragma once
// Whether OpenGL on a window's display is likely to run on a GPU, found without
// making a GL context: making one is what costs (loading the driver, and on a
// machine without a GPU, a CPU rasteriser and its shader compiler).
#include <SDL.h>

namespace engine {

// On X11, a display that offers no direct rendering (neither DRI3, DRI2 nor the
// NVIDIA driver's own GLX) hands GL to a CPU rasteriser, as virtual and remote X
// servers do; so does LIBGL_ALWAYS_SOFTWARE=1. Anywhere else (Wayland, phones,
// other systems) a GPU is assumed.
bool gpuLikelyAccelerated(SDL_Window* window);

}  // namespace engine

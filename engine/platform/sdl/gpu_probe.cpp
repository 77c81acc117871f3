/*
 * Guesses from the environment and the X server's extension list whether OpenGL would run on a
 * GPU. The answer is yes unless something speaks against it.
 */
#include "engine/platform/sdl/gpu_probe.h"

#include <SDL_syswm.h>

#include <cstdlib>
#include <string_view>

#if defined(DRESSUP_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#define DRESSUP_PROBE_X11 1
#endif

namespace engine {
namespace {

bool softwareGlForced() {
  const char* v = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  // Unset, empty, "0" and "false" mean not forced; other values, even "no", count as forced.
  return v && *v && std::string_view(v) != "0" && std::string_view(v) != "false";
}

#ifdef DRESSUP_PROBE_X11
bool hasExtension(Display* display, const char* name) {
  int opcode = 0, event = 0, error = 0;
  return XQueryExtension(display, name, &opcode, &event, &error) == True;
}
#endif

}  // namespace

bool gpuLikelyAccelerated(SDL_Window* window) {
  if (softwareGlForced()) return false;
#ifdef DRESSUP_PROBE_X11
  SDL_SysWMinfo info;
  // SDL reads this version to learn which struct layout the caller was built with, so it must be
  // set before the query.
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
      info.info.x11.display) {
    Display* d = info.info.x11.display;
    return hasExtension(d, "DRI3") || hasExtension(d, "DRI2") || hasExtension(d, "NV-GLX");
  }
#else
  (void)window;
#endif
  return true;
}

}  // namespace engine

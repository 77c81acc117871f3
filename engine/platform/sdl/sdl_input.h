#pragma once
// Turns SDL events into the runtime's input. Mouse and fingers are the pointer,
// mapped from window coordinates through the canvas fit (window points may be
// fewer than drawable pixels on high-density screens); fingers also set the
// touch count. Mouse events SDL makes up from touches are ignored, the fingers
// themselves already count. With multi-touch off only the first finger of a
// gesture counts: others neither touch nor point until every finger is up.
// Escape and the mouse's back button are the back key ("escape").
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/core/input.h"
#include "engine/render/canvas_fit.h"

namespace engine {

class SdlInput {
 public:
  // Window size in points and drawable size in pixels; call when either changes.
  void setViewport(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  // Feeds one event to `input`; true when it asks the program to quit.
  bool handle(const SDL_Event& e, Input& input, bool multiTouch);
  // The app goes to the background (true), comes back (false), or neither, for a
  // window event: minimised, hidden or out of focus is the background.
  static std::optional<bool> backgroundChange(const SDL_Event& e);

  Vec2 windowToCanvas(float x, float y) const;
  Vec2 canvasToWindow(Vec2 canvas) const;
  // "escape", "space", "tab", "enter", "up", "down", "left", "right", "a".."z";
  // with Ctrl held "ctrl+" (and "shift+") before it ("ctrl+shift+z"), with Shift
  // alone "shift+tab"; nullopt for keys the game does not use.
  static std::optional<std::string> keyName(SDL_Keycode key, Uint16 mod = 0);
  static SDL_Keycode keyCode(const std::string& name);  // SDLK_UNKNOWN for other names
  static Uint16 keyMod(const std::string& name);        // the modifiers a name carries
  int fingersDown() const { return static_cast<int>(fingers_.size()); }

 private:
  struct Finger {
    SDL_FingerID id;
    int pointerId;
  };
  void fingerEvent(const SDL_TouchFingerEvent& f, Uint32 type, Input& input, bool multiTouch);
  int freePointerId() const;

  int windowW_ = 1, windowH_ = 1;
  float pixelsPerPointX_ = 1, pixelsPerPointY_ = 1;
  Affine2 sceneToPixels_ = CanvasFit::forOutput(1080, 1920).sceneToPixels();
  Affine2 pixelsToScene_ = *sceneToPixels_.inverse();
  bool mouseHeld_ = false;
  std::vector<Finger> fingers_;  // the fingers that count, in press order
  int uncountedFingers_ = 0;  // fingers down that do not count (multi-touch off)
};

}  // namespace engine

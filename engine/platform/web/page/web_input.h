#pragma once
// Touch, mouse and keys of the page, queued into the runtime's input in canvas
// coordinates: touches by their identifiers, the mouse's left button as pointer
// 0 (its back button and Escape are the back key), and the browser's back button
// (a history entry the page pushes at start and again after each use) too.
#include <vector>

#include "engine/core/input.h"
#include "engine/core/math.h"
#include "engine/render/canvas_fit.h"

namespace engine {

class WebInput {
 public:
  explicit WebInput(Input& input);
  ~WebInput();
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  // The drawing buffer's size and the device pixel ratio: how CSS pixels map to the canvas.
  void setViewport(int drawableWidth, int drawableHeight, double pixelRatio);
  // While ignored, the player's touches, clicks and keys are dropped (a replay plays).
  void setIgnored(bool ignored) { ignored_ = ignored; }
  // True when the page was hidden or shown since the last call: `hidden` says which.
  bool visibilityChanged(bool& hidden);

  // For the HTML5 callbacks.
  Vec2 toCanvas(double cssX, double cssY) const;
  void touch(PointerPhase phase, int identifier, double cssX, double cssY);
  void mouse(PointerPhase phase, double cssX, double cssY);
  void key(const char* name, bool down);
  void backButton();
  void visibility(bool hidden);

 private:
  Input& input_;
  Affine2 pixelsToScene_;
  double pixelRatio_ = 1;
  std::vector<int> fingers_;  // identifiers of the touches down, in order
  bool mouseHeld_ = false;
  bool ignored_ = false;
  bool visibilityChanged_ = false, hidden_ = false;
};

}  // namespace engine

/*
 * Turns browser events into calls on WebInput, which maps their positions to canvas coordinates
 * and queues them into the runtime's input. The listeners carry the object's address from
 * constructor to destructor. setViewport has to run before positions mean anything, and again when
 * the size or pixel ratio changes. Visibility takes another path: it is only noted here until the
 * frame loop asks for it, and being ignored does not stop it.
 */
#include "engine/platform/web/page/web_input.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/platform/key_names.h"

namespace engine {
namespace {

constexpr const char* kCanvas = "#canvas";

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
  auto& in = *static_cast<WebInput*>(self);
  const PointerPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? PointerPhase::Down
                             : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? PointerPhase::Move
                                                                  : PointerPhase::Up;
  // The event also lists fingers that did not change, and queuing those would repeat them. A
  // cancelled touch arrives as Up, so no finger stays down.
  for (int i = 0; i < e->numTouches; ++i)
    if (e->touches[i].isChanged) in.touch(phase, e->touches[i].identifier, e->touches[i].targetX, e->touches[i].targetY);
  return EM_TRUE;  // no scrolling, zooming or the mouse events a browser makes up from touches
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
  auto& in = *static_cast<WebInput*>(self);
  if (e->button == 3 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) {  // the mouse's back button
    in.key("escape", type == EMSCRIPTEN_EVENT_MOUSEDOWN);
    return EM_TRUE;
  }
  // The type is tested first because a move is not about one button; right and middle clicks are
  // left to the browser.
  if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e->button != 0) return EM_FALSE;
  const PointerPhase phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? PointerPhase::Down
                             : type == EMSCRIPTEN_EVENT_MOUSEUP ? PointerPhase::Up
                                                                : PointerPhase::Move;
  in.mouse(phase, e->targetX, e->targetY);
  return EM_TRUE;
}

// Keys get the desktop window's names (engine/platform/key_names.h); a held key's
// repeats are dropped, as there. Shortcuts with Ctrl or Cmd stay the browser's
// too (Ctrl+Z still reaches the game), the other keys the game reads are its own
// (Tab does not move the page's focus, Space does not scroll).
EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
  if (e->metaKey) return EM_FALSE;
  const std::optional<std::string> name = browserKeyName(e->key, e->ctrlKey, e->shiftKey);
  if (!name) return EM_FALSE;
  // A held key's repeat is not queued but, without Ctrl, still returns EM_TRUE, so that a held
  // Space does not scroll the page.
  if (!e->repeat) static_cast<WebInput*>(self)->key(name->c_str(), type == EMSCRIPTEN_EVENT_KEYDOWN);
  return e->ctrlKey ? EM_FALSE : EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
  static_cast<WebInput*>(self)->visibility(e->hidden);
  return EM_FALSE;
}

// A null input takes the handler away, so the page cannot call into a destroyed object.
EM_JS(void, listenToBackButton, (WebInput * input), {
  if (Module.onBackButton) Module.onBackButton(input ? function() { Module._dressup_back_button(input); } : null);
});

}  // namespace

// The page's history entry for the back button (page/dressup-page.js pushes it again).
extern "C" EMSCRIPTEN_KEEPALIVE void dressup_back_button(WebInput* input) {
  if (input) input->backButton();
}

WebInput::WebInput(Input& input) : input_(input) {
  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, onTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, onTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, onTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, onTouch);
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, onMouse);
  // Listening on the document catches a button released outside the canvas, which would otherwise
  // leave the mouse held. Keys are heard on the window, so the canvas needs no focus.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, onMouse);
  emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, onMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
  listenToBackButton(this);
}

WebInput::~WebInput() {
  // This removes every listener set through the HTML5 API, including WebGameLoop's context
  // callbacks; that loop owns this object and is going away as well.
  emscripten_html5_remove_all_event_listeners();
  listenToBackButton(nullptr);
}

// The size is in device pixels. A ratio of 0 or less counts as 1, and a fit that cannot be
// inverted falls back to the identity.
void WebInput::setViewport(int drawableWidth, int drawableHeight, double pixelRatio) {
  pixelRatio_ = pixelRatio > 0 ? pixelRatio : 1;
  pixelsToScene_ = CanvasFit::forOutput(drawableWidth, drawableHeight).sceneToPixels().inverse().value_or(Affine2{});
}

// Events come in CSS pixels, the fit works in device pixels: at ratio 2, CSS (100, 50) is pixel
// (200, 100) before the scene mapping.
Vec2 WebInput::toCanvas(double cssX, double cssY) const {
  return pixelsToScene_.apply({static_cast<float>(cssX * pixelRatio_), static_cast<float>(cssY * pixelRatio_)});
}

// The browser's identifiers may be any numbers, so the pointer id is the finger's index in
// fingers_ at that moment: with 7 and then 9 down, they are 0 and 1.
void WebInput::touch(PointerPhase phase, int identifier, double cssX, double cssY) {
  if (ignored_) return;
  auto it = std::find(fingers_.begin(), fingers_.end(), identifier);
  if (phase == PointerPhase::Down && it == fingers_.end()) {
    fingers_.push_back(identifier);
    it = fingers_.end() - 1;
  }
  // A move or release of a finger whose press was never taken, for example one made while input
  // was ignored, is dropped.
  if (it == fingers_.end()) return;
  const int pointerId = static_cast<int>(it - fingers_.begin());
  input_.queuePointer({phase, toCanvas(cssX, cssY), pointerId});
  // Erased only after its index was used, and before the count, which must no longer include it.
  if (phase == PointerPhase::Up) fingers_.erase(it);
  input_.setTouchCount(static_cast<int>(fingers_.size()));
}

// Moves and releases pass only while the button is held. Hovering is therefore dropped, and so is
// a release whose press began outside the canvas.
void WebInput::mouse(PointerPhase phase, double cssX, double cssY) {
  if (ignored_) return;
  if (phase == PointerPhase::Move && !mouseHeld_) return;
  if (phase == PointerPhase::Up && !mouseHeld_) return;
  mouseHeld_ = phase != PointerPhase::Up;
  input_.queuePointer({phase, toCanvas(cssX, cssY), 0});
  input_.setTouchCount(mouseHeld_ ? 1 : 0);
}

void WebInput::key(const char* name, bool down) {
  if (ignored_) return;
  if (down) input_.queueKeyPress(name);
  else input_.queueKeyRelease(name);
}

// The browser reports no release for its back button, so press and release are queued together.
void WebInput::backButton() {
  if (ignored_) return;
  input_.queueKeyPress("escape");
  input_.queueKeyRelease("escape");
}

void WebInput::visibility(bool hidden) {
  visibilityChanged_ = true;
  hidden_ = hidden;
}

// Reading clears the note. Several changes between two calls give one report with the latest
// state, and `hidden` is left untouched when there is none.
bool WebInput::visibilityChanged(bool& hidden) {
  if (!visibilityChanged_) return false;
  visibilityChanged_ = false;
  hidden = hidden_;
  return true;
}

}  // namespace engine

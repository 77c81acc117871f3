/*
 * Converts SDL events into pointer, key and touch-count calls on Input, and maps points between
 * window and canvas. setViewport computes the scales and the matrix pair that both mapping
 * functions share; until it is called they assume a 1080x1920 output at one pixel per point.
 * handle passes finger events to fingerEvent, which keeps the list of counted fingers and their
 * pointer ids, while the left mouse button reports as pointer 0. keyName, keyCode and keyMod share
 * one table and one prefix order, so a name can be turned back into a key.
 */
#include "engine/platform/sdl/sdl_input.h"

#include <algorithm>
#include <string_view>

#include "engine/platform/key_names.h"

namespace engine {

void SdlInput::setViewport(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  // Sizes below 1 become 1, so the divisions here and in canvasToWindow never meet a zero. A
  // window 540 points wide with 1080 drawable pixels gives 2 pixels per point.
  windowW_ = std::max(1, windowWidth);
  windowH_ = std::max(1, windowHeight);
  pixelsPerPointX_ = static_cast<float>(std::max(1, drawableWidth)) / static_cast<float>(windowW_);
  pixelsPerPointY_ = static_cast<float>(std::max(1, drawableHeight)) / static_cast<float>(windowH_);
  sceneToPixels_ = CanvasFit::forOutput(std::max(1, drawableWidth), std::max(1, drawableHeight)).sceneToPixels();
  // A matrix without an inverse falls back to a default Affine2, so later mapping calls need no
  // check.
  pixelsToScene_ = sceneToPixels_.inverse().value_or(Affine2{});
}

Vec2 SdlInput::windowToCanvas(float x, float y) const {
  return pixelsToScene_.apply({x * pixelsPerPointX_, y * pixelsPerPointY_});
}

Vec2 SdlInput::canvasToWindow(Vec2 canvas) const {
  const Vec2 px = sceneToPixels_.apply(canvas);
  return {px.x / pixelsPerPointX_, px.y / pixelsPerPointY_};
}

namespace {
// The keys the game reads besides the letters, by their names.
struct NamedKey {
  SDL_Keycode code;
  const char* name;
};
// Two codes may share a name, and keyCode takes the first match, so the order matters: "escape"
// gives SDLK_ESCAPE and "enter" gives SDLK_RETURN.
constexpr NamedKey kNamedKeys[] = {
    {SDLK_ESCAPE, "escape"}, {SDLK_AC_BACK, "escape"}, {SDLK_SPACE, "space"}, {SDLK_TAB, "tab"},
    {SDLK_RETURN, "enter"},  {SDLK_KP_ENTER, "enter"}, {SDLK_UP, "up"},       {SDLK_DOWN, "down"},
    {SDLK_LEFT, "left"},     {SDLK_RIGHT, "right"},
};
constexpr std::string_view kCtrl = "ctrl+", kShift = "shift+";
}  // namespace

std::optional<std::string> SdlInput::keyName(SDL_Keycode key, Uint16 mod) {
  std::string base;
  for (const NamedKey& k : kNamedKeys)
    if (k.code == key) base = k.name;
  // SDL's letter codes are consecutive, so the distance from SDLK_a picks the letter: SDLK_c is 2
  // further on and gives "c".
  if (base.empty() && key >= SDLK_a && key <= SDLK_z) base = std::string(1, static_cast<char>('a' + (key - SDLK_a)));
  if (base.empty()) return std::nullopt;
  return composeKeyName(base, (mod & KMOD_CTRL) != 0, (mod & KMOD_SHIFT) != 0);
}

SDL_Keycode SdlInput::keyCode(const std::string& name) {
  std::string_view base = name;
  // Prefixes are taken off in one fixed order. "ctrl+shift+z" leaves "z", but "shift+ctrl+z"
  // leaves "ctrl+z", which matches nothing and ends as SDLK_UNKNOWN.
  if (base.starts_with(kCtrl)) base.remove_prefix(kCtrl.size());
  if (base.starts_with(kShift)) base.remove_prefix(kShift.size());
  for (const NamedKey& k : kNamedKeys)
    if (base == k.name) return k.code;
  if (base.size() == 1 && base[0] >= 'a' && base[0] <= 'z') return SDLK_a + (base[0] - 'a');
  return SDLK_UNKNOWN;
}

// Reports the left-hand modifiers; keyName tests masks that cover both sides, so the result still
// composes to the same prefixes.
Uint16 SdlInput::keyMod(const std::string& name) {
  std::string_view rest = name;
  Uint16 mod = KMOD_NONE;
  if (rest.starts_with(kCtrl)) {
    mod |= KMOD_LCTRL;
    rest.remove_prefix(kCtrl.size());
  }
  if (rest.starts_with(kShift)) mod |= KMOD_LSHIFT;
  return mod;
}

// Finds the lowest id no counted finger holds. With 0, 1 and 2 down and 1 lifted, the next finger
// gets 1 and the others keep theirs.
int SdlInput::freePointerId() const {
  for (int id = 0;; ++id) {
    if (std::none_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.pointerId == id; })) return id;
  }
}

void SdlInput::fingerEvent(const SDL_TouchFingerEvent& f, Uint32 type, Input& input, bool multiTouch) {
  // Finger coordinates are 0..1 across the window.
  const Vec2 at = windowToCanvas(f.x * static_cast<float>(windowW_), f.y * static_cast<float>(windowH_));
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& g) { return g.id == f.fingerId; });
  if (type == SDL_FINGERDOWN) {
    // With multi-touch off a finger counts only when none is down, counted or not, so one left
    // over from a gesture keeps newcomers out. A second press of a listed finger matches neither
    // branch and queues nothing.
    if (it == fingers_.end() && (multiTouch || (fingers_.empty() && uncountedFingers_ == 0))) {
      const int pointerId = freePointerId();
      fingers_.push_back({f.fingerId, pointerId});
      input.queuePointer({PointerPhase::Down, at, pointerId});
    } else if (it == fingers_.end()) {
      ++uncountedFingers_;
    }
  } else if (type == SDL_FINGERMOTION) {
    if (it != fingers_.end()) input.queuePointer({PointerPhase::Move, at, it->pointerId});
  } else if (type == SDL_FINGERUP) {
    if (it != fingers_.end()) {
      // The pointer id is read before the entry is erased; after that the id is free for the next
      // finger.
      input.queuePointer({PointerPhase::Up, at, it->pointerId});
      fingers_.erase(it);
    } else if (uncountedFingers_ > 0) {
      // Uncounted fingers have no stored id, so lifting an unlisted finger lowers the count, which
      // never drops below zero.
      --uncountedFingers_;
    }
  }
  input.setTouchCount(static_cast<int>(fingers_.size()));
}

// An empty result means the event says nothing about the background, so the caller keeps the state
// it had.
std::optional<bool> SdlInput::backgroundChange(const SDL_Event& e) {
  if (e.type != SDL_WINDOWEVENT) return std::nullopt;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return true;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return false;
    default:
      return std::nullopt;
  }
}

bool SdlInput::handle(const SDL_Event& e, Input& input, bool multiTouch) {
  switch (e.type) {
    case SDL_QUIT:
      return true;
    case SDL_WINDOWEVENT:
      return e.window.event == SDL_WINDOWEVENT_CLOSE;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Repeats from a held key are dropped, so holding it queues one press.
      if (e.key.repeat == 0) {
        if (auto name = keyName(e.key.keysym.sym, e.key.keysym.mod)) {
          if (e.type == SDL_KEYDOWN) input.queueKeyPress(*name);
          else input.queueKeyRelease(*name);
        }
      }
      return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_X1) {
        // The mouse's back button is the phone's back key.
        if (e.type == SDL_MOUSEBUTTONDOWN) input.queueKeyPress("escape");
        else input.queueKeyRelease("escape");
        return false;
      }
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      if ((e.type == SDL_MOUSEBUTTONDOWN) == mouseHeld_) return false;  // a press we never saw end, or vice versa
      mouseHeld_ = e.type == SDL_MOUSEBUTTONDOWN;
      input.queuePointer({mouseHeld_ ? PointerPhase::Down : PointerPhase::Up,
                          windowToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), 0});
      return false;
    case SDL_MOUSEMOTION:
      // Only drags: a phone has no hovering pointer.
      if (e.motion.which != SDL_TOUCH_MOUSEID && mouseHeld_) {
        input.queuePointer(
            {PointerPhase::Move, windowToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), 0});
      }
      return false;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      fingerEvent(e.tfinger, e.type, input, multiTouch);
      return false;
    default:
      return false;
  }
}

}  // namespace engine

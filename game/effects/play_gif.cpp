/*
 * Plays a one-shot animation whose phases follow one another in a single routine: grow, show the
 * frames, shrink, destroy. The field i selects the frame, isPlaying keeps the frame loop going,
 * and canDelete is cleared once growing ends. Scaling and frames may go to other objects through
 * rectTransform and image, but the colour changes and the final destroy apply to the component's
 * own object.
 */
#include "game/effects/play_gif.h"

#include <cmath>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/ui/ui_image.h"

namespace game {

DRESSUP_COMPONENT(PlayGif, "PlayGif")

void PlayGif::describe(engine::TypeBuilder<PlayGif>& t) {
  t.field("rectTransform", &PlayGif::rectTransform)
      .field("sprites", &PlayGif::sprites)
      .field("image", &PlayGif::image)
      .field("scalingSpeed", &PlayGif::scalingSpeed)
      .field("animationSpeed", &PlayGif::animationSpeed)
      .field("maxTargetScale", &PlayGif::maxTargetScale)
      .field("minTargetScale", &PlayGif::minTargetScale)
      .field("i", &PlayGif::i)
      .field("isPlaying", &PlayGif::isPlaying)
      .field("canDelete", &PlayGif::canDelete);
}

void PlayGif::start() {
  // Checked before the routine starts, because play() divides by animationSpeed and loops against
  // the target scales without testing them again.
  if (!playable()) {
    engine::log().error("PlayGif on " + object().path() +
                        ": needs at least one frame, an animationSpeed above 0 and finite target scales; removing it");
    object().destroy();
    return;
  }
  setOwnColor(0, 0, 0, 0);
  startRoutine(play());
}

void PlayGif::onTriggerEnter(engine::Collider2D& /*other*/) {
  engine::log().info("override");
  if (canDelete) object().destroy();
}

bool PlayGif::playable() const {
  // `!(x > 0)` also refuses NaN; an endless target scale would never stop growing.
  return !sprites.empty() && animationSpeed > 0 && std::isfinite(animationSpeed) && std::isfinite(maxTargetScale) &&
         std::isfinite(minTargetScale);
}

// Resolved at each use instead of being kept, since the target may vanish during a wait; the own
// object then takes its place.
engine::SceneObject& PlayGif::scaled() const {
  engine::SceneObject* target = rectTransform.get();
  return target ? *target : object();
}

void PlayGif::showFrame() {
  engine::UiImage* target = image.get();
  if (!target) target = object().get<engine::UiImage>();
  // The sign is tested before the cast, which would turn a negative i into a huge index. An index
  // out of range leaves the current sprite in place.
  if (target && i >= 0 && static_cast<std::size_t>(i) < sprites.size()) target->setSprite(sprites[static_cast<std::size_t>(i)]);
}

void PlayGif::setOwnColor(float r, float g, float b, float a) {
  if (engine::UiImage* own = object().get<engine::UiImage>()) own->setColor({r, g, b, a});
}

int PlayGif::stepWaitSeconds() const {
  // Zero is caught first, as an integer division by it is undefined. A speed of 1 gives 1, 10
  // gives 0, and -1 gives -1, which the next line turns into 0.
  const int quotient = scalingSpeed == 0 ? 0 : 1 / scalingSpeed;
  return quotient > 0 ? quotient : 0;
}

engine::Routine PlayGif::play() {
  showFrame();

  // grow; the test comes before each wait, so an object already at full size stays
  while (scaled().localScale().x < maxTargetScale) {
    if (const int wait = stepWaitSeconds(); wait > 0) co_await engine::WaitSeconds{static_cast<float>(wait)};
    else co_await engine::NextFrame{};
    // Fetched again because a wait lies between the loop test and this step.
    engine::SceneObject& t = scaled();
    // Only x decides when to stop; y takes equal steps and z is set to 1. The last step can
    // overshoot: from 0.95 with a target of 1 the scale ends at 1.05.
    t.setLocalScale({t.localScale().x + 0.1f, t.localScale().y + 0.1f, 1});
  }

  canDelete = false;
  setOwnColor(1, 1, 1, 1);

  // frames: each stays up for one frame time, the last one too
  while (isPlaying) {
    // Waiting before the increment keeps the frame drawn at the top of the routine on screen for
    // its full time. At 8 frames per second that is 0.125 s each, so three frames starting at
    // index 0 last 0.375 s.
    co_await engine::WaitSeconds{1.0f / animationSpeed};
    ++i;
    // With three frames, i = 3 fails this test and ends the loop; the last sprite stays visible
    // while the object shrinks.
    if (i >= 0 && static_cast<std::size_t>(i) < sprites.size()) showFrame();
    else isPlaying = false;
  }

  while (scaled().localScale().x > minTargetScale) {
    if (const int wait = stepWaitSeconds(); wait > 0) co_await engine::WaitSeconds{static_cast<float>(wait)};
    else co_await engine::NextFrame{};
    engine::SceneObject& t = scaled();
    // The end can lie up to one step below the target: from 1.05 towards 0, eleven steps lead to
    // about -0.05.
    t.setLocalScale({t.localScale().x - 0.1f, t.localScale().y - 0.1f, 1});
  }

  object().destroy();
}

}  // namespace game

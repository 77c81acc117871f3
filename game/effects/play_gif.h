#pragma once
// PlayGif: plays a short sprite animation on its own object. When the object starts
// it turns its image transparent, grows the object to full size in 0.1 steps, turns
// the image opaque white, shows its frames one after another at `animationSpeed`
// frames per second, shrinks back in 0.1 steps and destroys the object.
//
// The wait between scale steps is the whole-number quotient 1 / scalingSpeed in
// seconds: one second when scalingSpeed is 1; any other value (0, negative, 2 and
// above) gives 0 and the next step simply comes in the next frame.
//
// While it is still growing (canDelete), a trigger collider entering its own removes
// the object at once; every contact logs "override".
//
// It needs at least one frame and an animationSpeed above 0 (and finite target
// scales): otherwise it logs an error and removes its object instead of playing.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
class SceneObject;
class Sprite;
class UiImage;
}  // namespace engine

namespace game {

class PlayGif : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> rectTransform;  // whose local scale changes; empty = own object
  std::vector<const engine::Sprite*> sprites;      // the frames, in playing order
  engine::Ref<engine::UiImage> image;              // shows the frames; empty = own image
  int scalingSpeed = 10;
  float animationSpeed = 8;
  float maxTargetScale = 1;
  float minTargetScale = 0;
  int i = 0;
  bool isPlaying = true;
  bool canDelete = true;

  static void describe(engine::TypeBuilder<PlayGif>& t);

  void start() override;
  void onTriggerEnter(engine::Collider2D& other) override;

 private:
  engine::Routine play();
  bool playable() const;
  engine::SceneObject& scaled() const;
  void showFrame();
  void setOwnColor(float r, float g, float b, float a);
  int stepWaitSeconds() const;
};

}  // namespace game

#pragma once
// The splash's start-up: the analytics SDK when the object is created; when the
// scene starts, the app-open gate for this launch ("Show_AppOpen" 1 if the key
// exists, else 0: no app-open advert on the first launch), the screen never
// sleeping, multi-touch off, and the banner hidden 2, 3, 4, 5 and 6 s later (a banner
// that finishes loading late is still hidden). The device-memory report is sent
// once per install, a second after the start (the analytics facade has registered
// by then).
#include "engine/core/component.h"

namespace game {

class Splashoading : public engine::Behaviour {
 public:
  static constexpr float kMemoryReportDelay = 1.0f;

  static void describe(engine::TypeBuilder<Splashoading>& t);

  void awake() override;
  void start() override;
  // Sends the memory bucket with the "Ram" event and stores "IsRamChecked" = 1.
  void CheckRamStatus();
  void HideBanner();
};

}  // namespace game

/*
 * Starts one endless routine per highlight on enable, unless the workload leaves routines out;
 * they all add to the shared workload counters.
 */
#include "bench/peer/src/blink_driver.h"

#include "bench/peer/src/peer_workload.h"
#include "engine/ui/ui_image.h"

namespace peer {

DRESSUP_COMPONENT(PeerBlinkDriver, "PeerBlinkDriver")

void PeerBlinkDriver::onEnable() {
  if (!workloadParts().routines) return;
  for (std::size_t k = 0; k < highlights.size(); ++k) startRoutine(blink(k));
}

engine::Routine PeerBlinkDriver::blink(std::size_t k) {
  // The stagger spreads the first toggles: at 0.02, highlight 0 waits 0.02 s, highlight 2 waits
  // 0.06 s.
  co_await engine::WaitSeconds{firstWait * static_cast<float>(k + 1)};
  for (;;) {
    if (engine::UiImage* h = highlights[k].get()) h->setAlpha(h->color().a > 0.5f ? dimAlpha : 1.0f);
    workloadCounters().coins += coins;
    ++workloadCounters().routineFires;
    co_await engine::WaitSeconds{period};
  }
}

}  // namespace peer

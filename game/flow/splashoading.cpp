/*
 * Prepares the app at launch: analytics first in awake, then device settings and timed follow-up
 * calls in start. The names given to invoke match the ops in describe, so a rename must change
 * both.
 */
#include "game/flow/splashoading.h"

#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "game/analytics/app_metrica_calling.h"
#include "game/analytics/game_analytics_calls.h"
#include "game/analytics/memory_bucket.h"
#include "game/flow/ad_requests.h"
#include "game/state/keys.h"

namespace game {

DRESSUP_COMPONENT(Splashoading, "Splashoading")

void Splashoading::describe(engine::TypeBuilder<Splashoading>& t) {
  t.op("CheckRamStatus", &Splashoading::CheckRamStatus).op("HideBanner", &Splashoading::HideBanner);
}

void Splashoading::awake() { game_analytics::initialise(runtime()); }

void Splashoading::start() {
  engine::Runtime& rt = runtime();
  engine::PreferenceStore& prefs = rt.prefs();
  // hasKey is evaluated before setInt creates the key, so the first start stores 0 and later ones,
  // finding the key, store 1.
  prefs.setInt(keys::Show_AppOpen, prefs.hasKey(keys::Show_AppOpen) ? 1 : 0);
  rt.device().setSleepTimeout(engine::kSleepNever);
  rt.device().setMultiTouchEnabled(false);
  // Repeats the hide request once a second, from 2 to 6 seconds after start.
  for (float seconds : {2.0f, 3.0f, 4.0f, 5.0f, 6.0f}) invoke("HideBanner", seconds);
  if (prefs.getInt(keys::IsRamChecked) != 1) invoke("CheckRamStatus", kMemoryReportDelay);
}

void Splashoading::HideBanner() { hideBanner(runtime()); }

void Splashoading::CheckRamStatus() {
  engine::Runtime& rt = runtime();
  const std::string bucket = memoryBucketText(rt.device().memoryMB());
  if (AppMetrica_Calling* facade = AppMetrica_Calling::instance) facade->RamEvent(bucket);
  else engine::log().error("Splashoading: no AppMetrica_Calling in the scene; memory report \"" + bucket + "\" not sent");
  // Set on both paths, so the report is attempted once, not at each start.
  rt.prefs().setInt(keys::IsRamChecked, 1);
}

}  // namespace game

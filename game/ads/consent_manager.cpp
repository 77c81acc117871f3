/*
 * Runs a consent gathering as a chain of platform callbacks: Update, then LoadForm, then ShowForm,
 * where each way out hands one message to a shared completion. IsFetching is held from the start
 * of the chain until that completion has run, and bars both a second gathering and the privacy
 * options form. Both forms stop the game through the runtime clock and set the scale to 1 in their
 * closing callback. The first instance to awake holds the per-thread registration behind
 * Instance().
 */
#include "game/ads/consent_manager.h"

#include <memory>

#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "game/game_settings.h"
#include "services/ads/ad_services.h"
#include "services/ads/facility_services.h"

namespace game {

DRESSUP_COMPONENT(ConsentManager, "ConsentManager")

namespace {

engine::Ref<ConsentManager>& registration() {
  thread_local engine::Ref<ConsentManager> live;
  return live;
}

}  // namespace

void ConsentManager::describe(engine::TypeBuilder<ConsentManager>& t) { t.field("IsFetching", &ConsentManager::IsFetching); }

ConsentManager* ConsentManager::Instance() { return registration().get(); }

void ConsentManager::awake() {
  // A later instance does not replace the registered one; it stays alive but is not what
  // Instance() returns.
  if (!registration().get()) registration() = engine::Ref<ConsentManager>(this);
}

void ConsentManager::onDestroy() {
  // Only the holder empties the slot, so destroying a second instance leaves the registered one in
  // place.
  if (registration().get() == this) registration() = engine::Ref<ConsentManager>();
}

bool ConsentManager::ConsentStillRequired() const {
  return services::ads(runtime()).consent().consentStatus() == services::ConsentStatus::Unknown;
}

services::ConsentDebugSettings ConsentManager::DebugSettings() const {
  services::ConsentDebugSettings d;
  d.TestDeviceHashedIds = {services::kSimulatorDeviceId};
  const auto* gs = runtime().system<GameSettings>();
  if (!gs) return d;
  const engine::Settings& s = gs->settings();
  try {
    if (s.has("ads.consentDebug.geography")) {
      const std::string g = s.text("ads.consentDebug.geography");
      // An unreadable geography is logged and leaves the default, and the test device ids are
      // still read.
      if (auto geo = services::parseDebugGeography(g)) d.Geography = *geo;
      else engine::log().error(s.source() + ": ads.consentDebug.geography '" + g + "' is not Disabled, EEA or NotEEA");
    }
    if (const nlohmann::json* ids = s.value("ads.consentDebug.testDeviceIds"); ids && ids->is_array()) {
      // A list in the settings replaces the simulator id rather than adding to it, so an empty
      // array leaves no test devices at all. Entries that are not strings are skipped.
      d.TestDeviceHashedIds.clear();
      for (const auto& id : *ids)
        if (id.is_string()) d.TestDeviceHashedIds.push_back(id.get<std::string>());
    }
  } catch (const engine::SettingsError& e) {
    // The error ends the reading, not the call: a geography set before the ids failed is still
    // returned.
    engine::log().error(e.what());
  }
  return d;
}

void ConsentManager::GatherConsent(bool debugConsent, bool targetUnderAge, OnComplete onComplete) {
  services::MonetizationLogger::Log("GatherConsent");
  if (IsFetching) return;
  IsFetching = true;
  engine::Runtime* rt = &runtime();
  // The platform may call back after this component is gone, so the completion reaches it through
  // a Ref and checks it before clearing the flag. The runtime is held as a plain pointer and must
  // outlive the callbacks.
  engine::Ref<ConsentManager> self(this);
  // The caller's completion first, then the flag; the status is read at that moment.
  auto complete = std::make_shared<std::function<void(const std::string&)>>(
      [rt, self, onComplete = std::move(onComplete)](const std::string& message) {
        // The flag is still set here, so a GatherConsent called from inside onComplete returns at
        // once.
        if (onComplete) onComplete(services::ads(*rt).consent().consentStatus(), message);
        if (ConsentManager* c = self.get()) c->IsFetching = false;
      });
  services::MonetizationLogger::Log("isFetching");

  services::ConsentRequestParameters params;
  params.TagForUnderAgeOfConsent = targetUnderAge;
  if (debugConsent) params.DebugSettings = DebugSettings();

  services::ConsentPlatform& platform = services::ads(*rt).consent();
  platform.Update(params, [rt, complete, &platform](std::optional<services::FormError> error) {
    if (error) {
      (*complete)(error->Message);
      return;
    }
    // Read after the update, since the update is what may change it. Any status other than
    // Required ends the gathering without loading a form.
    if (platform.consentStatus() != services::ConsentStatus::Required) {
      (*complete)(kAlreadyGathered);
      return;
    }
    platform.LoadForm([rt, complete, &platform](std::optional<services::FormError> loadError) {
      if (loadError) {
        (*complete)(std::string(kLoadFailed) + loadError->Message);
        return;
      }
      // The game and the play clock stand still while the player reads the form.
      rt->clock().setTimeScale(0);
      platform.ShowForm([rt, complete](std::optional<services::FormError> showError) {
        // Runs whether the form was shown or failed, and before the completion, so onComplete
        // already finds the clock running.
        rt->clock().setTimeScale(1);
        (*complete)(showError ? std::string(kShowFailed) + showError->Message : std::string(kShown));
      });
    });
  });
}

bool ConsentManager::PrivacyOptionsRequired() const { return services::ads(runtime()).consent().privacyOptionsRequired(); }

void ConsentManager::ShowPrivacyOptionsForm(std::function<void(const std::string& message)> done) {
  services::MonetizationLogger::Log("ShowPrivacyOptionsForm");
  engine::Runtime* rt = &runtime();
  auto report = [done = std::move(done)](const std::string& message) {
    services::MonetizationLogger::Log("Privacy options | " + message);
    if (done) done(message);
  };
  // This refusal comes before any change to the time scale, so a consent form that is open keeps
  // the game stopped.
  if (IsFetching) {
    report(std::string(kOptionsFailed) + "consent is being gathered.");
    return;
  }
  services::ConsentPlatform& platform = services::ads(*rt).consent();
  // Must come before the call: if the platform ran the callback inside it, a 0 written afterwards
  // would follow the callback's 1 and leave the game stopped.
  if (platform.privacyOptionsRequired()) rt->clock().setTimeScale(0);
  platform.ShowPrivacyOptionsForm([rt, report](std::optional<services::FormError> error) {
    rt->clock().setTimeScale(1);
    report(error ? std::string(kOptionsFailed) + error->Message : std::string(kOptionsShown));
  });
}

}  // namespace game

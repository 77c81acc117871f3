#pragma once
// ConsentManager: gathers privacy consent through the consent platform and reports
// one completion (status, message) per gathering it starts. It lives on the ad
// manager's object (content/templates/AdsManager.json); Instance() is the live one.
//
// GatherConsent logs "GatherConsent"; while a gathering runs (IsFetching) a further
// call returns at once and its completion never runs. Otherwise it logs
// "isFetching", updates the consent information and, when consent is Required,
// loads and shows the form with the game's time scale at 0 until the player has
// answered. The completion runs first, then IsFetching is cleared. Its status is
// read from the platform at the moment of completion. Debug consent settings
// (geography and test-device ids) come from the settings file: ads.consentDebug.
//
// ShowPrivacyOptionsForm shows the platform's privacy options form, where a player
// who has answered the consent form changes the answer (the settings offer it). It
// starts no gathering and changes no ad manager state: the platform keeps the new
// answer (consent.json), which the next launch's gathering reads.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "services/ads/consent_platform.h"

namespace game {

class ConsentManager : public engine::Behaviour {
 public:
  using OnComplete = std::function<void(services::ConsentStatus status, const std::string& message)>;

  static inline constexpr const char* kAlreadyGathered = "Consent has already been gathered or not required.";
  static inline constexpr const char* kLoadFailed = "Failed to load consent form with error: ";
  static inline constexpr const char* kShowFailed = "Failed to show consent form with error: ";
  static inline constexpr const char* kShown = "Consent showed successfully";
  static inline constexpr const char* kOptionsShown = "Privacy options form closed";
  static inline constexpr const char* kOptionsFailed = "Failed to show privacy options form with error: ";

  bool IsFetching = false;

  static void describe(engine::TypeBuilder<ConsentManager>& t);
  static ConsentManager* Instance();

  void GatherConsent(bool debugConsent, bool targetUnderAge, OnComplete onComplete);
  // The form for changing the answer; `done(message)` runs once it has closed or
  // failed (while a gathering runs it fails at once). Game time stands still meanwhile.
  void ShowPrivacyOptionsForm(std::function<void(const std::string& message)> done);
  // Whether the player has an answer the privacy options form can change.
  bool PrivacyOptionsRequired() const;
  // True exactly when the platform has no consent status yet (Unknown).
  bool ConsentStillRequired() const;
  // The debug consent settings of the settings file (defaults when it has none).
  services::ConsentDebugSettings DebugSettings() const;

  void awake() override;
  void onDestroy() override;
};

}  // namespace game

/*
 * Simulates a consent SDK: Update works out the status from the region and the kept choice, and
 * answerForm turns the player's tap into a new choice. A form is up for as long as dismissed_
 * holds its caller's callback, and both kinds of form share that one slot. Results are handed to
 * later_ rather than called directly. Status and choice are read back once, in the constructor,
 * and written after each successful update and each answer.
 */
#include "services/ads/consent_platform.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/prefs/data_file.h"
#include "engine/prefs/safe_files.h"
#include "engine/scene/json_file.h"

namespace services {
namespace {

constexpr double kUpdateSeconds = 0.3;
constexpr double kFormLoadSeconds = 0.2;

// Compares against consentStatusName, so reading and writing share one spelling. The match is
// exact: "obtained" gives nullopt. A new status has to be added to this list as well.
std::optional<ConsentStatus> parseStatus(const std::string& s) {
  for (ConsentStatus v : {ConsentStatus::Unknown, ConsentStatus::NotRequired, ConsentStatus::Required, ConsentStatus::Obtained})
    if (s == consentStatusName(v)) return v;
  return std::nullopt;
}

}  // namespace

const char* consentStatusName(ConsentStatus s) {
  switch (s) {
    case ConsentStatus::Unknown: return "Unknown";
    case ConsentStatus::NotRequired: return "NotRequired";
    case ConsentStatus::Required: return "Required";
    case ConsentStatus::Obtained: return "Obtained";
  }
  return "Unknown";
}

std::optional<DebugGeography> parseDebugGeography(const std::string& s) {
  if (s == "Disabled") return DebugGeography::Disabled;
  if (s == "EEA") return DebugGeography::EEA;
  if (s == "NotEEA") return DebugGeography::NotEEA;
  return std::nullopt;
}

ConsentPlatform::ConsentPlatform(std::filesystem::path dataDir, std::function<bool()> online, Later answerLater)
    : dataDir_(std::move(dataDir)), online_(std::move(online)), later_(std::move(answerLater)) {
  load();
}

// The debug region counts only when the list holds kSimulatorDeviceId and the geography is not
// Disabled. With regulated_ true and NotEEA set, a listed device gets false, an unlisted one still
// true.
bool ConsentPlatform::effectiveRegulated(const ConsentRequestParameters& params) const {
  if (!params.DebugSettings) return regulated_;
  const ConsentDebugSettings& d = *params.DebugSettings;
  const auto& ids = d.TestDeviceHashedIds;
  const bool thisDevice = std::find(ids.begin(), ids.end(), kSimulatorDeviceId) != ids.end();
  if (!thisDevice || d.Geography == DebugGeography::Disabled) return regulated_;
  return d.Geography == DebugGeography::EEA;
}

void ConsentPlatform::Update(const ConsentRequestParameters& params, std::function<void(std::optional<FormError>)> done) {
  underAge_ = params.TagForUnderAgeOfConsent;
  const bool online = online_();
  const bool regulated = effectiveRegulated(params);
  // The online state and region are fixed at the time of the call, while choice_ is read when the
  // report runs, so an answer given in between counts. The lambda uses this, so the platform must
  // outlive the pending report.
  later_(kUpdateSeconds, [this, online, regulated, done = std::move(done)] {
    if (!online) {
      done(FormError{"Error making request: the device is offline."});
      return;
    }
    // NotRequired leaves choice_ alone, so a later regulated update goes straight to Obtained. The
    // test below asks whether a choice exists, not what it is: a decline (false) also gives
    // Obtained.
    if (!regulated) status_ = ConsentStatus::NotRequired;
    else status_ = choice_ ? ConsentStatus::Obtained : ConsentStatus::Required;
    save();
    done(std::nullopt);
  });
}

void ConsentPlatform::LoadForm(std::function<void(std::optional<FormError>)> done) {
  const bool fail = failFormLoad || !online_();
  later_(kFormLoadSeconds, [fail, done = std::move(done)] {
    if (fail) done(FormError{"No available form can be built."});
    else done(std::nullopt);
  });
}

void ConsentPlatform::ShowForm(std::function<void(std::optional<FormError>)> dismissed) {
  // dismissed_ has room for one caller; taking a second would drop the first callback unanswered.
  if (failFormShow || formShowing()) {
    later_(0, [dismissed = std::move(dismissed)] { dismissed(FormError{"The consent form cannot be shown now."}); });
    return;
  }
  // The callback doubles as the "form is up" flag, so it must not be empty: formShowing() would
  // stay false and answerForm() would refuse the tap.
  dismissed_ = std::move(dismissed);
  optionsForm_ = false;
  engine::log().info("ConsentPlatform: consent form shown");
}

void ConsentPlatform::ShowPrivacyOptionsForm(std::function<void(std::optional<FormError>)> dismissed) {
  // The status is checked first, so during a first consent form, with the status still Required,
  // the refusal is "not required". The pointer may be captured because it refers to string
  // literals.
  const char* refusal = !privacyOptionsRequired() ? "Privacy options are not required."
                        : formShowing()           ? "The consent form cannot be shown now."
                                                  : nullptr;
  if (refusal) {
    later_(0, [refusal, dismissed = std::move(dismissed)] { dismissed(FormError{refusal}); });
    return;
  }
  dismissed_ = std::move(dismissed);
  optionsForm_ = true;
  engine::log().info("ConsentPlatform: privacy options form shown");
}

bool ConsentPlatform::answerForm(bool accept) {
  if (!formShowing()) return false;
  choice_ = accept;
  status_ = ConsentStatus::Obtained;
  save();
  engine::log().info(std::string("ConsentPlatform: consent form answered (") + (accept ? "accept" : "decline") + ")");
  // A moved-from std::function has an unspecified state, so it is cleared explicitly. The form
  // thus counts as closed before the callback runs, and the callback may open another.
  auto dismissed = std::move(dismissed_);
  dismissed_ = nullptr;
  later_(0, [dismissed = std::move(dismissed)] { dismissed(std::nullopt); });
  return true;
}

// Each key stands alone: a bad "status" leaves Unknown but a valid "personalised" is still kept. A
// document that is not an object gives the defaults without a warning.
StoredConsent readStoredConsent(const nlohmann::json& doc, const std::string& file) {
  StoredConsent stored;
  if (!doc.is_object()) return stored;
  for (const auto& [key, value] : doc.items()) {
    if (key == "status") {
      const auto status = value.is_string() ? parseStatus(value.get<std::string>()) : std::nullopt;
      if (status) stored.status = *status;
      else engine::log().warning("ConsentPlatform: " + file + ": \"status\" should be Unknown, NotRequired, Required or Obtained, is " +
                                 engine::jsonPreview(value) + "; ignored");
    } else if (key == "personalised") {
      if (value.is_boolean()) stored.personalised = value.get<bool>();
      else engine::log().warning("ConsentPlatform: " + file + ": \"personalised\" should be true or false, is " +
                                 engine::jsonPreview(value) + "; ignored");
    } else {
      engine::log().warning("ConsentPlatform: " + file + ": unknown key " + engine::jsonPreview(key) + " ignored");
    }
  }
  return stored;
}

void ConsentPlatform::load() {
  if (dataDir_.empty()) return;
  const std::filesystem::path path = dataDir_ / kConsentFile;
  const engine::DataFile file = engine::readDataFile(path);
  if (file.state == engine::DataFile::State::Missing) return;
  // A damaged file counts as no stored consent: the player is simply asked again.
  if (file.state == engine::DataFile::State::Damaged) {
    engine::log().warning("ConsentPlatform: " + path.string() + " is damaged (" + file.problem + "); " +
                          engine::setAsideDamaged(path) + "; consent is asked again");
    return;
  }
  const StoredConsent stored = readStoredConsent(file.doc, path.string());
  // The two values are not checked against each other. Obtained without a choice stands until the
  // next successful regulated Update, which finds choice_ empty and sets Required.
  status_ = stored.status;
  choice_ = stored.personalised;
}

void ConsentPlatform::save() const {
  if (dataDir_.empty()) return;
  nlohmann::json j{{"status", consentStatusName(status_)}};
  // Left out while unanswered, so that loading gives nullopt and not false, which would mean a
  // decline.
  if (choice_) j["personalised"] = *choice_;
  std::string error;
  if (!engine::replaceFile(dataDir_ / kConsentFile, j.dump() + "\n", error))
    engine::log().warning("ConsentPlatform: cannot store the consent status: " + error);
}

}  // namespace services

#include "services/ads/consent_platform.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"

namespace services {
namespace {

constexpr double kUpdateSeconds = 0.3;
constexpr double kFormLoadSeconds = 0.2;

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
  later_(kUpdateSeconds, [this, online, regulated, done = std::move(done)] {
    if (!online) {
      done(FormError{"Error making request: the device is offline."});
      return;
    }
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
  if (failFormShow || formShowing()) {
    later_(0, [dismissed = std::move(dismissed)] { dismissed(FormError{"The consent form cannot be shown now."}); });
    return;
  }
  dismissed_ = std::move(dismissed);
  optionsForm_ = false;
  engine::log().info("ConsentPlatform: consent form shown");
}

void ConsentPlatform::ShowPrivacyOptionsForm(std::function<void(std::optional<FormError>)> dismissed) {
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
  auto dismissed = std::move(dismissed_);
  dismissed_ = nullptr;
  later_(0, [dismissed = std::move(dismissed)] { dismissed(std::nullopt); });
  return true;
}

void ConsentPlatform::load() {
  if (dataDir_.empty()) return;
  std::ifstream in(dataDir_ / kConsentFile);
  if (!in) return;
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  // A damaged file counts as no stored consent: the player is simply asked again.
  if (j.is_discarded() || !j.is_object()) {
    engine::log().warning("ConsentPlatform: " + (dataDir_ / kConsentFile).string() + " is damaged; consent is asked again");
    return;
  }
  if (j.contains("status") && j["status"].is_string())
    if (auto s = parseStatus(j["status"].get<std::string>())) status_ = *s;
  if (j.contains("personalised") && j["personalised"].is_boolean()) choice_ = j["personalised"].get<bool>();
}

void ConsentPlatform::save() const {
  if (dataDir_.empty()) return;
  nlohmann::json j{{"status", consentStatusName(status_)}};
  if (choice_) j["personalised"] = *choice_;
  std::error_code ec;
  std::filesystem::create_directories(dataDir_, ec);
  const auto tmp = dataDir_ / (std::string(kConsentFile) + ".tmp");
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << j.dump() << "\n";
    if (!out) {
      engine::log().warning("ConsentPlatform: cannot store the consent status in " + tmp.string());
      return;
    }
  }
  std::filesystem::rename(tmp, dataDir_ / kConsentFile, ec);
  if (ec) engine::log().warning("ConsentPlatform: cannot store the consent status: " + ec.message());
}

}  // namespace services

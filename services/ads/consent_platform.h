#pragma once
// Stand-in for the consent platform: asks whether the player must give privacy
// consent for advertising and shows the consent form.
//
// - The player's region decides: in a regulated region consent is Required until
//   the form has been answered (then Obtained); elsewhere it is NotRequired. Debug
//   settings whose test devices include kSimulatorDeviceId (this desktop build is a
//   simulator) may force the region (EEA or NotEEA).
// - The status and the player's choice are kept across launches in
//   <dataDir>/consent.json; before the first update of a launch the status is the
//   stored one (Unknown on a first launch).
// - Update fails while the device is offline; the status is left as it was.
// - The form is a dialog (ConsentFormView draws it); answerForm() is the player's
//   tap on accept or decline.
// - Once the form has been answered (status Obtained), the privacy options form
//   lets the player change the answer: the same dialog, its answer stored the
//   same way; it gathers nothing and leaves the status Obtained.
// Every answer reaches the caller through the ThreadDispatcher, never inside the call.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace services {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };
const char* consentStatusName(ConsentStatus s);
std::optional<DebugGeography> parseDebugGeography(const std::string& s);

// The test-device identifier that stands for simulators and desktop builds.
inline constexpr const char* kSimulatorDeviceId = "SIMULATOR";
inline constexpr const char* kConsentFile = "consent.json";

struct ConsentDebugSettings {
  DebugGeography Geography = DebugGeography::Disabled;
  std::vector<std::string> TestDeviceHashedIds;
};
struct ConsentRequestParameters {
  bool TagForUnderAgeOfConsent = false;
  std::optional<ConsentDebugSettings> DebugSettings;
};
struct FormError {
  std::string Message;
};

// What consent.json holds. Reading it warns, naming `file`, about every key it does
// not know and every value of the wrong type, and keeps the rest.
struct StoredConsent {
  ConsentStatus status = ConsentStatus::Unknown;
  std::optional<bool> personalised;
};
StoredConsent readStoredConsent(const nlohmann::json& doc, const std::string& file);

class ConsentPlatform {
 public:
  // `answerLater(seconds, report)` delivers `report` through the dispatcher after
  // that much real time.
  using Later = std::function<void(double seconds, std::function<void()> report)>;
  ConsentPlatform(std::filesystem::path dataDir, std::function<bool()> online, Later answerLater);

  ConsentStatus consentStatus() const { return status_; }
  void Update(const ConsentRequestParameters& params, std::function<void(std::optional<FormError>)> done);
  void LoadForm(std::function<void(std::optional<FormError>)> done);
  void ShowForm(std::function<void(std::optional<FormError>)> dismissed);
  // True when the player has a consent answer to change (the form was answered).
  bool privacyOptionsRequired() const { return status_ == ConsentStatus::Obtained; }
  // The form again, for changing the answer; an error when there is none to change
  // or a form is already up.
  void ShowPrivacyOptionsForm(std::function<void(std::optional<FormError>)> dismissed);

  bool formShowing() const { return static_cast<bool>(dismissed_); }
  bool optionsFormShowing() const { return formShowing() && optionsForm_; }
  // The player's answer on the shown form; false when no form is up.
  bool answerForm(bool accept);
  // The stored choice: personalised adverts accepted, if the form was answered.
  std::optional<bool> choice() const { return choice_; }

  bool regulated() const { return regulated_; }
  void setRegulated(bool regulated) { regulated_ = regulated; }
  // Test switches for the platform's own failures.
  bool failFormLoad = false;
  bool failFormShow = false;
  bool tagForUnderAge() const { return underAge_; }

 private:
  bool effectiveRegulated(const ConsentRequestParameters& params) const;
  void load();
  void save() const;

  std::filesystem::path dataDir_;
  std::function<bool()> online_;
  Later later_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  std::optional<bool> choice_;
  bool regulated_ = true;
  bool underAge_ = false;
  std::function<void(std::optional<FormError>)> dismissed_;
  bool optionsForm_ = false;  // the shown form is the privacy options form
};

}  // namespace services

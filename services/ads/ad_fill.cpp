/*
 * Turns the tester's JSON settings into the AdSimulation that the simulated ad networks answer
 * from. Loading picks the document, or an empty one when there is no usable file, and hands it to
 * readAdSimulation, which starts from defaults and overwrites them key by key. The fill and timing
 * sections have their own readers. A bad entry costs one warning and leaves its default in place,
 * so one typing mistake does not lose the rest of the settings.
 */
#include "services/ads/ad_fill.h"

#include <algorithm>
#include <iterator>


#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/prefs/data_file.h"
#include "engine/scene/json_file.h"

namespace services {
namespace {

constexpr const char* kDefaultAdvertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";

void readFill(AdSimulation& sim, const nlohmann::json& fill, const std::string& file) {
  if (!fill.is_object()) {
    engine::log().warning(file + ": \"fill\" is not an object");
    return;
  }
  for (const auto& [networkName, formats] : fill.items()) {
    const auto network = parseAdNetwork(networkName);
    // The fill table has rows for Admob and Applovin only and files any other network under Admob,
    // so ironSource is refused here although it is a member of the enum.
    if (!network || *network == AdNetwork::ironSource || !formats.is_object()) {
      engine::log().warning(file + ": unknown network \"" + networkName + "\" (Admob or Applovin)");
      continue;
    }
    for (const auto& [formatName, value] : formats.items()) {
      // The is_string test comes first because get<std::string> throws on a number or an object;
      // such values become nullopt and are reported like an unknown word.
      const auto f = value.is_string() ? parseFill(value.get<std::string>()) : std::nullopt;
      if (!f) {
        engine::log().warning(file + ": fill of " + networkName + " " + formatName + " is not loaded, failing or slow");
        continue;
      }
      if (formatName == "all") {
        sim.fill.setAll(*network, *f);
      } else if (const auto format = parseAdFormat(formatName)) {
        sim.fill.set(*network, *format, *f);
      } else {
        engine::log().warning(file + ": unknown format \"" + formatName + "\"");
      }
    }
  }
}

void readSeconds(AdTimings& t, const nlohmann::json& s, const std::string& file) {
  // Pairs each accepted key with the field it fills. A new timing needs an entry here, or its key
  // is reported as unknown.
  const std::pair<const char*, double*> keys[] = {{"load", &t.load},
                                                  {"slow", &t.slow},
                                                  {"reward", &t.reward},
                                                  {"bannerRefresh", &t.bannerRefresh},
                                                  {"retry", &t.retry},
                                                  {"initialise", &t.initialise}};
  for (const auto& [key, value] : s.items()) {
    const std::string& name = key;  // clang 14 cannot capture a structured binding
    const auto known = std::find_if(std::begin(keys), std::end(keys), [&](const auto& k) { return name == k.first; });
    if (known == std::end(keys)) {
      engine::log().warning(file + ": unknown key seconds." + key + " ignored");
    } else if (value.is_number() && value.get<double>() >= 0) {
      *known->second = value.get<double>();
    } else {
      // Negative numbers end here as well as texts, so -1 for "load" keeps 0.5. Zero is accepted.
      engine::log().warning(file + ": seconds." + key + " should be a number of seconds, is " + engine::jsonPreview(value));
    }
  }
}

}  // namespace

const char* fillName(Fill f) {
  switch (f) {
    case Fill::Loaded: return "loaded";
    case Fill::Failing: return "failing";
    case Fill::Slow: return "slow";
  }
  // Reached only by a number cast to Fill that matches no enumerator; the switch has no default.
  return "loaded";
}

// Matching is exact and in lower case: "slow" parses, "Slow" gives nullopt.
std::optional<Fill> parseFill(std::string_view s) {
  if (s == "loaded") return Fill::Loaded;
  if (s == "failing") return Fill::Failing;
  if (s == "slow") return Fill::Slow;
  return std::nullopt;
}

AdSimulation loadAdSimulation(const std::filesystem::path& dataDir) {
  // Even without a data directory the defaults come from readAdSimulation, because it fills in the
  // advertising id that a plain AdSimulation lacks.
  if (dataDir.empty()) return readAdSimulation(nlohmann::json::object(), {});
  const std::filesystem::path path = dataDir / kAdSimulationFile;
  const engine::DataFile file = engine::readDataFile(path);
  // setAsideDamaged is called while the message is being built, so dropping this warning would
  // also leave the damaged file where it is.
  if (file.state == engine::DataFile::State::Damaged)
    engine::log().warning(path.string() + " is damaged (" + file.problem + "); " + engine::setAsideDamaged(path) +
                          "; the simulated ad networks use their defaults");
  // Covers a damaged file and every other state that is not Ok; both end with the defaults.
  if (file.state != engine::DataFile::State::Ok) return readAdSimulation(nlohmann::json::object(), {});
  return readAdSimulation(file.doc, path.string());
}

AdSimulation readAdSimulation(const nlohmann::json& j, const std::string& file) {
  AdSimulation sim;
  // Set before any key is read, since an empty optional means that the device gives no id. A
  // missing key therefore keeps this default, and only an explicit null clears it.
  sim.advertisingId = kDefaultAdvertisingId;
  if (!j.is_object()) return sim;
  for (const auto& [key, value] : j.items()) {
    if (key == "fill") {
      readFill(sim, value, file);
    } else if (key == "seconds") {
      if (value.is_object()) readSeconds(sim.seconds, value, file);
      else engine::log().warning(file + ": \"seconds\" should be an object of seconds, is " + engine::jsonPreview(value));
    } else if (key == "consentRegion") {
      // Comparing a JSON value with a text is simply false for other types, so a number or null
      // falls through to the warning without throwing.
      if (value == "regulated") sim.consentRegulated = true;
      else if (value == "other") sim.consentRegulated = false;
      else engine::log().warning(file + ": consentRegion should be \"regulated\" or \"other\", is " + engine::jsonPreview(value));
    } else if (key == "advertisingId") {
      if (value.is_string()) sim.advertisingId = value.get<std::string>();
      else if (value.is_null()) sim.advertisingId.reset();  // the device gives none out
      else engine::log().warning(file + ": advertisingId should be a text or null, is " + engine::jsonPreview(value));
    } else {
      engine::log().warning(file + ": unknown key " + engine::jsonPreview(key) +
                            " ignored (fill, seconds, consentRegion or advertisingId)");
    }
  }
  return sim;
}

}  // namespace services

/*
 * Builds the settings of the simulated ad networks from an optional JSON file. loadAdSimulation
 * starts from the defaults and hands the "fill" and "seconds" objects to readFill and readSeconds,
 * which overwrite just the entries they can accept. A rejected entry is skipped and does not stop
 * the ones after it. A file that cannot be opened gives the defaults without a log line.
 */
#include "services/ads/ad_fill.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"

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
    // AdFillTable has two rows, and its index() sends a network other than Applovin to the Admob
    // row, so ironSource is turned away here instead of overwriting Admob's answers.
    if (!network || *network == AdNetwork::ironSource || !formats.is_object()) {
      engine::log().warning(file + ": unknown network \"" + networkName + "\" (Admob or Applovin)");
      continue;
    }
    for (const auto& [formatName, value] : formats.items()) {
      // A non-string is treated like an unknown word, because get<std::string>() would throw on
      // it.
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
  // Pairs each key with the address of the member it sets, so one loop checks them all; a new
  // timing needs a row here to be read from the file.
  const std::pair<const char*, double*> keys[] = {{"load", &t.load},
                                                  {"slow", &t.slow},
                                                  {"reward", &t.reward},
                                                  {"bannerRefresh", &t.bannerRefresh},
                                                  {"retry", &t.retry},
                                                  {"initialise", &t.initialise}};
  for (const auto& [key, target] : keys) {
    // Must come before the lookups: operator[] on a const JSON object is undefined for a missing
    // key.
    if (!s.contains(key)) continue;
    // Zero is accepted; a negative number or a text such as "5" leaves the default in place.
    if (s[key].is_number() && s[key].get<double>() >= 0) *target = s[key].get<double>();
    else engine::log().warning(file + ": seconds." + key + " is not a number of seconds");
  }
}

}  // namespace

const char* fillName(Fill f) {
  switch (f) {
    case Fill::Loaded: return "loaded";
    case Fill::Failing: return "failing";
    case Fill::Slow: return "slow";
  }
  return "loaded";
}

std::optional<Fill> parseFill(std::string_view s) {
  if (s == "loaded") return Fill::Loaded;
  if (s == "failing") return Fill::Failing;
  if (s == "slow") return Fill::Slow;
  return std::nullopt;
}

AdSimulation loadAdSimulation(const std::filesystem::path& dataDir) {
  AdSimulation sim;
  // Set before the early returns, so the defaults they return also carry an id.
  sim.advertisingId = kDefaultAdvertisingId;
  if (dataDir.empty()) return sim;
  const std::filesystem::path path = dataDir / kAdSimulationFile;
  std::ifstream in(path);
  if (!in) return sim;
  const std::string file = path.string();
  // The arguments mean no callback, no exceptions and comments allowed, so a syntax error comes
  // back as a discarded value, which the next test catches.
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false, true);
  if (j.is_discarded() || !j.is_object()) {
    engine::log().warning(file + ": not a JSON object; the simulated ad networks use their defaults");
    return sim;
  }
  if (j.contains("fill")) readFill(sim, j["fill"], file);
  if (j.contains("seconds") && j["seconds"].is_object()) readSeconds(sim.seconds, j["seconds"], file);
  if (j.contains("consentRegion")) {
    const auto& r = j["consentRegion"];
    if (r == "regulated") sim.consentRegulated = true;
    else if (r == "other") sim.consentRegulated = false;
    else engine::log().warning(file + ": consentRegion is not \"regulated\" or \"other\"");
  }
  if (j.contains("advertisingId")) {
    if (j["advertisingId"].is_string()) sim.advertisingId = j["advertisingId"].get<std::string>();
    else sim.advertisingId.reset();  // null: the device gives none out
  }
  return sim;
}

}  // namespace services

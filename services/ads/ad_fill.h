#pragma once
// What the simulated ad networks answer: per network and format, an advert loads
// ("loaded"), fails with no fill ("failing") or arrives late ("slow"). A tester sets
// it in <dataDir>/ads_sim.json, a script with `ad-fill`:
//
//   {"fill": {"Applovin": {"Banner": "failing", "Interstitial": "slow"},
//             "Admob": {"all": "loaded"}},
//    "seconds": {"load": 0.5, "slow": 8, "reward": 5, "bannerRefresh": 15, "retry": 5},
//    "consentRegion": "regulated", "advertisingId": "38400000-8cf0-11bd-b23e-10b96e40000d"}
//
// Everything absent keeps its default: every format loads, after the times above.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "services/ads/ad_enums.h"

namespace services {

inline constexpr const char* kAdSimulationFile = "ads_sim.json";

enum class Fill { Loaded, Failing, Slow };
const char* fillName(Fill f);
std::optional<Fill> parseFill(std::string_view s);

// Real-time seconds of the simulated networks.
struct AdTimings {
  double load = 0.5;           // a "loaded" or "failing" answer
  double slow = 8;             // a "slow" answer
  double reward = 5;           // a rewarded advert must be watched this long to pay
  double bannerRefresh = 15;   // a shown banner asks for a fresh advert this often
  double retry = 5;            // a banner or advert that failed to load asks again after this
  double initialise = 0.25;    // an SDK's start-up
};

class AdFillTable {
 public:
  Fill fill(AdNetwork network, AdFormat format) const { return table_[index(network)][index(format)]; }
  void set(AdNetwork network, AdFormat format, Fill f) { table_[index(network)][index(format)] = f; }
  void setAll(AdNetwork network, Fill f) { table_[index(network)].fill(f); }

 private:
  static std::size_t index(AdNetwork n) { return n == AdNetwork::Applovin ? 1 : 0; }
  static std::size_t index(AdFormat f) { return static_cast<std::size_t>(f) % kFormats; }
  static constexpr std::size_t kFormats = 7;
  std::array<std::array<Fill, kFormats>, 2> table_{};
};

struct AdSimulation {
  AdFillTable fill;
  AdTimings seconds;
  bool consentRegulated = true;             // the player is in a region where consent is asked
  std::optional<std::string> advertisingId; // absent: the device does not give one out
};

// Reads <dataDir>/ads_sim.json when it exists. A file that is not a JSON object (or
// not a regular file, or too large) is damaged: it is set aside and the defaults
// apply. Inside a good file an unknown key or a bad value is reported in the log,
// naming the file, the key and what was expected, and the rest still applies.
AdSimulation loadAdSimulation(const std::filesystem::path& dataDir);
// The same from a parsed document; `file` names it in the warnings.
AdSimulation readAdSimulation(const nlohmann::json& doc, const std::string& file);

}  // namespace services

#pragma once
// One simulated player: the real game headless, from the splash on, played by a
// policy over what a player taps, day after day of the calendar, for a number of
// hours of play. What it earned, spent, opened and watched is measured as it goes.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace dressup::simulate {

// Fixed: the free level only, the same short look every time, no rewarded advert:
// its coins follow the free-mode win's table alone (for checking the economy).
enum class Policy { Casual, Grinder, AdAverse, Collector, Fixed };
const char* policyName(Policy p);
bool parsePolicy(const std::string& name, Policy& out);

struct PlayerSpec {
  int index = 0;
  std::uint64_t seed = 1;
  Policy policy = Policy::Casual;
  double hours = 1;
  double frameSeconds = 1.0 / 60;  // the time step of the simulated frames
};

struct PlayerResult {
  int index = 0;
  std::uint64_t seed = 0;
  double minutes = 0;       // of play
  long coinsEarned = 0;     // every increase of the balance
  long coinsSpent = 0;      // every decrease
  long coinsCalendar = 0;   // the daily prizes' part of coinsEarned
  int levels = 0;           // levels finished (rated or judged)
  int itemsBought = 0;
  int stepsMissed = 0;      // taps the policy meant that found nothing to tap
  // Minutes of play to each unlock (the challenge mode, events, bought items), by key.
  std::map<std::string, double> unlocks;
  // Full-screen adverts shown, by "format/placement".
  std::map<std::string, int> adverts;
};

// The game's data folder of this player is made under `scratch` and removed after.
PlayerResult playPlayer(const PlayerSpec& spec, const std::string& scratch);

}  // namespace dressup::simulate

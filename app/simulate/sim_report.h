#pragma once
// The simulation's report: one CSV row per player (players.csv), the adverts and
// unlocks per player in long form (adverts.csv, unlocks.csv), the spread over the
// players (summary.csv: median, 10th and 90th percentile of each figure) and a
// self-contained HTML page with SVG charts (report.html). Rows are kept in player
// order, so a report depends on the players only, never on how they were run.
#include <filesystem>
#include <string>
#include <vector>

#include "app/simulate/sim_player.h"

namespace dressup::simulate {

struct RunInfo {
  std::string policy;
  double hours = 1;
  std::uint64_t seed = 1;
  int players = 0;  // in the whole run (every shard)
};

// Writes players.csv, adverts.csv and unlocks.csv (the mergeable part).
bool writePlayerFiles(const std::filesystem::path& dir, const RunInfo& info, const std::vector<PlayerResult>& players,
                      std::string& error);
// Reads them back (a shard's folder).
bool readPlayerFiles(const std::filesystem::path& dir, RunInfo& info, std::vector<PlayerResult>& players,
                     std::string& error);
// summary.csv and report.html from every player.
bool writeSummary(const std::filesystem::path& dir, const RunInfo& info, std::vector<PlayerResult> players,
                  std::string& error);

// The p-th percentile (0..100) by linear interpolation between closest ranks.
double percentile(std::vector<double> values, double p);

}  // namespace dressup::simulate

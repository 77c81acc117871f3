#pragma once
// `dressup --simulate N ...` and `dressup --simulate-merge ...`: the economy simulator.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/simulate/sim_player.h"

namespace dressup {

int runSimulation(const CommandLine& cl);
int mergeSimulations(const CommandLine& cl);

// Plays the players on `threads` at once, each on a thread of its own; a result
// per spec in their order, nullopt (and a line in `errors`) for one that failed.
// `progress` is called on the calling thread with the number done so far.
std::vector<std::optional<simulate::PlayerResult>> playPlayers(const std::vector<simulate::PlayerSpec>& specs,
                                                               int threads, const std::string& scratch,
                                                               std::vector<std::string>& errors,
                                                               const std::function<void(int done)>& progress);

}  // namespace dressup

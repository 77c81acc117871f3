#pragma once
// `dressup --simulate N ...` and `dressup --simulate-merge ...`: the economy simulator.
#include "app/command_line.h"

namespace dressup {

int runSimulation(const CommandLine& cl);
int mergeSimulations(const CommandLine& cl);

}  // namespace dressup

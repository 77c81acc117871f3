#pragma once
// `dressup --replay FILE` and `dressup --bug-report`.
#include "app/command_line.h"

namespace dressup {

int runReplay(const CommandLine& cl);
int writeBugReport(const CommandLine& cl);

}  // namespace dressup

#pragma once
// Programs the game starts and does not wait for (the browser opener, the file
// opener of a share). Each is remembered and reaped once it has ended, on the next
// frame (the runtime calls reapEndedChildren every frame), so none lingers as a
// zombie until the game exits.
#include <string>
#include <sys/types.h>
#include <vector>

namespace engine {

// Starts `program` (looked up on PATH) with `args`, each one argument (never shell
// text). False with the reason when it could not be started.
bool startChild(const std::string& program, const std::vector<std::string>& args, std::string& error);
// Reaps every child started by startChild that has ended; never waits.
void reapEndedChildren();
// Children started and not yet reaped.
std::size_t runningChildren();

}  // namespace engine

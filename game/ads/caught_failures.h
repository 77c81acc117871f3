#pragma once
// Where the item lock hands the failures it catches: the capture service's
// exception entry point (SendExceptionEmail) with a context text naming where the
// failure was caught. Until that service is connected here, the failure goes to the
// log with its context, which is also what the entry point itself does with it.
#include <string>

namespace game {

void handOverCaughtFailure(const std::string& exception, const std::string& function);

}  // namespace game

#pragma once
// The device memory bucket sent with the "Ram" event.
#include <string>

namespace game {

// "< 1" below 1000 MB, " 1 - 2" from 1000, " 2 - 3" from 2000, " 3 - 4" from 3000 up
// to and including 4000, "> 4" above 4000. The leading blanks are part of the texts.
std::string memoryBucketText(int megabytes);

}  // namespace game

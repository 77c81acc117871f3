/*
 * Compares against ascending limits, so the first match decides: 2500 gives " 2 - 3".
 */
#include "game/analytics/memory_bucket.h"

namespace game {

std::string memoryBucketText(int megabytes) {
  if (megabytes < 1000) return "< 1";
  if (megabytes < 2000) return " 1 - 2";
  if (megabytes < 3000) return " 2 - 3";
  if (megabytes <= 4000) return " 3 - 4";
  return "> 4";
}

}  // namespace game

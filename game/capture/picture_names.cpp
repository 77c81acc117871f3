/*
 * Turns a local moment and a product name into the texts used for saved pictures. Both file name
 * functions first split the moment into plain integers through wallTime, then differ in padding
 * and separators. Nothing is kept between calls, so the same input gives the same name again.
 */
#include "game/capture/picture_names.h"

#include <chrono>
#include <cstdio>

namespace game {
namespace {

struct WallTime {
  int year, month, day, hour, minute, second;
};

WallTime wallTime(const engine::LocalDateTime& at) {
  const auto date = engine::localDate(at);
  // Counted as whole seconds since midnight: 10304 splits into hour 2, minute 51 and second 44.
  const auto time = engine::localTimeOfDay(at).count();
  return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(time / 3600),
          static_cast<int>(time / 60 % 60), static_cast<int>(time % 60)};
}

}  // namespace

std::string fileNameByDate(const engine::LocalDateTime& at) {
  const WallTime t = wallTime(at);
  return std::to_string(t.year) + std::to_string(t.month) + std::to_string(t.day) + "_" + std::to_string(t.hour) +
         std::to_string(t.minute) + std::to_string(t.second);
}

std::string galleryAlbum(const std::string& productName) { return productName + " Captures"; }

std::string galleryFileName(const std::string& productName, const engine::LocalDateTime& at) {
  const WallTime t = wallTime(at);
  // A four-digit year makes a stamp of 19 characters plus the terminator, well inside the buffer.
  char stamp[40];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d-%02d-%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return productName + "_Capture{0}_" + stamp + ".png";
}

}  // namespace game

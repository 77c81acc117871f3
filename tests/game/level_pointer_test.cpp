// The judges' board turns the winning side's pointer in 3D at each stage: on the
// screen's pixels each needle keeps at least half its length (it is not folded to a
// speck) and points another way at every stage.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/script/frame_picture.h"
#include "engine/ui/ui_transform.h"
#include "shipped_level_fixture.h"

namespace shipped_level {
namespace {

using game::DressUp;

constexpr int kWidth = 1080, kHeight = 1920;  // the canvas, one pixel a unit
constexpr double kNeedleLength = 160.0 * 68 / 190;  // the needle of the 160-unit pointer sprite
constexpr double kHubRadius = 160.0 * 14 / 190;

struct Needle {
  double length = 0;  // from the hub to its farthest pixel
  double degrees = 0; // mean direction of its pixels, counter-clockwise from +x
};

// The needle's pixels (its magenta) in the dial around the pointer's centre.
Needle needleIn(const engine::Image& rgba, engine::Vec2 centre) {
  const int cx = static_cast<int>(centre.x) + kWidth / 2, cy = kHeight / 2 - static_cast<int>(centre.y);
  Needle n;
  double sx = 0, sy = 0;
  for (int y = cy - 80; y <= cy + 80; ++y)
    for (int x = cx - 80; x <= cx + 80; ++x) {
      const engine::Rgba8 p = rgba.at(x, y);
      if (std::abs(p.r - 0xC2) > 40 || std::abs(p.g - 0x18) > 40 || std::abs(p.b - 0x5B) > 40) continue;
      const double dx = x - cx, dy = cy - y, r = std::hypot(dx, dy);
      if (r < kHubRadius) continue;
      n.length = std::max(n.length, r);
      sx += dx / r;
      sy += dy / r;
    }
  n.degrees = std::atan2(sy, sx) * 180 / 3.14159265358979;
  return n;
}

// The look decides which side wins, so launches with several seeds reach both
// pointers; the one the stages turned is measured.
TEST_F(ShippedLevelTest, TheWinningPointerKeepsItsLengthAndTurnsAtEveryStage) {
  constexpr int kStageFrames = 294, kPointerSetAt = 144;
  const std::string board = "Level/Canvas/Panels/SubmittingPanel/Board/";
  std::set<std::string> measured;
  for (std::uint64_t seed = 1; seed <= 20 && measured.size() < 2; ++seed) {
    makeRuntime(seed);
    DressUp& d = load(kMulti);
    d.DescriptionCross();  // nothing over the board
    frames(kFramesPerSecond);
    d.Undressed = false;  // judged, and with no dress the winner is drawn
    object("Level/Canvas/Panels/SubmittingPanel").setActive(true);
    d.SubmittedPanelFunction();
    std::string turned;
    std::vector<double> directions;
    int at = 0;
    for (int stage = 0; stage < 3; ++stage) {
      const int when = stage * kStageFrames + kPointerSetAt + 20;
      frames(when - at);
      at = when;
      if (turned.empty())
        for (const char* name : {"MyPointer", "OtherPointer"})
          if (object(board + name).localEulerAngles().x != 0) turned = name;
      ASSERT_FALSE(turned.empty()) << "no pointer turned";
      if (measured.count(turned)) break;
      SCOPED_TRACE(turned + ", stage " + std::to_string(stage));
      const engine::Affine2 world = engine::worldAffine(object(board + turned));
      const engine::Image frame = engine::renderFrame(rt(), kWidth, kHeight);
      ASSERT_EQ(frame.width, kWidth);
      const Needle needle = needleIn(frame, {world.tx, world.ty});
      EXPECT_GE(needle.length, kNeedleLength / 2) << "the needle is " << needle.length << " long";
      directions.push_back(needle.degrees);
    }
    if (directions.size() < 3) continue;
    EXPECT_GT(std::fabs(directions[1] - directions[0]), 3.0) << turned << ": " << directions[0] << " then " << directions[1];
    EXPECT_GT(std::fabs(directions[2] - directions[1]), 3.0) << turned << ": " << directions[1] << " then " << directions[2];
    measured.insert(turned);
  }
  EXPECT_EQ(measured.size(), 2u) << "both pointers were measured";
}

}  // namespace
}  // namespace shipped_level

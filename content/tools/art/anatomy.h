#pragma once
// The character's shape in frame coordinates, shared by the body and everything worn on it.
// "Right" means the character's right, which is the viewer's left (x < 300).
#include <cairo.h>

#include "paint.h"

namespace art::anatomy {

constexpr double kMid = 300;
inline Pt mirror(Pt p) { return {2 * kMid - p.x, p.y}; }

constexpr Pt kEyeRight{268, 170}, kEyeLeft{332, 170};
constexpr Pt kLips{300, 228};
constexpr Pt kEarRight{221, 180}, kEarLeft{379, 180};
constexpr Pt kWristRight{160, 628};
constexpr double kNeckY = 292;     // base of the neck
constexpr double kWaistY = 474;    // natural waist
constexpr double kHipY = 560;

// Point and radius along the right arm, t = 0 at the shoulder joint .. 1 at the wrist.
Pt arm_point(double t);
double arm_radius(double t);
// Point and radius along the right leg, t = 0 at the hip .. 1 at the ankle.
Pt leg_point(double t);
double leg_radius(double t);
double torso_half_width(double y);  // half width of the torso at height y

// Paths (added to the current path). grow widens the shape for clothes worn over it.
void head_path(cairo_t* cr, double grow = 0);
void ear_path(cairo_t* cr, bool left);
void neck_path(cairo_t* cr, double grow = 0);
void torso_path(cairo_t* cr, double grow = 0);
void arm_path(cairo_t* cr, double t0, double t1, double grow = 0, bool round_start = true,
              bool round_end = true);  // right arm; mirror for the left
void leg_path(cairo_t* cr, double t0, double t1, double grow = 0, bool round_start = true,
              bool round_end = true);  // right leg; mirror for the left
void foot_path(cairo_t* cr, double grow = 0);  // right foot
void hand_path(cairo_t* cr, double grow = 0);  // right hand, relaxed with a light grip

// Local frame of the right hand: origin at the wrist, +y along the forearm, +x towards the body.
void hand_transform(cairo_t* cr);
// Where the right hand's curled fingers close (bag handles, bouquet stems).
Pt grip_point();

// Each body part as its own sub path, in one call per part, for union painting.
template <typename F>
void for_each_body_part(cairo_t* cr, F&& fill_part) {
  auto part = [&](auto&& path) {
    cairo_new_path(cr);
    path();
    fill_part();
  };
  part([&] { ear_path(cr, false); });
  part([&] { ear_path(cr, true); });
  part([&] { neck_path(cr); });
  part([&] { torso_path(cr); });
  for (int side = 0; side < 2; ++side) {
    cairo_save(cr);
    if (side == 1) {
      cairo_translate(cr, 2 * kMid, 0);
      cairo_scale(cr, -1, 1);
    }
    part([&] { arm_path(cr, 0, 1); });
    part([&] { leg_path(cr, 0, 1); });
    part([&] { foot_path(cr); });
    cairo_restore(cr);
  }
  part([&] { head_path(cr); });
}

}  // namespace art::anatomy

/*
 * Turns a few fixed tables of centre-line points and radii into body outlines, and answers
 * questions about points on the same figure. Arms and legs are sampled by a parameter t and handed
 * on as tubes, while the torso is a half outline that gets mirrored and the head, foot and hand
 * are written out as coordinates. The path functions only add to the cairo context's current path,
 * so the caller decides whether to fill, stroke or clip. Limb, foot and hand shapes exist for the
 * character's right side only, and callers flip the context for the left.
 */
#include "anatomy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace art::anatomy {

namespace {

// Nodes are evenly spaced in t whatever their real distance: node i of the arm sits at t = i / 4,
// so t = 0.75 is exactly (173, 560). Adding a node shifts the meaning of every t passed by
// callers.
constexpr std::array<Pt, 5> kArm = {{{222, 334}, {204, 410}, {187, 490}, {173, 560}, kWristRight}};
// Radii pair with the points by index, so both arrays must keep the same length.
constexpr std::array<double, 5> kArmR = {22, 19, 15.5, 13.5, 11};
constexpr std::array<Pt, 6> kLeg = {{{262, 585}, {261, 700}, {261, 850}, {262, 935}, {264, 1030}, {266, 1098}}};
constexpr std::array<double, 6> kLegR = {39, 31, 21.5, 24, 17.5, 13};

// Right half of the torso from the neck down to the crotch.
constexpr std::array<Pt, 15> kTorso = {{{317, 250},
                                        {318, 284},
                                        {345, 299},
                                        {368, 307},
                                        {386, 318},
                                        {393, 345},
                                        {377, 372},
                                        {374, 405},
                                        {362, 440},
                                        {350, kWaistY},
                                        {360, 515},
                                        {377, kHipY},
                                        {373, 600},
                                        {342, 622},
                                        {300, 632}}};

template <std::size_t N>
Pt along(const std::array<Pt, N>& pts, double t) {
  const double f = std::clamp(t, 0.0, 1.0) * (N - 1);
  // The cap at N - 2 keeps i + 1 inside the array when t is 1. For the arm, t = 1 gives f = 4, i =
  // 3 and u = 1, which lands exactly on the wrist.
  const std::size_t i = std::min(static_cast<std::size_t>(f), N - 2);
  const double u = f - static_cast<double>(i);
  return {pts[i].x + (pts[i + 1].x - pts[i].x) * u, pts[i].y + (pts[i + 1].y - pts[i].y) * u};
}

template <std::size_t N>
double along(const std::array<double, N>& r, double t) {
  const double f = std::clamp(t, 0.0, 1.0) * (N - 1);
  const std::size_t i = std::min(static_cast<std::size_t>(f), N - 2);
  const double u = f - static_cast<double>(i);
  // Arm example: t = 0.6 gives f = 2.4, i = 2 and u = 0.4, so the radius is 15.5 - 2 * 0.4 = 14.7.
  return r[i] + (r[i + 1] - r[i]) * u;
}

// A tube covering [t0, t1] of a centre line, keeping the original nodes inside the span.
template <std::size_t N>
void tube(cairo_t* cr, const std::array<Pt, N>& pts, const std::array<double, N>& rad, double t0, double t1,
          double grow, bool rs, bool re) {
  std::vector<Pt> c;
  std::vector<double> r;
  c.push_back(along(pts, t0));
  r.push_back(along(rad, t0) + grow);
  for (std::size_t i = 1; i + 1 < N; ++i) {
    const double ti = static_cast<double>(i) / (N - 1);
    // Nodes within 0.02 of either end are dropped, because the sampled end points already stand
    // there and near duplicates would crowd the outline. For the leg over [0, 0.5] the nodes at
    // 0.2 and 0.4 stay.
    if (ti > t0 + 0.02 && ti < t1 - 0.02) {
      c.push_back(pts[i]);
      r.push_back(rad[i] + grow);
    }
  }
  c.push_back(along(pts, t1));
  r.push_back(along(rad, t1) + grow);
  limb_path(cr, c, r, rs, re);
}

}  // namespace

Pt arm_point(double t) { return along(kArm, t); }
double arm_radius(double t) { return along(kArmR, t); }
Pt leg_point(double t) { return along(kLeg, t); }
double leg_radius(double t) { return along(kLegR, t); }

double torso_half_width(double y) {
  // Starts at node 6, below the shoulder and chest bulge. At y = 457, halfway between 440 and 474,
  // x is 356 and the half width 56.
  for (std::size_t i = 6; i + 1 < kTorso.size(); ++i) {
    if (y >= kTorso[i].y && y <= kTorso[i + 1].y) {
      const double u = (y - kTorso[i].y) / (kTorso[i + 1].y - kTorso[i].y);
      return kTorso[i].x + (kTorso[i + 1].x - kTorso[i].x) * u - kMid;
    }
  }
  // Heights above node 6 get its constant half width of 77, and heights below the crotch get 0.
  return y < kTorso[6].y ? kTorso[6].x - kMid : 0;
}

void head_path(cairo_t* cr, double g) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 300, 60 - g);
  cairo_curve_to(cr, 352 + g, 60 - g, 381 + g, 98, 380 + g, 156);
  // The jaw corner moves by 0.7 of grow on both axes, so its diagonal shift is about grow, like
  // the straight sides.
  cairo_curve_to(cr, 379 + g, 200, 364 + g, 232, 338 + g * 0.7, 252 + g * 0.7);
  cairo_curve_to(cr, 324, 262 + g, 310, 266 + g, 300, 266 + g);
  cairo_curve_to(cr, 290, 266 + g, 276, 262 + g, 262 - g * 0.7, 252 + g * 0.7);
  cairo_curve_to(cr, 236 - g, 232, 221 - g, 200, 220 - g, 156);
  cairo_curve_to(cr, 219 - g, 98, 248 - g, 60 - g, 300, 60 - g);
  cairo_close_path(cr);
}

void ear_path(cairo_t* cr, bool left) {
  const Pt c = left ? kEarLeft : kEarRight;
  ellipse_path(cr, c.x, c.y, 10, 21);
}

// Grow widens the neck sideways only; its top and height stay put.
void neck_path(cairo_t* cr, double g) { rounded_rect(cr, 283 - g, 225, 34 + 2 * g, 80, 10); }

void torso_path(cairo_t* cr, double g) {
  std::vector<Pt> pts;
  // The crotch point lies on the centre line and must not move, or the two halves would no longer
  // meet there. Growth is horizontal only, so the heights are unchanged.
  for (const Pt& p : kTorso) pts.push_back({p.x + (p.x > kMid + 1 ? g : 0), p.y});
  // Walks back up from the point before the crotch, so the shared centre point is not doubled: 15
  // points plus 14 mirrored ones make 29.
  for (std::size_t i = kTorso.size() - 1; i-- > 0;) pts.push_back(mirror(pts[i]));
  smooth_closed(cr, pts);
}

void arm_path(cairo_t* cr, double t0, double t1, double g, bool rs, bool re) { tube(cr, kArm, kArmR, t0, t1, g, rs, re); }

void leg_path(cairo_t* cr, double t0, double t1, double g, bool rs, bool re) { tube(cr, kLeg, kLegR, t0, t1, g, rs, re); }

void foot_path(cairo_t* cr, double g) {
  // Three-quarter view on a raised heel, toes turned outwards (to the viewer's left).
  const std::array<Pt, 12> p = {{{257 - g, 1090},
                                 {276 + g, 1090},
                                 {279 + g, 1118},
                                 {277 + g, 1142},
                                 {270 + g * 0.7, 1153 + g},
                                 {250, 1161 + g},
                                 {236, 1171 + g},
                                 {223 - g * 0.7, 1173 + g},
                                 {219 - g, 1166},
                                 {229 - g * 0.7, 1151 - g * 0.7},
                                 {247 - g * 0.7, 1128 - g * 0.7},
                                 {255 - g, 1108}}};
  smooth_closed(cr, p);
}

void hand_transform(cairo_t* cr) {
  const Pt e = arm_point(0.75);
  const double dx = kWristRight.x - e.x, dy = kWristRight.y - e.y;
  // The forearm runs from (173, 560) to (160, 628), about 100.8 degrees in cairo's y-down space.
  // Taking off 90 leaves a turn of 10.8 degrees that brings +y onto the forearm. The matrix stays
  // changed, so callers save and restore around this.
  const double angle = std::atan2(dy, dx) - kPi / 2;
  cairo_translate(cr, kWristRight.x, kWristRight.y);
  cairo_rotate(cr, angle);
}

Pt grip_point() {
  const Pt e = arm_point(0.75);
  const double dx = kWristRight.x - e.x, dy = kWristRight.y - e.y;
  const double len = std::hypot(dx, dy);
  // This is the point (2, 50) of the hand's local frame worked out by hand, about (152.6, 677.5)
  // in frame coordinates. It must follow hand_transform if that changes.
  return {kWristRight.x + dx / len * 50 + dy / len * 2, kWristRight.y + dy / len * 50 - dx / len * 2};
}

void hand_path(cairo_t* cr, double g) {
  cairo_save(cr);
  hand_transform(cr);
  const std::array<Pt, 12> pts = {{{-11 - g, -6},
                                   {-13 - g, 16},
                                   {-14 - g, 36},
                                   {-12 - g, 54},
                                   {-6, 64 + g},
                                   {3, 65 + g},
                                   {10 + g, 58},
                                   {13 + g, 46},
                                   {17 + g, 36},
                                   {15 + g, 22},
                                   {11 + g, 8},
                                   {11 + g, -6}}};
  smooth_closed(cr, pts);
  // Restoring the matrix keeps the path, which cairo does not treat as saved state, so the caller
  // strokes the placed hand under its own matrix.
  cairo_restore(cr);
}

}  // namespace art::anatomy

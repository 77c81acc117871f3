// Easing curves against the published equations, and easing names from data.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/tween/easing.h"

using engine::Ease;
using engine::applyEase;
using engine::easeFromName;

namespace {

struct Curve {
  const char* name;  // as data writes it
  Ease ease;
};

// Both the end point test and the name test walk this table, so a curve added here is covered by
// both. Each name must begin with "ease", because the name test cuts off the first four
// characters.
const Curve kCurves[] = {
    {"easeLinear", Ease::Linear},
    {"easeInQuad", Ease::InQuad},       {"easeOutQuad", Ease::OutQuad},       {"easeInOutQuad", Ease::InOutQuad},
    {"easeInCubic", Ease::InCubic},     {"easeOutCubic", Ease::OutCubic},     {"easeInOutCubic", Ease::InOutCubic},
    {"easeInSine", Ease::InSine},       {"easeOutSine", Ease::OutSine},       {"easeInOutSine", Ease::InOutSine},
    {"easeInBack", Ease::InBack},       {"easeOutBack", Ease::OutBack},       {"easeInOutBack", Ease::InOutBack},
    {"easeInBounce", Ease::InBounce},   {"easeOutBounce", Ease::OutBounce},   {"easeInOutBounce", Ease::InOutBounce},
    {"easeInElastic", Ease::InElastic}, {"easeOutElastic", Ease::OutElastic}, {"easeInOutElastic", Ease::InOutElastic},
    {"easeInExpo", Ease::InExpo},       {"easeOutExpo", Ease::OutExpo},       {"easeInOutExpo", Ease::InOutExpo},
};

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
  for (const Curve& c : kCurves) {
    SCOPED_TRACE(c.name);
    // The raw in-expo formula 2^(10t - 10) gives about 0.00098 at t = 0, so this near-exact
    // comparison passes only if the end point is handled apart from the formula.
    EXPECT_FLOAT_EQ(applyEase(c.ease, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(applyEase(c.ease, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(applyEase(c.ease, -0.5f), 0.0f);
    EXPECT_FLOAT_EQ(applyEase(c.ease, 1.5f), 1.0f);
    // Continuous at the ends: no jump from the clamped value.
    EXPECT_NEAR(applyEase(c.ease, 1e-4f), 0.0f, 2e-3f);
    // The bound is wide enough for curves that approach their end with a small gap: out-expo, 1 -
    // 2^(-10t), is still about 0.00098 short here.
    EXPECT_NEAR(applyEase(c.ease, 1.0f - 1e-4f), 1.0f, 2e-3f);
  }
}

struct Point {
  Ease ease;
  float t;
  // May lie outside 0..1, since only the input is clamped: in-back dips to about -0.088 and
  // out-back rises to about 1.088 at t = 0.5. Worked example for out-bounce at 0.5: the second arc
  // applies, t - 1.5/2.75 is about -0.04545, and 7.5625 times its square plus 0.75 is 0.765625.
  // In-bounce at 0.5 is 1 minus that, 0.234375.
  float expected;  // worked out by hand from the equations
};

// back: c1 = 1.70158, c3 = c1 + 1, in-out c2 = c1 * 1.525; bounce: n = 7.5625, d = 2.75;
// elastic: c4 = 2pi/3, in-out c5 = 2pi/4.5.
const Point kPoints[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InQuad, 0.25f, 0.0625f},       {Ease::InQuad, 0.5f, 0.25f},         {Ease::InQuad, 0.75f, 0.5625f},
    {Ease::OutQuad, 0.25f, 0.4375f},      {Ease::OutQuad, 0.5f, 0.75f},        {Ease::OutQuad, 0.75f, 0.9375f},
    {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::InOutQuad, 0.5f, 0.5f},       {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},        {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},   {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::InSine, 0.5f, 0.29289322f},    {Ease::OutSine, 0.25f, 0.38268343f}, {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.25f, 0.14644661f}, {Ease::InOutSine, 0.5f, 0.5f},
    {Ease::InBack, 0.25f, -0.06413656f},  {Ease::InBack, 0.5f, -0.0876975f},   {Ease::InBack, 0.75f, 0.18259031f},
    {Ease::OutBack, 0.25f, 0.81740969f},  {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::OutBack, 0.75f, 1.06413656f},
    {Ease::InOutBack, 0.25f, -0.09968184f}, {Ease::InOutBack, 0.5f, 0.5f},
    {Ease::OutBounce, 0.25f, 0.47265625f}, {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBounce, 0.75f, 0.97265625f},
    {Ease::OutBounce, 0.95f, 0.98453125f},
    {Ease::InBounce, 0.25f, 0.02734375f}, {Ease::InBounce, 0.5f, 0.234375f},   {Ease::InBounce, 0.75f, 0.52734375f},
    {Ease::InOutBounce, 0.25f, 0.1171875f}, {Ease::InOutBounce, 0.75f, 0.8828125f},
    {Ease::InElastic, 0.25f, -0.00552427f}, {Ease::InElastic, 0.5f, -0.015625f}, {Ease::InElastic, 0.75f, 0.08838835f},
    {Ease::OutElastic, 0.25f, 0.91161165f}, {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::OutElastic, 0.75f, 1.00552427f},
    {Ease::InOutElastic, 0.25f, 0.01196945f}, {Ease::InOutElastic, 0.75f, 0.98803055f},
    {Ease::InExpo, 0.5f, 0.03125f},       {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},  {Ease::InOutExpo, 0.75f, 0.984375f},
};

TEST(Easing, MatchesThePublishedEquations) {
  for (const Point& p : kPoints) {
    // A Point carries no name, so a failure shows the enum's number together with t.
    SCOPED_TRACE(testing::Message() << "curve " << static_cast<int>(p.ease) << " at t=" << p.t);
    // An absolute tolerance, which leaves room for float rounding and for the rounded decimals in
    // the table.
    EXPECT_NEAR(applyEase(p.ease, p.t), p.expected, 2e-6f);
  }
}

TEST(Easing, NamesIgnoreLetterCaseAndTheEasePrefix) {
  for (const Curve& c : kCurves) {
    const std::string full = c.name;
    const std::string bare = full.substr(4);  // "InOutQuad"
    // The lower-case form is made from the bare name and the upper-case one from the full name, so
    // case and prefix are varied together: "easeInOutQuad", "InOutQuad", "inoutquad" and
    // "EASEINOUTQUAD".
    std::string lower = bare, upper = full;
    // The cast to unsigned char is required because tolower and toupper are undefined for negative
    // values other than EOF, and plain char may be signed.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (const std::string& name : {full, bare, lower, upper}) {
      SCOPED_TRACE(name);
      // Comparing optionals makes an unknown name fail the check instead of reading an empty
      // value.
      EXPECT_EQ(easeFromName(name), std::optional<Ease>(c.ease));
    }
  }
  // A name has to match as a whole: the prefix alone names no curve, "quad" lacks a direction, a
  // doubled last letter is not forgiven and spaces are not skipped.
  for (const char* bad : {"", "ease", "quad", "easeOutBackk", "punch", "in out quad"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(easeFromName(bad), std::nullopt);
  }
}

}  // namespace

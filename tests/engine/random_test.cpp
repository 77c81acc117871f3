/*
 * Draws many values from generators with fixed seeds, so a failing run can be repeated exactly.
 * Integer ranges leave out the upper bound and float ranges may return it, while an empty or
 * reversed range gives back its lower bound. The remaining tests compare the sequences of equal
 * and different seeds and measure how evenly draws fall into ten buckets.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

namespace engine {
namespace {

TEST(RandomTest, IntRangeStaysInHalfOpenInterval) {
  struct Case {
    int a, b;
    bool expectEnds;  // span small enough that a and b - 1 must show up
  };
  // INT_MIN to INT_MAX spans 2^32 - 1 values, so a width computed in int would overflow. Both ends
  // are expected only for small spans: 20000 draws cover the 37 values of 100..137 many times
  // over, but could easily miss one value out of two million.
  const Case cases[] = {{0, 10, true},  {-5, 5, true},         {0, 2, true},     {0, 1, true},
                        {-3, -1, true}, {7, 8, true},          {100, 137, true}, {INT_MIN, INT_MAX, false},
                        {INT_MIN, INT_MIN + 3, true}, {INT_MAX - 3, INT_MAX, true}, {-1000000, 1000000, false}};
  Random random(42);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + ".." + std::to_string(c.b));
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
      const int v = random.range(c.a, c.b);
      ASSERT_GE(v, c.a);
      ASSERT_LT(v, c.b);
      sawLow = sawLow || v == c.a;
      sawHigh = sawHigh || v == c.b - 1;
    }
    if (c.expectEnds) {
      EXPECT_TRUE(sawLow);
      EXPECT_TRUE(sawHigh);
    }
  }
}

TEST(RandomTest, FloatRangeStaysInClosedInterval) {
  struct Case {
    float a, b;
  };
  // The width of -FLT_MAX..FLT_MAX is too large for a float and would become infinite, which
  // isfinite catches. Near 1e7 neighbouring floats are 1 apart, so the last range holds just two
  // values.
  const Case cases[] = {{0.0f, 1.0f}, {-2.5f, 2.5f}, {1e-3f, 2e-3f}, {-FLT_MAX, FLT_MAX}, {1e7f, 1e7f + 1.0f}};
  Random random(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + ".." + std::to_string(c.b));
    for (int i = 0; i < 20000; ++i) {
      const float v = random.range(c.a, c.b);
      ASSERT_TRUE(std::isfinite(v));
      ASSERT_GE(v, c.a);
      ASSERT_LE(v, c.b);
    }
  }
}

TEST(RandomTest, FloatRangeReachesBothEnds) {
  // Between two neighbouring floats every draw rounds to one end or the other.
  const float a = 1.0f;
  const float b = std::nextafter(a, 2.0f);
  Random random(3);
  bool sawA = false, sawB = false;
  for (int i = 0; i < 1000; ++i) {
    const float v = random.range(a, b);
    ASSERT_TRUE(v == a || v == b);
    sawA = sawA || v == a;
    sawB = sawB || v == b;
  }
  EXPECT_TRUE(sawA);
  EXPECT_TRUE(sawB);
}

TEST(RandomTest, DegenerateRangesReturnLowerBound) {
  Random random(1);
  EXPECT_EQ(random.range(5, 5), 5);
  EXPECT_EQ(random.range(5, 3), 5);
  EXPECT_EQ(random.range(INT_MAX, INT_MIN), INT_MAX);
  EXPECT_EQ(random.range(2.0f, 2.0f), 2.0f);
  EXPECT_EQ(random.range(3.0f, 1.0f), 3.0f);
  // Every ordered comparison with NaN is false, so this bound must end up with the degenerate
  // ranges too.
  EXPECT_EQ(random.range(3.0f, NAN), 3.0f);
}

TEST(RandomTest, SameSeedSameSequence) {
  Random first(123), second(123), other(124);
  std::vector<std::uint64_t> a, b, c;
  for (int i = 0; i < 100; ++i) {
    a.push_back(first.next());
    b.push_back(second.next());
    c.push_back(other.next());
  }
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);

  first.reseed(123);
  EXPECT_EQ(first.seed(), 123u);
  // a[0] is the first draw for seed 123, so reseeding has to restart the sequence and not continue
  // it.
  EXPECT_EQ(first.next(), a[0]);

  Random zero(0);  // the all-zero seed must not get stuck
  EXPECT_NE(zero.next(), zero.next());
}

// Loose chi-square check: bucket counts must not stray far from even.
TEST(RandomTest, DrawsAreRoughlyUniform) {
  constexpr int kBuckets = 10;
  constexpr int kDraws = 100000;
  // Critical value for 9 degrees of freedom at p = 0.001 is about 27.9.
  constexpr double kLimit = 27.9;
  struct Case {
    const char* name;
    int (*bucket)(Random&);
  };
  // Each function must return 0 to 9. For the full range, the value is shifted to start at 0 and
  // divided by 429496730, so the largest, 4294967294, gives 9. The float range can return 1.0,
  // which would give 10, hence the min.
  const Case cases[] = {
      {"int 0..10", [](Random& r) { return r.range(0, 10); }},
      {"int -20..30 by 5", [](Random& r) { return (r.range(-20, 30) + 20) / 5; }},
      {"int full range top bits",
       [](Random& r) { return static_cast<int>((static_cast<std::int64_t>(r.range(INT_MIN, INT_MAX)) - INT_MIN) /
                                                ((static_cast<std::int64_t>(UINT_MAX) / kBuckets) + 1)); }},
      {"float 0..1", [](Random& r) { return std::min(static_cast<int>(r.range(0.0f, 1.0f) * kBuckets), kBuckets - 1); }},
      {"low bits of next", [](Random& r) { return static_cast<int>(r.next() % kBuckets); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Random random(2024);
    std::vector<int> counts(kBuckets, 0);
    for (int i = 0; i < kDraws; ++i) {
      const int b = c.bucket(random);
      ASSERT_GE(b, 0);
      ASSERT_LT(b, kBuckets);
      ++counts[static_cast<std::size_t>(b)];
    }
    const double expected = static_cast<double>(kDraws) / kBuckets;
    double chi = 0;
    // With 10000 draws expected in a bucket, one that gets 10100 adds 100 * 100 / 10000 = 1 to the
    // sum.
    for (int n : counts) chi += (n - expected) * (n - expected) / expected;
    EXPECT_LT(chi, kLimit);
  }
}

}  // namespace
}  // namespace engine

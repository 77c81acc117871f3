// Particle emission: bursts, rate, bounds, stop, lifetime, looping and repeatability.
#include <gtest/gtest.h>

#include <set>


#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/particle_system.h"
#include "support/test_runtime.h"

using namespace engine;
using testing_support::TestRuntime;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Loads a scene with one emitter "FX" at (100, 200), configured by `setup`.
ParticleSystem& loadEmitter(TestRuntime& rt, const std::function<void(ParticleSystem&)>& setup) {
  ParticleSystem* ps = nullptr;
  rt.load("P", [&](Scene& s, Runtime&) {
    SceneObject& o = s.root().createChild("FX");
    o.setLocalPosition({100, 200, 0});
    ps = &o.add<ParticleSystem>();
    // Emission is off and the lifetime long by default, so a test sees just the particles it asks
    // for and none expire unless it shortens the lifetime.
    ps->rate = 0;
    ps->burst = 0;
    ps->lifetime = 10;
    // Runs inside the load callback because play() releases the burst before load returns;
    // settings made afterwards would miss it.
    setup(*ps);
  });
  return *ps;
}

float degreesBetween(float ax, float ay, float bx, float by) {
  // atan2 of cross and dot product gives the signed angle without normalising either vector. From
  // (0, 1) to (1, 1) the cross is -1 and the dot 1, so -45, returned as 45 degrees.
  const float d = std::atan2(ax * by - ay * bx, ax * bx + ay * by);
  return std::fabs(d) * 180.0f / kPi;
}

TEST(ParticleSystemTest, BurstAtPlayThenRateStaysWithinTheCone) {
  struct Case {
    float rotationZ;
    float spread;
  } cases[] = {{0, 40}, {90, 10}, {-45, 0}, {180, 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE("rotation " + std::to_string(c.rotationZ) + " spread " + std::to_string(c.spread));
    TestRuntime rt("particles-cone");
    ParticleSystem& ps = loadEmitter(rt, [&](ParticleSystem& p) {
      p.object().setLocalEulerAngles({0, 0, c.rotationZ});
      p.burst = 12;
      p.rate = 60;
      p.speed = 100;
      p.spread = c.spread;
      // Longer than the half second simulated, so no particle dies and the count below is births
      // alone.
      p.lifetime = 2;
    });
    ASSERT_EQ(ps.particles().size(), 12u) << "the burst is out at play()";
    for (const auto& p : ps.particles()) EXPECT_EQ(p.position, (Vec3{100, 200, 0}));

    rt->runSeconds(0.5);
    // 12 from the burst plus 60 * 0.5 = 30 from the rate, give or take one at a frame boundary.
    EXPECT_NEAR(static_cast<double>(ps.particles().size()), 12.0 + 30.0, 1.0);
    // The emitter's up axis turned by its z rotation: 90 degrees gives (-1, 0), pointing left.
    const float upX = -std::sin(c.rotationZ * kPi / 180), upY = std::cos(c.rotationZ * kPi / 180);
    float widest = 0;
    for (const auto& p : ps.particles()) {
      const float dx = p.position.x - 100, dy = p.position.y - 200;
      const float dist = std::hypot(dx, dy);
      // The oldest particles flew 0.5 s at speed 100, so 50 units is the farthest reach.
      EXPECT_LE(dist, 100 * 0.5f + 1e-3f);
      // At the emitter's own position there is no direction to measure.
      if (dist < 1e-3f) continue;  // emitted this very frame
      const float off = degreesBetween(upX, upY, dx, dy);
      // The spread is the full opening angle: 40 allows 20 degrees to either side. The check after
      // the loop wants at least one particle beyond 10, so that flying straight up does not pass.
      EXPECT_LE(off, c.spread / 2 + 0.01f);
      widest = std::max(widest, off);
    }
    if (c.spread > 0) {
      EXPECT_GT(widest, c.spread / 4) << "directions use the spread";
    }
  }
}

TEST(ParticleSystemTest, StopEndsEmissionAndParticlesDieAfterTheirLifetime) {
  TestRuntime rt("particles-stop");
  ParticleSystem& ps = loadEmitter(rt, [](ParticleSystem& p) {
    p.rate = 60;
    p.lifetime = 0.5f;
  });
  // 20 frames at 60 per second emit about 20 particles, all younger than the 30 frames they live.
  rt->runFrames(20);
  const std::size_t alive = ps.particles().size();
  ASSERT_GT(alive, 15u);
  ps.call("Stop");
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying()) << "still playing while particles live";
  std::size_t last = alive;
  // The youngest particle was born around the last frame before Stop, so after 29 more frames
  // something must still live; two further frames end it.
  for (int i = 0; i < 29; ++i) {
    rt->advanceFixed();
    EXPECT_LE(ps.particles().size(), last);
    last = ps.particles().size();
  }
  EXPECT_GT(last, 0u);
  rt->runFrames(2);
  EXPECT_TRUE(ps.particles().empty());
  EXPECT_FALSE(ps.isPlaying());
  ps.call("Play");
  EXPECT_TRUE(ps.isPlaying());
}

TEST(ParticleSystemTest, DurationAndLoopShapeEmission) {
  struct Case {
    const char* name;
    bool loop;
    float duration;
    int burst;
    float rate;
    double after;
    std::size_t expected;
    bool emitting;
  } cases[] = {
      {"one-shot emits for its duration", false, 0.5f, 0, 20, 1.0, 10, false},
      {"loop repeats the burst every cycle", true, 0.5f, 5, 0, 1.01, 15, true},
      {"burst-only emitter", false, 0, 7, 50, 1.0, 7, false},
      {"zero duration loop emits at rate forever", true, 0, 0, 10, 2.0, 20, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRuntime rt("particles-duration");
    ParticleSystem& ps = loadEmitter(rt, [&](ParticleSystem& p) {
      p.loop = c.loop;
      p.duration = c.duration;
      p.burst = c.burst;
      p.rate = c.rate;
    });
    rt->runSeconds(c.after);
    EXPECT_NEAR(static_cast<double>(ps.particles().size()), static_cast<double>(c.expected), 1.0);
    EXPECT_EQ(ps.isEmitting(), c.emitting);
  }
}

TEST(ParticleSystemTest, SizeColourAndGravityFollowTheParticleAge) {
  TestRuntime rt("particles-age");
  ParticleSystem& ps = loadEmitter(rt, [](ParticleSystem& p) {
    // The scale of 2 doubles sizes: 10 to 30 becomes 20 to 60, so halfway through the life it is
    // 40. The colour channels are at 0.5 there too.
    p.object().setLocalScale({2, 2, 1});
    p.burst = 1;
    // Without a launch speed, gravity alone moves the particle and x stays at 100.
    p.speed = 0;
    p.gravity = 100;
    p.lifetime = 1;
    p.startSize = 10;
    p.endSize = 30;
    p.color = {1, 0, 0, 1};
    p.endColor = {0, 0, 1, 0};
  });
  EXPECT_FLOAT_EQ(ps.particles().at(0).size, 20.0f) << "scaled by the emitter";
  rt->runFrames(30);
  const auto& p = ps.particles().at(0);
  EXPECT_NEAR(p.size, 40.0f, 0.1f);
  EXPECT_NEAR(p.color.r, 0.5f, 0.01f);
  EXPECT_NEAR(p.color.b, 0.5f, 0.01f);
  EXPECT_NEAR(p.color.a, 0.5f, 0.01f);
  // Falls about g*s*t^2/2 = 25 units in half a second (stepped, so a little more).
  EXPECT_NEAR(p.position.y, 200 - 25, 1.5f);
  EXPECT_FLOAT_EQ(p.position.x, 100);
}

// Confetti tumble: each piece starts at its own turn and turns at its own rate, no
// faster than `spin`; without spin every piece keeps the emitter's rotation.
TEST(ParticleSystemTest, SpinTumblesEachPieceWithinItsRate) {
  for (const float spin : {0.0f, 240.0f}) {
    SCOPED_TRACE(spin);
    TestRuntime rt("particles-spin");
    ParticleSystem& ps = loadEmitter(rt, [&](ParticleSystem& p) {
      p.object().setLocalEulerAngles({0, 0, 30});
      p.burst = 20;
      // With no births and no deaths in the measured time, an index refers to the same piece
      // before and after.
      p.rate = 0;
      p.lifetime = 5;
      p.spin = spin;
    });
    std::vector<float> start;
    for (const auto& p : ps.particles()) start.push_back(p.rotation);
    ASSERT_EQ(start.size(), 20u);
    rt->runFrames(30);  // half a second
    std::set<float> starts(start.begin(), start.end());
    bool turned = false;
    for (std::size_t i = 0; i < start.size(); ++i) {
      const float r = ps.particles().at(i).rotation;
      // Turning from 350 to 10 counts as 20, not 340. At 240 per second the largest turn in half a
      // second is 120, below 180, so the short way is the real one.
      const float step = std::fabs(std::remainder(r - start[i], 360.0f));  // the shortest way round
      EXPECT_LE(step, spin * 0.5f + 0.01f);
      turned = turned || step > 1;
      if (spin == 0) {
        EXPECT_FLOAT_EQ(r, 30);
      }
    }
    EXPECT_EQ(turned, spin > 0);
    EXPECT_EQ(starts.size() > 10, spin > 0) << "random starting turns only when tumbling";
  }
}

TEST(ParticleSystemTest, SameSeedSamePositionsOtherSeedOthers) {
  auto run = [](std::uint64_t seed) {
    TestRuntime rt("particles-seed", seed);
    ParticleSystem& ps = loadEmitter(rt, [](ParticleSystem& p) {
      p.burst = 10;
      p.rate = 30;
      p.spread = 180;
    });
    rt->runFrames(20);
    std::vector<Vec3> out;
    for (const auto& p : ps.particles()) out.push_back(p.position);
    return out;
  };
  const auto a = run(7);
  // About 20 are expected, 10 from the burst and 30 * 20 / 60 from the rate; more than 15 shows
  // that both sources take part in the comparison.
  EXPECT_GT(a.size(), 15u);
  EXPECT_EQ(a, run(7));
  EXPECT_NE(a, run(8));
}

TEST(ParticleSystemTest, ScaledTimeAndActivationGovernTheSimulation) {
  TestRuntime rt("particles-time");
  ParticleSystem& ps = loadEmitter(rt, [](ParticleSystem& p) {
    p.burst = 5;
    p.rate = 60;
  });
  rt->advanceFixed();
  const auto frozen = ps.particles().size();
  const Vec3 where = ps.particles().at(0).position;
  // Frames go on, but scaled time stands still: nothing is born, moves or dies.
  rt->clock().setTimeScale(0);
  rt->runFrames(10);
  EXPECT_EQ(ps.particles().size(), frozen);
  EXPECT_EQ(ps.particles().at(0).position, where);
  rt->clock().setTimeScale(1);

  ps.object().setActive(false);
  EXPECT_TRUE(ps.particles().empty());
  EXPECT_FALSE(ps.isPlaying());
  ps.object().setActive(true);  // playOnAwake plays again
  // Exactly the new burst: particles from before the deactivation must not come back.
  EXPECT_EQ(ps.particles().size(), 5u);
}

TEST(ParticleSystemTest, EmissionIsCapped) {
  TestRuntime rt("particles-cap");
  ParticleSystem& ps = loadEmitter(rt, [](ParticleSystem& p) {
    // The burst alone has to fill the emitter up to the cap. The rate then offers over 16,000 more
    // per frame while the 10 s lifetime frees no places.
    p.burst = 5000;
    p.rate = 1e6f;
  });
  EXPECT_EQ(ps.particles().size(), ParticleSystem::kMaxParticles);
  rt->runFrames(3);
  EXPECT_EQ(ps.particles().size(), ParticleSystem::kMaxParticles);
}

}  // namespace

// The animator: clips from scene data, playing states, events, loops, rebind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/scene/file_scene_source.h"
#include "engine/ui/ui_image.h"
#include "support/scene_fixture.h"
#include "support/test_runtime.h"

using namespace engine;
using testing_support::TestRuntime;
using nlohmann::json;

namespace {

// Receives animation events.
class EventProbe : public Behaviour {
 public:
  std::vector<std::string> calls;
  // Binds the operation names used in the clips' events to the methods; a name not listed here,
  // such as "Nope", cannot be called.
  static void describe(TypeBuilder<EventProbe>& t) {
    t.op("AfterFlip", &EventProbe::afterFlip).op("Say", &EventProbe::say).op("Tick", &EventProbe::tick).op("Jump", &EventProbe::jump);
  }
  void afterFlip() { calls.push_back("AfterFlip"); }
  void say(const std::string& s) { calls.push_back("Say:" + s); }
  void tick() { calls.push_back("Tick"); }
  // Restarts the animator from inside its own event, while other events of the same frame may
  // still be due.
  void jump() {
    calls.push_back("Jump");
    object().get<Animator>()->play("Zoom");
  }
};
DRESSUP_COMPONENT(EventProbe, "AnimatorTest.EventProbe")

class NoResolver : public FieldResolver {
 public:
  // The clips here refer to no objects, sprites or sounds, so a lookup means the clip was read
  // wrongly and fails with an error.
  SceneObject* object(const std::string& p) override { throw FieldError("no object " + p); }
  const Sprite* sprite(const std::string& p) override { throw FieldError("no sprite " + p); }
  const Sound* sound(const std::string& p) override { throw FieldError("no sound " + p); }
};

// Idle loops and moves x by 10 in half a second, with a Tick in the middle. Zoom runs once and
// covers a blended scale, a stepped flag and a blended colour; its events are listed out of time
// order. Hop has no tracks, only two events close together, the first of which plays another
// state.
const json kClips = json::parse(R"([
  {"state": "Idle", "length": 0.5, "loop": true,
   "tracks": [{"property": "localPosition", "keys": [[0, [0, 0, 0]], [0.5, [10, 0, 0]]]}],
   "events": [{"time": 0.25, "operation": "Tick"}]},
  {"state": "Zoom", "length": 1.0, "loop": false,
   "tracks": [{"path": "", "property": "localScale", "keys": [[0, [1, 1, 1]], [1.0, [1.6, 1.6, 1]]]},
              {"path": "Face", "property": "active", "keys": [[0, false], [0.5, true]]},
              {"path": "Face/Eyes", "property": "color", "keys": [[0, [255, 0, 0, 255]], [1.0, [0, 0, 255, 255]]]}],
   "events": [{"time": 1.0, "operation": "AfterFlip"}, {"time": 0.2, "operation": "Say", "arg": "hi"}]},
  {"state": "Hop", "length": 1.0, "events": [{"time": 0.1, "operation": "Jump"}, {"time": 0.2, "operation": "Tick"}]}
])");

// Builds Char with the probe and the animator on the same object, and Face/Eyes below it for the
// tracks that address children by path. The scene starts in Idle, so a test that wants another
// clip has to play it.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() : rt(::testing::UnitTest::GetInstance()->current_test_info()->name()) {
    rt.load("S", [this](Scene& s, Runtime&) {
      SceneObject& o = s.root().createChild("Char");
      probe = &o.add<EventProbe>();
      SceneObject& faceObject = o.createChild("Face");
      eyes = &faceObject.createChild("Eyes").add<UiImage>();
      anim = &o.add<Animator>();
      NoResolver r;
      anim->type().field("clips")->set(*anim, kClips, r);  // as a scene file would set it
      anim->defaultState = "Idle";
    });
    character = rt->find("Char");
    face = rt->find("Char/Face");
  }
  // Sixty frames make a second. Adding 0.5 rounds to the nearest frame, since the cast alone would
  // cut a product just below a whole number down by one; 0.25 gives 15 frames.
  void seconds(double s) { rt->runFrames(static_cast<int>(s * 60.0 + 0.5)); }
  long count(const std::string& call) const { return std::count(probe->calls.begin(), probe->calls.end(), call); }

  TestRuntime rt;
  SceneObject* character = nullptr;
  SceneObject* face = nullptr;
  EventProbe* probe = nullptr;
  UiImage* eyes = nullptr;
  Animator* anim = nullptr;
};

TEST_F(AnimatorTest, PlaysAStateAndFiresItsEventsOnceAtTheirTime) {
  // One frame of Idle is far from its Tick at 0.25, so the probe is still empty when Zoom starts.
  rt->runFrames(1);
  anim->play("Zoom");
  EXPECT_EQ(anim->state(), "Zoom");
  EXPECT_FALSE(face->activeSelf()) << "posed at its first frame at once";
  seconds(0.25);
  // A quarter of the way from 1 to 1.6: 1 + 0.6 * 0.25 = 1.15.
  EXPECT_NEAR(character->localScale().x, 1.15f, 1e-4f);
  EXPECT_FALSE(face->activeSelf()) << "flags step, they do not blend";
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Say:hi"}));
  seconds(0.5);
  EXPECT_TRUE(face->activeSelf());
  // Zoom is now at 0.75, so red has fallen from 1 to 0.25 and blue has risen to 0.75.
  EXPECT_NEAR(eyes->color().r, 0.25f, 1e-3f);
  EXPECT_NEAR(eyes->color().b, 0.75f, 1e-3f);
  EXPECT_EQ(count("AfterFlip"), 0);
  seconds(0.25);
  EXPECT_EQ(count("AfterFlip"), 1) << "fires when the clip reaches its time";
  EXPECT_TRUE(anim->finished());
  // Another second past the end must neither repeat the event nor move the pose, as Zoom does not
  // loop.
  seconds(1);
  EXPECT_EQ(count("AfterFlip"), 1);
  EXPECT_FLOAT_EQ(character->localScale().x, 1.6f);
  anim->play("Zoom");  // playing again restarts it
  EXPECT_FLOAT_EQ(character->localScale().x, 1.0f);
  seconds(1);
  EXPECT_EQ(count("AfterFlip"), 2);
}

TEST_F(AnimatorTest, ALongFrameFiresTheEventsItJumpsOver) {
  anim->play("Zoom");
  // A single frame of five seconds, well past the end of the clip. Both events fire in order of
  // time, although the clip lists AfterFlip first, and the pose stops at the last key.
  rt->advance(5'000'000);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Say:hi", "AfterFlip"}));
  EXPECT_FLOAT_EQ(character->localScale().x, 1.6f);
}

TEST_F(AnimatorTest, ALoopingClipFiresOncePerPass) {
  seconds(0.1);
  // At 0.1 of a 0.5 second pass, x is 10 * 0.1 / 0.5 = 2.
  EXPECT_NEAR(character->localPosition().x, 2.0f, 1e-3f);
  seconds(1.5);  // passes end at 0.5, 1.0, 1.5: ticks at 0.25, 0.75, 1.25
  EXPECT_EQ(count("Tick"), 3);
  // 1.6 seconds in all is three full passes and 0.1 more, hence the same position as before.
  EXPECT_NEAR(character->localPosition().x, 2.0f, 1e-3f) << "wrapped around";
  rt->advance(1'000'000);  // one frame spanning two passes: ticks at 1.75, 2.25
  // Time is now 2.6; the next Tick would come at 2.75.
  EXPECT_EQ(count("Tick"), 5);
}

TEST_F(AnimatorTest, RebindReturnsToTheFirstFrameOfTheDefaultState) {
  // Stops short of Idle's Tick at 0.25, so the count at the end of the test comes only from the
  // time after rebind.
  seconds(0.2);
  anim->play("Zoom");
  seconds(0.6);
  // Confirms that Zoom passed its 0.5 key, so rebind really starts from another state and pose.
  ASSERT_TRUE(face->activeSelf());
  anim->rebind();
  EXPECT_EQ(anim->state(), "Idle");
  // Checked before another frame runs: rebind itself must apply the pose. Zoom has no position
  // track, so the zero comes from Idle's first key.
  EXPECT_FLOAT_EQ(character->localPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(anim->stateTime(), 0.0f);
  seconds(0.25);
  EXPECT_EQ(count("Tick"), 1);
}

TEST_F(AnimatorTest, ADisabledAnimatorDoesNotAdvanceAndRestartsWhenEnabled) {
  anim->play("Zoom");
  seconds(0.25);
  anim->setEnabled(false);
  const float scale = character->localScale().x;
  // Only 0.75 of Zoom was left, so a clip that kept running would have fired AfterFlip by now.
  seconds(1);
  EXPECT_FLOAT_EQ(character->localScale().x, scale);
  EXPECT_EQ(count("AfterFlip"), 0);
  anim->setEnabled(true);
  // Enabling goes back to the default state at time zero; it does not resume Zoom.
  EXPECT_EQ(anim->state(), "Idle");
  EXPECT_FLOAT_EQ(anim->stateTime(), 0.0f);
}

TEST_F(AnimatorTest, AnEventThatRestartsTheAnimatorDropsTheRestOfThePass) {
  anim->play("Hop");
  rt->advance(500'000);  // Jump (0.1) and Tick (0.2) are both due; Jump plays Zoom
  // Had the pass gone on, Hop's Tick would follow Jump in the list. Zoom's own "Say:hi" is absent
  // too, so the new state does not use up the rest of this frame.
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Jump"}));
  EXPECT_EQ(anim->state(), "Zoom");
}

TEST_F(AnimatorTest, BrokenEventsAndUnknownStatesAreLoggedNotThrown) {
  NoResolver r;
  anim->type().field("clips")->set(*anim, json::parse(R"([
    {"state": "Bad", "length": 0.5, "events": [{"time": 0.1, "operation": "Nope"}, {"time": 0.2, "operation": "Say"},
                                               {"time": 0.3, "operation": "Tick"}]}])"), r);
  anim->play("Bad");
  // Counted after Bad has started, so the difference covers only the unknown state and the events
  // that follow.
  const std::size_t before = log().history().size();
  anim->play("Missing");
  // A request for an unknown state leaves the current one playing.
  EXPECT_EQ(anim->state(), "Bad");
  seconds(0.5);
  // The two failing events do not stop the third: Tick at 0.3 still arrives.
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Tick"}));
  EXPECT_EQ(log().history().size() - before, 3u);  // unknown state, unknown operation, missing argument
}

// Takes the path the fixture skips: the clips come from a scene file, read by FileSceneSource, and
// defaultState starts them without a play call.
TEST(AnimationClipData, LoadsFromASceneFileAndRuns) {
  testing_support::SceneContent c("animator-scene");
  c.scene("Flip", R"([{"name": "Char", "components": [
      {"type": "AnimatorTest.EventProbe"},
      {"type": "Animator", "defaultState": "CharFaceZoom", "clips": [
        {"state": "CharFaceZoom", "length": 1.0, "loop": false,
         "tracks": [{"path": "", "property": "localScale", "keys": [[0, [1,1,1]], [1.0, [1.6,1.6,1]]]},
                    {"path": "Face", "property": "active", "keys": [[0, false], [0.5, true]]}],
         "events": [{"time": 1.0, "operation": "AfterFlip"}]}]}],
    "children": [{"name": "Face"}]}])");
  Runtime& rt = c.runtime();
  rt.scenes().add("Flip", std::make_shared<FileSceneSource>());
  ASSERT_TRUE(rt.loadSceneNow("Flip"));
  SceneObject* character = rt.find("Char");
  ASSERT_NE(character, nullptr);
  // No frame has run yet, so the default state's first pose must already be applied on loading.
  EXPECT_FALSE(rt.find("Char/Face")->activeSelf());
  rt.runFrames(60);  // exactly one second: the event at the end fires
  EXPECT_TRUE(rt.find("Char/Face")->activeSelf());
  EXPECT_FLOAT_EQ(character->localScale().x, 1.6f);
  EXPECT_EQ(character->get<EventProbe>()->calls, (std::vector<std::string>{"AfterFlip"}));
  // The field gives the name of the playing state, which remains after the clip has ended.
  EXPECT_EQ(character->get<Animator>()->type().field("state")->get(*character->get<Animator>()), json("CharFaceZoom"));
}

TEST(AnimationClipData, RejectsMalformedClips) {
  // Each text breaks one rule, named beside it. The misspelt "lenght" must stay so: it shows that
  // an unknown key is refused and not skipped.
  const char* bad[] = {
      R"({"length": 1})",                                                                  // no state
      R"({"state": "A", "lenght": 1})",                                                    // unknown key
      R"({"state": "A", "tracks": [{"property": "size", "keys": [[0, [1, 1]]]}]})",       // unknown property
      R"({"state": "A", "tracks": [{"property": "localScale", "keys": []}]})",             // no keys
      R"({"state": "A", "tracks": [{"property": "localScale", "keys": [[0, 1, 2]]}]})",    // not [time, value]
      R"({"state": "A", "tracks": [{"property": "active", "keys": [[0, 1]]}]})",           // not a bool
      R"({"state": "A", "tracks": [{"property": "color", "keys": [[0, [300, 0, 0]]]}]})",  // channel out of range
      R"({"state": "A", "events": [{"time": 1}]})",                                        // no operation
  };
  NoResolver r;
  for (const char* text : bad) {
    // Prints the clip's text with a failure, which would otherwise not tell which entry was
    // accepted.
    SCOPED_TRACE(text);
    // A fresh clip per text keeps what one failed read left behind out of the next.
    AnimationClip clip;
    EXPECT_THROW(FieldTraits<AnimationClip>::set(clip, json::parse(text), r), FieldError);
  }
}

TEST(AnimationClipData, SortsKeysDefaultsTheLengthAndDumpsBack) {
  NoResolver r;
  AnimationClip clip;
  FieldTraits<AnimationClip>::set(
      clip, json::parse(R"({"state": "A", "tracks": [{"property": "localPosition", "keys": [[2, [20, 0]], [0, [0, 0]]]}],
                            "events": [{"time": 3, "operation": "Go", "arg": 4}]})"), r);
  // Without a given length the latest time counts: the event at 3 lies beyond the last key at 2.
  EXPECT_FLOAT_EQ(clip.length, 3.0f);
  // The keys were given as 2, then 0. Once sorted, 0.5 is a quarter of the way from 0 to 20, which
  // is 5.
  EXPECT_FLOAT_EQ(sampleTrack(clip.tracks[0], 0.5f)[0], 5.0f);
  // Past the last key its value holds; nothing is extrapolated.
  EXPECT_FLOAT_EQ(sampleTrack(clip.tracks[0], 9.0f)[0], 20.0f);
  AnimationClip again;
  // Reads the dumped clip back in; equal dumps show that the second reading lost nothing the dump
  // contains.
  FieldTraits<AnimationClip>::set(again, FieldTraits<AnimationClip>::get(clip), r);
  EXPECT_EQ(FieldTraits<AnimationClip>::get(again), FieldTraits<AnimationClip>::get(clip));
  // The argument keeps its JSON type: the number 4 does not turn into the text "4".
  EXPECT_EQ(again.events[0].arg, json(4));
}

}  // namespace

// Recording a session and playing it again: the same input and device readings
// give the same state; a replay that parts from its recording names the first
// frame after which the state differed.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/core/scene_object.h"
#include "engine/device/headless_device.h"
#include "engine/replay/recording_device.h"
#include "engine/replay/replay_files.h"
#include "engine/replay/replay_player.h"
#include "engine/replay/session_recorder.h"
#include "engine/replay/state_digest.h"
#include "support/test_runtime.h"

using namespace engine;

namespace {

// On the key "a": draws a random number and stores it; while the device is
// offline: counts offline frames. Both reach the state the replay compares.
class Tally : public Behaviour {
 public:
  static void describe(TypeBuilder<Tally>&) {}
  void update() override {
    Runtime& rt = runtime();
    if (rt.input().keyDown("a")) rt.prefs().setInt("drawn", rt.random().range(0, 1000000));
    if (!rt.device().networkReachable()) rt.prefs().setInt("offline", rt.prefs().getInt("offline") + 1);
  }
};
DRESSUP_COMPONENT(Tally, "Test.Tally")

void buildScene(Scene& s, Runtime&) { s.root().createChild("Counter").add<Tally>(); }

// Makes the change it is handed in its next update: a change made inside a frame.
class FrameChange : public Behaviour {
 public:
  static void describe(TypeBuilder<FrameChange>&) {}
  void update() override {
    if (!pending) return;
    const auto change = std::move(pending);
    pending = nullptr;
    change(runtime());
  }
  static inline std::function<void(Runtime&)> pending;
};
DRESSUP_COMPONENT(FrameChange, "Test.FrameChange")

std::unique_ptr<Runtime> makeRuntime(const std::string& name, std::unique_ptr<DeviceServices> device) {
  RuntimeOptions o;
  o.dataDir = testing_support::freshDataDir(name);
  o.seed = 11;
  o.logToFile = false;
  auto rt = std::make_unique<Runtime>(o, std::move(device));
  rt->scenes().add("S", std::make_shared<FunctionSceneSource>(buildScene));
  rt->loadSceneNow("S");
  return rt;
}

// 30 frames: "a" pressed before frames 6 and 20 (one-based), offline during frames 11 to 14.
ReplayLog recordSession(std::string& hash, bool finish = true) {
  const auto file = testing_support::freshDataDir("replay-record") / "s.replay";
  auto headless = std::make_unique<HeadlessDevice>();
  HeadlessDevice& device = *headless;
  auto recorder = std::make_unique<SessionRecorder>(file);
  auto rt = makeRuntime("replay-record-rt", std::make_unique<RecordingDevice>(std::move(headless), *recorder));
  recorder->attach(*rt);
  ReplayHeader header;
  header.seed = 11;
  recorder->begin(header);
  for (int frame = 0; frame < 30; ++frame) {
    if (frame == 5 || frame == 19) {
      rt->input().queueKeyPress("a");
      rt->input().queueKeyRelease("a");
    }
    device.setNetworkReachable(frame < 10 || frame >= 14);
    rt->advanceFixed();
  }
  hash = finalStateHash(*rt);
  if (finish) recorder->finish(*rt);
  recorder.reset();  // writes out what is left, as a session stopped here would have
  std::string error;
  auto log = parseReplay(readWholeFile(file).value_or(""), error);
  EXPECT_TRUE(log) << error;
  return log.value_or(ReplayLog{});
}

struct Replayed {
  std::optional<std::uint64_t> divergedAt;
  std::string hash;
  std::uint64_t frames = 0;
};

Replayed replay(const ReplayLog& log) {
  auto device = std::make_unique<ReplayDevice>(log, "");
  ReplayDevice& dev = *device;
  auto rt = makeRuntime("replay-play-rt", std::move(device));
  ReplayPlayer player(log, *rt, dev, [](const std::vector<std::string>&) {});
  player.runToEnd();
  return {player.firstDivergentFrame(), finalStateHash(*rt), rt->clock().frameCount()};
}

ReplayEntry* find(ReplayLog& log, const std::string& kind, std::uint64_t frame) {
  for (ReplayEntry& e : log.entries)
    if (e.kind == kind && e.frame == frame) return &e;
  return nullptr;
}

}  // namespace

TEST(Replay, RecordedSessionReplaysToTheSameStateWithoutDivergence) {
  std::string recordedHash;
  const ReplayLog log = recordSession(recordedHash);
  ASSERT_TRUE(log.endFrames);
  EXPECT_EQ(*log.endFrames, 30u);
  EXPECT_EQ(log.endHash, recordedHash);
  const Replayed r = replay(log);
  EXPECT_FALSE(r.divergedAt) << "diverged at " << *r.divergedAt;
  EXPECT_EQ(r.frames, 30u);
  EXPECT_EQ(r.hash, recordedHash);
}

// Each edit of a recording makes its replay part from it after a known frame.
TEST(Replay, DivergenceIsReportedAtTheFirstFrameThatDiffers) {
  struct Case {
    const char* what;
    std::function<void(ReplayLog&)> edit;
    std::uint64_t divergedAt;
  };
  const Case cases[] = {
      {"the second key press two frames later",
       [](ReplayLog& log) {
         for (const char* kind : {replay_kind::kKeyPress, replay_kind::kKeyRelease})
           if (ReplayEntry* e = find(log, kind, 19)) e->frame = 21;
         std::stable_sort(log.entries.begin(), log.entries.end(),
                          [](const ReplayEntry& a, const ReplayEntry& b) { return a.frame < b.frame; });
       },
       20},
      {"the first key press left out",
       [](ReplayLog& log) {
         std::erase_if(log.entries, [](const ReplayEntry& e) { return e.frame == 5 && e.kind[0] == 'k'; });
       },
       6},
      {"the device back online one reading early",
       [](ReplayLog& log) {
         for (ReplayEntry& e : log.entries)
           if (e.kind == replay_kind::kDevice && e.args[0] == "network" && e.args[2] == "1" && e.args[1] != 0)
             e.args[1] = e.args[1].get<std::uint64_t>() - 1;
       },
       14},
  };
  std::string recordedHash;
  const ReplayLog recorded = recordSession(recordedHash);
  for (const Case& c : cases) {
    ReplayLog edited = recorded;
    c.edit(edited);
    const Replayed r = replay(edited);
    ASSERT_TRUE(r.divergedAt) << c.what;
    EXPECT_EQ(*r.divergedAt, c.divergedAt) << c.what;
  }
}

TEST(Replay, SessionThatDidNotFinishReplaysItsRecordedFrames) {
  std::string hash;
  const ReplayLog log = recordSession(hash, false);
  EXPECT_FALSE(log.endFrames);
  const Replayed r = replay(log);
  EXPECT_FALSE(r.divergedAt);
  // Its last entry is the fingerprint after the second press (frame 20) or a later reading.
  EXPECT_GE(r.frames, 20u);
  EXPECT_LE(r.frames, 30u);
}

TEST(Replay, DamagedFilesAreRefusedWithTheLine) {
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"", "empty file"},
      {"hello\n", "not a replay"},
      {"dressup-replay 1\n", "no header"},
      {"dressup-replay 1\nheader {\"seed\":1}\n3 kd [\"a\"]\n2 kd [\"a\"]\n", "line 4: frames go backwards"},
      {"dressup-replay 1\nheader {\"seed\":1}\n3 kd [\"a\"\n", "line 3"},
      {"dressup-replay 1\nheader {\"seed\":1}\nx kd []\n", "line 3: expected FRAME KIND"},
      {"dressup-replay 1\nheader {}\n", "line 2"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(parseReplay(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
  }
}

TEST(ReplayFiles, TheFolderKeepsTheLastTwentySessions) {
  const auto dir = testing_support::freshDataDir("replay-keep");
  std::filesystem::create_directories(replayFolder(dir));
  for (int i = 0; i < 25; ++i) std::ofstream(replayFolder(dir) / ("session-20260101-0000" + std::to_string(10 + i) + "-000-1.replay"));
  std::ofstream(replayFolder(dir) / "notes.txt");
  const auto next = newReplayFile(dir);
  std::ofstream(next) << "x";
  const auto kept = replaysIn(dir);
  ASSERT_EQ(kept.size(), kKeptReplays);
  EXPECT_EQ(kept.back(), next);  // the new one sorts last
  EXPECT_EQ(kept.front().filename().string(), "session-20260101-000016-000-1.replay");
  EXPECT_TRUE(std::filesystem::exists(replayFolder(dir) / "notes.txt"));  // only replays are removed
}

TEST(ReplayFiles, BugReportIsAReplayWithTheLogTail) {
  std::string hash;
  const ReplayLog recorded = recordSession(hash);
  const auto file = testing_support::freshDataDir("replay-report") / "r.replay";
  std::string text = std::string(kReplayMagic) + "\n" + headerLine(recorded.header);
  for (const ReplayEntry& e : recorded.entries) text += entryLine(e);
  text += endLine(*recorded.endFrames, recorded.endHash);
  std::string log;
  for (int i = 1; i <= 300; ++i) log += "line " + std::to_string(i) + "\n";
  const std::string report = bugReportText(text, log, 200);
  EXPECT_NE(report.find("# line 101\n"), std::string::npos);
  EXPECT_EQ(report.find("# line 100\n"), std::string::npos);
  EXPECT_NE(report.find("# line 300\n"), std::string::npos);
  std::string error;
  const auto parsed = parseReplay(report, error);
  ASSERT_TRUE(parsed) << error;
  EXPECT_EQ(parsed->entries.size(), recorded.entries.size());
  EXPECT_EQ(parsed->endHash, hash);
}

// The recorder writes pointer and fingerprint lines itself rather than through the
// JSON writer: each reads back as the very numbers recorded, whole, fractional,
// tiny, huge or negative zero, in the text the JSON writer would give.
TEST(Replay, PointerAndFingerprintLinesReadBackExactly) {
  const std::vector<Vec2> positions = {{0, 200},        {-400, -700},      {205.5556640625f, -0.1f},
                                       {1e-7f, 3.4e38f}, {-0.0f, 1.0f / 3}, {539.99994f, -959.5f}};
  const auto file = testing_support::freshDataDir("replay-pointer-lines") / "p.replay";
  auto recorder = std::make_unique<SessionRecorder>(file);
  auto rt = makeRuntime("replay-pointer-lines-rt", std::make_unique<HeadlessDevice>());
  recorder->attach(*rt);
  recorder->begin(ReplayHeader{});
  std::vector<std::uint64_t> fingerprints;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    rt->input().queuePointer({i % 2 ? PointerPhase::Up : PointerPhase::Down, positions[i], static_cast<int>(i)});
    rt->input().queueKeyPress("a");  // a random draw: the fingerprint changes every frame
    rt->advanceFixed();
    fingerprints.push_back(stateFingerprint(*rt));
  }
  recorder->finish(*rt);
  recorder.reset();
  const std::string text = readWholeFile(file).value_or("");
  std::string error;
  auto log = parseReplay(text, error);
  ASSERT_TRUE(log) << error;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const std::uint64_t frame = i;
    const ReplayEntry* p = find(*log, replay_kind::kPointer, frame);
    ASSERT_TRUE(p) << "no pointer line before frame " << frame + 1;
    EXPECT_EQ(p->args[0], i % 2 ? "u" : "d");
    EXPECT_EQ(p->args[1].get<float>(), positions[i].x) << "x of pointer " << i;
    EXPECT_EQ(p->args[2].get<float>(), positions[i].y) << "y of pointer " << i;
    EXPECT_EQ(std::signbit(p->args[1].get<float>()), std::signbit(positions[i].x)) << "sign of x of pointer " << i;
    EXPECT_EQ(p->args[3], i);
    EXPECT_NE(text.find(entryLine(*p)), std::string::npos) << "not the JSON writer's text: " << entryLine(*p);
    const ReplayEntry* h = find(*log, replay_kind::kFingerprint, frame + 1);
    ASSERT_TRUE(h) << "no fingerprint after frame " << frame + 1;
    EXPECT_EQ(h->args[0], hex64(fingerprints[i]));
    EXPECT_NE(text.find(entryLine(*h)), std::string::npos) << "not the JSON writer's text: " << entryLine(*h);
  }
}

// The recorder hears only of frames whose compared state may have changed; every
// writer of that state must say so, or the file would keep a stale fingerprint and
// a replay that parted there would be caught late (or a faithful one flagged).
// Each change (after its set-up, three frames earlier), made between frames or
// inside one, leaves the fingerprint in force after every frame equal to the one
// taken then; the changer itself is kept on load and updates throughout.
TEST(Replay, EveryChangeOfTheComparedStateReachesTheFingerprintLines) {
  using Change = std::function<void(Runtime&)>;
  struct Case {
    const char* what;
    Change setUp;  // may be empty
    Change change;
  };
  const auto tally = [](Runtime& rt) { return rt.find("Counter")->get<Tally>(); };
  const Case cases[] = {
      {"a random draw", {}, [](Runtime& rt) { rt.random().next(); }},
      {"the random source reseeded", {}, [](Runtime& rt) { rt.random().reseed(99); }},
      {"the random source replaced", {}, [](Runtime& rt) { rt.random() = Random(5); }},
      {"a stored int", {}, [](Runtime& rt) { rt.prefs().setInt("coins", 40); }},
      {"a stored string", {}, [](Runtime& rt) { rt.prefs().setString("name", "Ann"); }},
      {"a stored key deleted", {}, [](Runtime& rt) { rt.prefs().deleteKey("seen"); }},
      {"an updating component disabled", {}, [tally](Runtime& rt) { tally(rt)->setEnabled(false); }},
      {"an updating component enabled again", [tally](Runtime& rt) { tally(rt)->setEnabled(false); },
       [tally](Runtime& rt) { tally(rt)->setEnabled(true); }},
      {"a new object whose component starts updating", {},
       [](Runtime& rt) { rt.activeScene()->root().createChild("More").add<Tally>(); }},
      {"another scene with nothing updating live", [](Runtime& rt) { rt.scenes().load("Empty"); },
       [](Runtime& rt) { rt.scenes().load("Empty too"); }},
  };
  for (const bool inFrame : {false, true}) {
    for (const Case& c : cases) {
      const std::string what = std::string(c.what) + (inFrame ? ", inside a frame" : ", between frames");
      const auto file = testing_support::freshDataDir("replay-changes") / "c.replay";
      auto recorder = std::make_unique<SessionRecorder>(file);
      auto rt = makeRuntime("replay-changes-rt", std::make_unique<HeadlessDevice>());
      for (const char* name : {"Empty", "Empty too"})
        rt->scenes().add(name, std::make_shared<FunctionSceneSource>([](Scene& s, Runtime&) { s.root().createChild("Still"); }));
      rt->prefs().setInt("seen", 1);
      SceneObject& changer = rt->activeScene()->root().createChild("Changer");
      changer.add<FrameChange>();
      rt->keepOnLoad(changer);
      recorder->attach(*rt);
      recorder->begin(ReplayHeader{});
      std::vector<std::uint64_t> after;  // the fingerprint after each frame
      for (int frame = 0; frame < 10; ++frame) {
        const Change& now = frame == 2 ? c.setUp : frame == 5 ? c.change : Change{};
        if (now && inFrame) FrameChange::pending = now;
        if (now && !inFrame) now(*rt);
        rt->advanceFixed();
        after.push_back(stateFingerprint(*rt));
      }
      FrameChange::pending = nullptr;
      recorder->finish(*rt);
      recorder.reset();
      ASSERT_NE(after[4], after[9]) << what << ": the case changes nothing compared";
      std::string error;
      const auto log = parseReplay(readWholeFile(file).value_or(""), error);
      ASSERT_TRUE(log) << error;
      std::string inForce;
      std::size_t next = 0;
      for (std::uint64_t frame = 1; frame <= after.size(); ++frame) {
        for (; next < log->entries.size() && log->entries[next].frame <= frame; ++next)
          if (log->entries[next].kind == replay_kind::kFingerprint) inForce = log->entries[next].args[0];
        EXPECT_EQ(inForce, hex64(after[frame - 1])) << what << ": after frame " << frame;
      }
    }
  }
}

// Frames of an unchanged fixed step and no input are left out of what the recorder
// hears; a frame time of its own, a return to fixed steps, each kind of input on
// its own and a changed finger count without any event still reach the file, and
// the replay runs the same frames.
TEST(Replay, FrameTimesInputAndFingerCountsReachTheFileAroundLeftOutFrames) {
  const auto file = testing_support::freshDataDir("replay-steps") / "t.replay";
  auto recorder = std::make_unique<SessionRecorder>(file);
  auto rt = makeRuntime("replay-steps-rt", std::make_unique<HeadlessDevice>());
  recorder->attach(*rt);
  recorder->begin(ReplayHeader{});
  const struct {
    std::int64_t micros;  // 0: advanceFixed(); -1: advance() given the fixed step's length
    int fingers;
    char input;  // 'p': a pointer press, 'd': key "b" down, 'u': key "b" up
  } frames[] = {{0, 0, 0},  {0, 0, 0},  {20000, 0, 0}, {20000, 0, 0}, {0, 2, 0}, {0, 2, 0},
                {0, 0, 0},  {-1, 0, 0}, {0, 0, 'p'},   {0, 0, 0},     {0, 0, 'd'}, {0, 0, 'u'}};
  for (const auto& f : frames) {
    rt->input().setTouchCount(f.fingers);
    if (f.input == 'p') rt->input().queuePointer({PointerPhase::Down, {10, 20}, 0});
    if (f.input == 'd') rt->input().queueKeyPress("b");
    if (f.input == 'u') rt->input().queueKeyRelease("b");
    if (f.micros == 0)
      rt->advanceFixed();
    else
      rt->advance(f.micros < 0 ? rt->clock().nextFixedStepMicros() : f.micros);
  }
  const std::int64_t realMicros = rt->clock().realMicros();
  const std::string hash = finalStateHash(*rt);
  recorder->finish(*rt);
  recorder.reset();
  std::string error;
  const auto log = parseReplay(readWholeFile(file).value_or(""), error);
  ASSERT_TRUE(log) << error;
  std::vector<std::string> lines;
  for (const ReplayEntry& e : log->entries)
    if (e.kind != replay_kind::kFingerprint) lines.push_back(entryLine(e));
  const std::vector<std::string> expected = {
      "0 t [\"fixed\"]\n", "2 t [20000]\n", "4 t [\"fixed\"]\n",  "4 n [2]\n",
      "6 n [0]\n",          "8 p [\"d\",10.0,20.0,0]\n", "10 kd [\"b\"]\n", "11 ku [\"b\"]\n"};
  EXPECT_EQ(lines, expected);
  auto device = std::make_unique<ReplayDevice>(*log, "");
  ReplayDevice& dev = *device;
  auto played = makeRuntime("replay-steps-play", std::move(device));
  ReplayPlayer player(*log, *played, dev, [](const std::vector<std::string>&) {});
  player.runToEnd();
  EXPECT_FALSE(player.firstDivergentFrame());
  EXPECT_EQ(played->clock().realMicros(), realMicros);
  EXPECT_EQ(finalStateHash(*played), hash);
}

// firebasecall: events are only logged until the Firebase start has found its
// dependencies; the start's answer arrives on a later frame.
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "game/analytics/firebasecall.h"
#include "services/analytics/analytics_services.h"
#include "support/test_runtime.h"

namespace {

using game::firebasecall;
using services::DependencyStatus;

// The runtime sits behind a pointer so that a test can replace it halfway and meet a Firebase that
// has not started. Each launch loads two behaviours, which shows which of them becomes the static
// Instance.
class FirebaseTest : public ::testing::Test {
 protected:
  void SetUp() override { launch(); }
  // A fresh runtime with a scene holding two firebasecall behaviours.
  void launch() {
    // The old runtime goes before the new one is made. Assignment alone would build the second
    // while the first still held the same data folder name and its Instance.
    holder.reset();
    holder = std::make_unique<testing_support::TestRuntime>("analytics-firebase");
    holder->load("Level", [](engine::Scene& s, engine::Runtime&) {
      s.root().createChild("First").add<firebasecall>();
      s.root().createChild("Second").add<firebasecall>();
    });
    // Read straight after loading with no frame run, so Instance has to be set when the behaviour
    // is created and not in start(). It is read again on each launch, as the old pointer dies with
    // its runtime.
    fb = firebasecall::Instance;
    ASSERT_NE(fb, nullptr);
  }
  // The pointers lead into the services' record vector, which may move when it grows. Ask again
  // after every call that records something.
  std::vector<const services::AnalyticsRecord*> firebaseRecords() {
    std::vector<const services::AnalyticsRecord*> out;
    for (const auto& r : services::analytics(rt()).records())
      if (r.service == "Firebase") out.push_back(&r);
    return out;
  }
  // Returns a copy of the lines from the mark onwards, so later logging does not alter it. The
  // mark must not lie beyond the end of the log.
  std::vector<engine::LogMessage> logSince(std::size_t from) {
    const auto& h = engine::log().history();
    return {h.begin() + static_cast<std::ptrdiff_t>(from), h.end()};
  }
  std::unique_ptr<testing_support::TestRuntime> holder;
  engine::Runtime& rt() { return **holder; }
  firebasecall* fb = nullptr;
};

TEST_F(FirebaseTest, InstanceIsTheFirstCreatedAndStartsUnavailable) {
  EXPECT_EQ(&fb->object(), rt().find("First"));
  EXPECT_EQ(fb->dependencyStatus, DependencyStatus::UnavailableOther);
  EXPECT_FALSE(fb->firebaseInitialized);
}

// Exactly one line is expected. A recorded event would also add the services' own line, so the
// count alone shows that nothing was sent.
TEST_F(FirebaseTest, EventBeforeStartOnlyWritesTheLog) {
  const std::size_t from = engine::log().history().size();
  fb->call("Event", std::string("x"));
  const auto lines = logSince(from);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "x");
  EXPECT_TRUE(firebaseRecords().empty());
}

// Each answer gets a new runtime, because a Firebase started by the first case would spoil the
// second. Available leads to three service calls and two log lines; UnavailableMissing leads to
// one error line and no calls, and later events stay unsent.
TEST_F(FirebaseTest, StartWithEachAnswer) {
  struct Case {
    DependencyStatus answer;
    std::vector<std::pair<engine::LogKind, std::string>> lines;
    std::vector<std::string> calls;  // Firebase calls after the check
    bool initialized;
  } cases[] = {
      {DependencyStatus::Available,
       {{engine::LogKind::Log, "Enabling data collection."}, {engine::LogKind::Log, "Set user properties."}},
       {"setAnalyticsCollectionEnabled", "setUserProperty", "logEvent"},
       true},
      {DependencyStatus::UnavailableMissing,
       {{engine::LogKind::Error, "Could not resolve all Firebase dependencies: UnavailableMissing"}},
       {},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(services::dependencyStatusName(c.answer));
    launch();  // a fresh runtime for each answer
    auto& service = services::analytics(rt()).firebase();
    service.setDependencyAnswer(c.answer);
    // Marks where this start begins in the list. With 0 records before, the dependency check is at
    // 0, the collection switch at 1, the user property at 2 and the level start at 3.
    const std::size_t recordsBefore = firebaseRecords().size();
    fb->call("OnFireBase");
    ASSERT_EQ(firebaseRecords().size(), recordsBefore + 1);
    EXPECT_EQ(firebaseRecords().back()->call, "checkAndFixDependencies");
    const std::size_t from = engine::log().history().size();
    rt().advanceFixed();  // the answer comes from the next frame, not the asking one
    EXPECT_EQ(fb->dependencyStatus, c.answer);
    std::vector<std::pair<engine::LogKind, std::string>> got;
    // rfind with position 0 can match only at the very beginning, so this tests for the prefix.
    // The services' own lines are dropped and the behaviour's lines are left for the comparison.
    for (const auto& m : logSince(from))
      if (m.text.rfind(services::kAnalyticsLogPrefix, 0) != 0) got.emplace_back(m.kind, m.text);
    EXPECT_EQ(got, c.lines);
    std::vector<std::string> calls;
    const auto all = firebaseRecords();
    // Starts one past the dependency check, which was already verified above.
    for (std::size_t i = recordsBefore + 1; i < all.size(); ++i) calls.push_back(all[i]->call);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(fb->firebaseInitialized, c.initialized);
    EXPECT_EQ(service.collectionEnabled(), c.initialized);
    if (c.initialized) {
      EXPECT_EQ(all[recordsBefore + 2]->params, (nlohmann::json{{"name", "sign_up_method"}, {"value", "Google"}}));
      EXPECT_EQ(all.back()->event, "level_start");
      EXPECT_TRUE(service.defaultAppExists());
    }
    // Event after the start: sent only when Firebase started.
    const std::size_t beforeEvent = firebaseRecords().size();
    fb->Event("dress_picked");
    EXPECT_EQ(firebaseRecords().size(), beforeEvent + (c.initialized ? 1 : 0));
    if (c.initialized) {
      EXPECT_EQ(firebaseRecords().back()->event, "dress_picked");
    }
  }
}

// The request comes from inside a frame here, unlike the direct call in the previous test. The
// first frame runs the invoked method and leaves the check pending; the second delivers the
// answer, which is Available when no test has set another.
TEST_F(FirebaseTest, AnswerIsNotDeliveredInTheAskingFrameNorToADestroyedBehaviour) {
  auto& service = services::analytics(rt()).firebase();
  // Asked from inside a frame (as a button would): not answered in that frame.
  fb->invoke("OnFireBase", 0.0f);
  rt().advanceFixed();
  EXPECT_EQ(service.pendingChecks(), 1u);
  EXPECT_EQ(fb->dependencyStatus, DependencyStatus::UnavailableOther);
  rt().advanceFixed();
  EXPECT_EQ(service.pendingChecks(), 0u);
  EXPECT_EQ(fb->dependencyStatus, DependencyStatus::Available);

  firebasecall* second = rt().find("Second")->get<firebasecall>();
  second->OnFireBase();
  // Destroyed between the question and the answer. The check still has to leave the queue, without
  // calling into the behaviour that is gone.
  rt().find("Second")->destroy();
  EXPECT_NO_THROW(rt().runFrames(2));
  EXPECT_EQ(service.pendingChecks(), 0u);
}

}  // namespace

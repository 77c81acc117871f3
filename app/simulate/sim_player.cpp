#include "app/simulate/sim_player.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>

#include "app/game_setup.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/script/object_query.h"
#include "engine/script/script_runner.h"
#include "services/ads/ad_services.h"

namespace dressup::simulate {
namespace {

namespace fs = std::filesystem;

// What each kind of player does: how long a day's session lasts, how many items it
// tries on a look, and how it meets rewarded adverts and locked items.
struct Habits {
  double sessionMinutes;  // of play a day
  int triesPerLook;       // items tapped before the look is confirmed
  double secondsPerTry;   // between two taps while dressing
  double watchDoubleReward;  // chance of watching the rewarded advert that doubles a prize
  bool buysLockedItems;
  bool playsEvents;
  bool playsChallenge;
};

Habits habitsOf(Policy p) {
  switch (p) {
    case Policy::Casual: return {20, 6, 4.0, 0.3, false, true, true};
    case Policy::Grinder: return {60, 3, 1.5, 1.0, false, false, true};
    case Policy::AdAverse: return {30, 5, 3.0, 0.0, false, true, true};
    case Policy::Collector: return {40, 8, 3.0, 0.5, true, true, false};
    case Policy::Fixed: return {60, 1, 1.0, 0.0, false, false, false};
  }
  return {20, 6, 4.0, 0.3, false, true, true};
}

// The free-mode events in the order they open, each opened by a key of its name.
constexpr const char* kEvents[] = {"HighSchoolDressEvent", "HighSchoolCasualEvent", "BeachEvent",
                                   "PromNightEvent",       "WinterGalaEvent",       "GardenPartyEvent",
                                   "RoyalBallEvent",       "FashionWeekEvent"};
constexpr const char* kChallengeKey = "Multi-International Celebrity";

// Wardrobe tabs and the item names under them that every level has.
struct Tab {
  const char* tab;
  const char* item;
  int items;
};
constexpr Tab kTabs[] = {{"Tab1", "Dress", 10}, {"Tab12", "Necklace", 8}, {"Tab10", "Lips", 8}, {"Tab4", "Shoes", 8}};

class Player {
 public:
  Player(const PlayerSpec& spec, engine::Runtime& rt)
      : spec_(spec), habits_(habitsOf(spec.policy)), rt_(rt), runner_(rt, quiet_), choice_(spec.seed ^ 0x5eedull) {
    addGameScriptCommands(runner_);
    result_.index = spec.index;
    result_.seed = spec.seed;
    step_ = engine::secondsToMicros(spec.frameSeconds);
    coins_ = rt.prefs().getInt("TotalCoins");
  }

  PlayerResult play() {
    const double total = spec_.hours * 60;
    launch();
    int day = 0;
    while (minutes() < total) {
      if (day > 0) nextDay();
      const double dayEnd = std::min(total, minutes() + habits_.sessionMinutes);
      claimDailyPrize();
      while (minutes() < dayEnd) playOneLevel();
      ++day;
    }
    result_.minutes = minutes();
    return result_;
  }

 private:
  // Minutes and waits on the device's time, which runs on while an advert covers the game.
  double minutes() const { return static_cast<double>(rt_.clock().deviceMicros()) / 60e6; }

  // A tap as a player makes it; a miss (nothing there) is counted, not fatal.
  bool tap(const std::string& what) {
    bool ok = true;
    try {
      runner_.runCommand({"tap", what});
    } catch (const std::exception&) {
      ++result_.stepsMissed;
      ok = false;
    }
    probe();
    return ok;
  }
  void command(std::vector<std::string> words) {
    try {
      runner_.runCommand(words);
    } catch (const std::exception&) {
      ++result_.stepsMissed;
    }
    probe();
  }
  void wait(double seconds) {
    const std::int64_t until = rt_.clock().deviceMicros() + engine::secondsToMicros(seconds);
    while (rt_.clock().deviceMicros() < until) {
      rt_.advance(step_);
      probe();
    }
    checkUnlocks();
  }
  void load(const std::string& scene) {
    command({"scene", scene});
    wait(0.1);
  }

  // Per frame: the balance and the full-screen advert on screen.
  void probe() {
    const int now = rt_.prefs().getInt("TotalCoins");
    if (now > coins_) {
      result_.coinsEarned += now - coins_;
      if (claiming_) result_.coinsCalendar += now - coins_;
    } else if (now < coins_) {
      result_.coinsSpent += coins_ - now;
      notePurchases();
    }
    coins_ = now;
    const services::FullScreenAd& screen = services::ads(rt_).screen();
    if (screen.up && !advertUp_) {
      const std::string placement = services::ads(rt_).PlacementName;
      ++result_.adverts[std::string(services::adFormatName(screen.format)) + "/" +
                        (placement.empty() ? "-" : placement)];
    }
    advertUp_ = screen.up;
  }
  // Coins went: the item keys ("Lock…") that are now 1 were bought.
  void notePurchases() {
    const nlohmann::json ints = rt_.prefs().toJson()["ints"];
    for (const auto& [key, value] : ints.items())
      if (key.rfind("Lock", 0) == 0 && value == 1 && !result_.unlocks.contains(key)) {
        result_.unlocks[key] = minutes();
        ++result_.itemsBought;
      }
  }
  void checkUnlocks() {
    const auto note = [this](const std::string& key) {
      if (!result_.unlocks.contains(key) && rt_.prefs().getInt(key) == 1) result_.unlocks[key] = minutes();
    };
    note(kChallengeKey);
    for (const char* e : kEvents) note(e);
  }
  // A full-screen advert on screen is watched for `seconds` and closed.
  void meetAdvert(double seconds) {
    if (!services::ads(rt_).screen().up) return;
    wait(seconds);
    if (services::ads(rt_).screen().up) command({"ad-close"});
    wait(0.5);
  }

  void launch() {
    load("Splash");
    tap("AcceptBtn");
    wait(0.6);
    command({"consent-answer", "accept"});
    wait(7);
    tap("Playbtn");
    wait(3);
    meetAdvert(2);
  }
  void nextDay() {
    // The rest of the day away from the game; the next session starts at the mode selection.
    command({"advance-clock", std::to_string(24.0 - habits_.sessionMinutes / 60)});
    load("MainSelection");
    wait(1.5);
    meetAdvert(2);
  }
  void claimDailyPrize() {
    claiming_ = true;
    if (tap("Canvas/DailyRewards/Panel/Content/ClaimBtn")) {
      wait(0.5);
      tap("Canvas/DailyRewards/Panel/PrizePopup/Content/OkBtn");
      wait(0.5);
      tap("Canvas/DailyRewards/Panel/Content/CloseWindow");
    }
    claiming_ = false;
    wait(0.5);
  }

  // The next level: the challenge now and then once it is open, else the newest
  // open event or the free level.
  void playOneLevel() {
    const bool challengeOpen = rt_.prefs().getInt(kChallengeKey) == 1;
    if (habits_.playsChallenge && challengeOpen && choice_.range(0, 3) == 0) return playChallenge();
    std::string scene = "International Celebrity";
    if (habits_.playsEvents && choice_.range(0, 2) == 0)
      for (const char* e : kEvents)
        if (rt_.prefs().getInt(e) == 1) scene = e;
    playFree(scene);
  }

  // The look's confirm button, under the wardrobe (an event's unlock panels have buttons of the same name).
  std::string okButton() {
    std::string path = "OkBtn";
    try {
      engine::forEachInTree(engine::script::findObject(rt_, "DressUp.MainGrid"), [&](engine::SceneObject& o) {
        if (o.name() == "OkBtn") path = o.path();
      });
    } catch (const std::exception&) {
    }
    return path;
  }

  void dress() {
    if (spec_.policy == Policy::Fixed) {
      tap("Dress1");
      wait(habits_.secondsPerTry);
      return;
    }
    for (int k = 0; k < habits_.triesPerLook; ++k) {
      const Tab& t = kTabs[k % std::size(kTabs)];
      tap(t.tab);
      tap(std::string(t.item) + std::to_string(choice_.range(1, t.items + 1)));
      wait(habits_.secondsPerTry);
    }
    if (habits_.buysLockedItems) buyALockedItem();
  }
  // Taps the first lock overlay on screen; a purchase shows as coins spent.
  void buyALockedItem() {
    engine::Scene* scene = rt_.activeScene();
    if (!scene) return;
    std::string target;
    engine::forEachInTree(scene->root(), [&](engine::SceneObject& o) {
      const std::string& n = o.name();
      if (target.empty() && n.size() > 5 && n.rfind("Lock", 0) == 0 && std::isdigit(static_cast<unsigned char>(n[4])) &&
          o.activeInHierarchy() && rt_.prefs().getInt(n) != 1)
        target = o.path();
    });
    if (target.empty()) return;
    tap(target);
    wait(1);
  }
  void finishResult() {
    ++result_.levels;
    wait(1.5);
    meetAdvert(habits_.watchDoubleReward > 0 ? 4 : 1.5);  // the result's own interstitial comes first
    wait(1);
    if (choice_.range(0, 100) < static_cast<int>(habits_.watchDoubleReward * 100)) {
      tap("DressUp.DoubleRewardBtn");
      wait(0.5);
      meetAdvert(services::ads(rt_).simulation().seconds.reward + 0.5);  // watched to its end: pays
    }
    tap("Level/Canvas/Panels/Congo_/Content/Continue");
    wait(1.5);
    meetAdvert(habits_.watchDoubleReward > 0 ? 4 : 1.5);
  }
  void playFree(const std::string& scene) {
    load(scene);
    wait(3);
    dress();
    tap(okButton());
    wait(1.5);
    tap("DoneBtn");
    wait(1.5);
    if (engine::SceneObject* failed = rt_.find("Level/Canvas/Panels/FailedPanel_"); failed && failed->activeInHierarchy()) {
      // An event's look is not rated: back home from the failure panel.
      ++result_.levels;
      tap("FailedHomeBtn");
      wait(1.5);
      meetAdvert(1.5);
      return;
    }
    finishResult();
  }
  void playChallenge() {
    load("Multi-International Celebrity");
    wait(2.5);
    tap("Startbtn");
    wait(1.7);
    dress();
    tap(okButton());
    tap("SubmitLookBtn");
    tap("Level/Canvas/Panels/WantToSubmitPanelBeforeTime/Content/SubmitBtn");
    wait(24.5);
    tap("NextbtnMultiEvent");
    wait(1);
    finishResult();
  }

  PlayerSpec spec_;
  Habits habits_;
  engine::Runtime& rt_;
  std::ostringstream quiet_;
  engine::script::ScriptRunner runner_;
  engine::Random choice_;
  PlayerResult result_;
  std::int64_t step_ = 16667;
  int coins_ = 0;
  bool advertUp_ = false;
  bool claiming_ = false;
};

}  // namespace

const char* policyName(Policy p) {
  switch (p) {
    case Policy::Casual: return "casual";
    case Policy::Grinder: return "grinder";
    case Policy::AdAverse: return "ad-averse";
    case Policy::Collector: return "collector";
    case Policy::Fixed: return "fixed";
  }
  return "casual";
}

bool parsePolicy(const std::string& name, Policy& out) {
  for (Policy p : {Policy::Casual, Policy::Grinder, Policy::AdAverse, Policy::Collector, Policy::Fixed})
    if (name == policyName(p)) {
      out = p;
      return true;
    }
  return false;
}

PlayerResult playPlayer(const PlayerSpec& spec, const std::string& scratch) {
  const fs::path dir = fs::path(scratch) / ("player-" + std::to_string(spec.index));
  std::error_code ec;
  fs::remove_all(dir, ec);
  engine::log().setEcho(false);
  CommandLine cl;
  cl.headless = true;
  cl.dataDir = dir;
  cl.freshData = true;
  cl.seed = spec.seed;
  cl.record = false;
  cl.loadFirstScene = false;
  cl.logToFile = false;
  cl.shareSceneExpansions = true;  // every player loads the same scenes: expanded once for all
  PlayerResult result;
  {
    auto game = createGame(cl);
    if (!game) throw std::runtime_error("the game did not start for player " + std::to_string(spec.index));
    result = Player(spec, game->runtime()).play();
    game->runtime().shutdown();
  }
  fs::remove_all(dir, ec);
  return result;
}

}  // namespace dressup::simulate

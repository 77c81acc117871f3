// What a player can reach: a walk over the shipped scene data from the first scene of
// the build list, following every scene change that a bound control or a behaviour
// placed in a reached scene can make (the operation tables say which scenes each
// operation leads to). Every behaviour of the game must sit in a reached scene, and
// every operation that leaves a screen must be bound to a control in one; the tester
// screens are not part of the road and the walk does not enter them.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_info.h"
#include "shipped_level_fixture.h"

namespace {

// Screens for testers, started with --scene; nothing a player needs may live only there.
const std::set<std::string> kTesterScenes{"AdTester", "RewardHooks", "Prize Corner"};

// Behaviours of the game that no screen needs: the tester screens' own controllers, a
// marker without behaviour, a mesh tool for 3D scenes, an optional prize listener and
// an app-open helper the flow does without.
const std::set<std::string> kMayStayUnplaced{"AdTester",        "RewardHooksTester",       "Effect2",
                                             "ReverseNormals",  "IntegrationDailyRewards", "AppOpenAdapter"};

bool isGameType(const engine::TypeInfo& t) {
  // The game's behaviours live in namespace game (mangled "4game"); the engine's do not.
  return std::string(t.type.name()).find("4game") != std::string::npos;
}

struct Bound {
  std::string behaviour, operation, scene, control;
};

struct Walk {
  std::vector<std::string> order;                        // scenes in the order reached
  std::map<std::string, std::set<std::string>> placed;   // behaviour -> scenes holding it
  std::vector<Bound> bound;                              // every binding met
  std::map<std::string, std::set<std::string>> leadsTo;  // scene -> scenes it leads to
  std::vector<std::string> failures;                     // scenes that did not load
};

// The game set up as it runs (shipped content, every system and game service).
class SceneReachabilityTest : public shipped_level::ShippedLevelTest {
 protected:
  // The scenes an operation bound in `json` leads to, read from its operation table.
  std::vector<std::string> bindingLeadsTo(const nlohmann::json& j) {
    const engine::TypeInfo* type = engine::TypeRegistry::instance().find(j.value("behaviour", std::string()));
    const engine::OperationInfo* op = type ? type->operation(j.value("operation", std::string())) : nullptr;
    if (!op || !op->leadsTo) return {};
    engine::SceneObject* target = rt().find(j.value("target", std::string()));
    engine::Component* component = target ? target->component(*type) : nullptr;
    if (!component) return {};
    const engine::OpArg arg = j.contains("arg") ? engine::parseOpArg(op->arg, j["arg"], [&](const std::string& p) {
      return rt().find(p);
    })
                                                : engine::OpArg{};
    return op->leadsTo(*component, arg);
  }

  void visit(engine::SceneObject& o, const std::string& scene, Walk& w, std::set<std::string>& next) {
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
      engine::Component* c = o.component(i);
      const engine::TypeInfo& type = c->type();
      w.placed[type.name].insert(scene);
      if (type.leadsOnItsOwn)
        for (const std::string& s : type.leadsOnItsOwn(*c)) next.insert(s);
      for (const engine::FieldInfo& f : type.fields) {
        if (f.kind.find("binding") == std::string::npos) continue;
        nlohmann::json value = f.get(*c);
        if (!value.is_array()) value = nlohmann::json::array({value});
        for (const nlohmann::json& b : value) {
          if (!b.is_object()) continue;
          w.bound.push_back({b.value("behaviour", ""), b.value("operation", ""), scene, o.path()});
          for (const std::string& s : bindingLeadsTo(b)) next.insert(s);
        }
      }
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), scene, w, next);
  }

  Walk walk() {
    Walk w;
    const auto first = rt().scenes().nameAt(0);
    if (!first) throw std::runtime_error("empty build list");
    std::deque<std::string> queue{*first};
    std::set<std::string> seen{*first};
    while (!queue.empty()) {
      const std::string scene = queue.front();
      queue.pop_front();
      if (!rt().loadSceneNow(scene)) {
        w.failures.push_back(scene);
        continue;
      }
      w.order.push_back(scene);
      std::set<std::string> next;
      visit(rt().activeScene()->root(), scene, w, next);
      visit(rt().persistentScene().root(), scene, w, next);  // objects a reached scene keeps across loads
      for (const std::string& s : next) {
        w.leadsTo[scene].insert(s);
        if (kTesterScenes.count(s) || !seen.insert(s).second) continue;
        queue.push_back(s);
      }
    }
    return w;
  }

};

TEST_F(SceneReachabilityTest, EveryBehaviourAndEveryExitIsOnThePlayersRoad) {
  const Walk w = walk();
  EXPECT_TRUE(w.failures.empty()) << "scenes that did not load: " << ::testing::PrintToString(w.failures);

  // Every scene of the build list but the tester screens is reached.
  for (int i = 0; auto name = rt().scenes().nameAt(i); ++i) {
    if (kTesterScenes.count(*name)) continue;
    EXPECT_NE(std::find(w.order.begin(), w.order.end(), *name), w.order.end()) << "no road leads to scene " << *name;
  }

  std::vector<std::string> unplaced, unbound;
  for (const engine::TypeInfo* type : engine::TypeRegistry::instance().all()) {
    if (!isGameType(*type) || kMayStayUnplaced.count(type->name)) continue;
    if (!w.placed.count(type->name)) {
      unplaced.push_back(type->name);
      continue;
    }
    // Each operation that leaves a screen is bound to a control somewhere on the road.
    for (const engine::OperationInfo& op : type->operations) {
      if (!op.leadsTo) continue;
      const bool isBound = std::any_of(w.bound.begin(), w.bound.end(), [&](const Bound& b) {
        return b.behaviour == type->name && b.operation == op.name;
      });
      if (!isBound) unbound.push_back(type->name + "." + op.name);
    }
  }
  EXPECT_TRUE(unplaced.empty()) << "behaviours on no screen a player reaches: " << ::testing::PrintToString(unplaced);
  EXPECT_TRUE(unbound.empty()) << "exits bound in no scene a player reaches: " << ::testing::PrintToString(unbound);
}

// Every link the walk follows names a scene of the build list (a misspelt link is a dead end).
TEST_F(SceneReachabilityTest, TheWalkFollowsLinksAndStopsAtTesterScreens) {
  const Walk w = walk();
  ASSERT_FALSE(w.order.empty());
  EXPECT_EQ(w.order.front(), *rt().scenes().nameAt(0));
  for (const auto& [from, to] : w.leadsTo)
    for (const std::string& s : to)
      EXPECT_TRUE(rt().scenes().has(s)) << from << " leads to " << s << ", which is not in the build list";
  for (const std::string& s : w.order) EXPECT_FALSE(kTesterScenes.count(s)) << "the walk entered tester screen " << s;
}

}  // namespace

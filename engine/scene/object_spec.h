#pragma once
// A scene object after template and repeat expansion and substitution, before
// anything is created: what the builder turns into SceneObjects and components.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace engine {

constexpr int kSceneFile = -1;  // origin: the scene file itself

struct FieldSpec {
  std::string name;
  nlohmann::json value;
  int origin = kSceneFile;  // index into ExpandedScene::origins, for messages
};

struct ComponentSpec {
  std::string type;
  std::optional<bool> enabled;
  std::vector<FieldSpec> fields;
  int origin = kSceneFile;
};

struct ObjectSpec {
  std::string name;
  std::optional<std::string> tag;
  bool active = true;
  Vec3 position{0, 0, 0};
  Vec3 rotation{0, 0, 0};
  Vec3 scale{1, 1, 1};
  std::optional<Vec2> size;
  std::vector<ComponentSpec> components;
  std::vector<ObjectSpec> children;
  bool templateRoot = false;  // root of a template instance: what "~" names below it
  int origin = kSceneFile;
};

struct ExpandedScene {
  std::vector<ObjectSpec> objects;
  std::vector<std::string> origins;  // "template \"Item\" (path)"
};

}  // namespace engine

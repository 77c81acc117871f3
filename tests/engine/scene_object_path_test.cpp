// Object paths as scene data writes them: from the scene root, relative, and from
// the enclosing template instance.
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/scene/object_path.h"

using engine::SceneObject;

namespace {

TEST(SceneObjectPath, ResolvesEveryForm) {
  // root -> Canvas -> Item -> Glow ; Canvas -> Title ; the template instance is Item.
  SceneObject root("root");
  SceneObject& canvas = root.createChild("Canvas");
  SceneObject& item = canvas.createChild("Item");
  SceneObject& glow = item.createChild("Glow");
  SceneObject& title = canvas.createChild("Title");

  struct Case {
    const char* path;
    SceneObject* from;
    SceneObject* templateRoot;
    SceneObject* expected;
  };
  const Case cases[] = {
      {"Canvas/Item/Glow", &title, nullptr, &glow},
      {"Canvas", &glow, nullptr, &canvas},
      {"./Glow", &item, nullptr, &glow},
      {".", &item, nullptr, &item},
      {"./", &item, nullptr, &item},
      {"../Title", &item, nullptr, &title},
      {"../../Title", &glow, nullptr, &title},
      {"..", &glow, nullptr, &item},
      {"~", &glow, &item, &item},
      {"~/Glow", &title, &item, &glow},
      {"~/../Title", &glow, &item, &title},
      {"~", &glow, nullptr, nullptr},       // no enclosing template
      {"~Glow", &glow, &item, nullptr},     // not a path
      {"..", &canvas, nullptr, nullptr},    // the scene root is not an object
      {"../../..", &glow, nullptr, nullptr},
      {"Canvas//Item", &glow, nullptr, nullptr},
      {"Canvas/Nope", &glow, nullptr, nullptr},
      {"Glow", &item, nullptr, nullptr},    // plain paths start at the root, not here
      {"", &item, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " from " + c.from->name());
    EXPECT_EQ(engine::resolveObjectPath(*c.from, c.path, c.templateRoot), c.expected);
  }
}

}  // namespace

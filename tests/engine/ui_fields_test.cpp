// UI enums in scene data: set and dumped by name.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

using namespace engine;

namespace {

// Setting a field requires a resolver, but an enum name refers to no object, sprite or sound.
// Every lookup here throws, so the valid sets below pass only if they never ask for one.
struct NoResolver : FieldResolver {
  SceneObject* object(const std::string& p) override { throw FieldError("no object " + p); }
  const Sprite* sprite(const std::string& p) override { throw FieldError("no sprite " + p); }
  const Sound* sound(const std::string& p) override { throw FieldError("no sound " + p); }
};

// A missing type or field throws runtime_error, not FieldError, so an EXPECT_THROW for FieldError
// cannot mistake a missing registration for a rejected value.
const FieldInfo& fieldOf(const char* type, const char* field) {
  const TypeInfo* t = TypeRegistry::instance().find(type);
  if (!t) throw std::runtime_error(std::string("type not registered: ") + type);
  const FieldInfo* f = t->field(field);
  if (!f) throw std::runtime_error(std::string("no field ") + field);
  return *f;
}

TEST(UiFields, EnumsAreSetAndDumpedByName) {
  NoResolver r;
  SceneObject o("O");
  UiImage& img = o.add<UiImage>();
  const FieldInfo& fill = fieldOf("Image", "fillMethod");
  for (const char* name : {"Horizontal", "Vertical", "Radial360", "Simple"}) {
    fill.set(img, name, r);
    EXPECT_EQ(fill.get(img), name);
  }
  // The loop compares only names with names; the typed getter shows that the name reached the
  // matching enumerator.
  fill.set(img, "Vertical", r);
  EXPECT_EQ(img.fillMethod(), FillMethod::Vertical);

  Text& text = o.add<Text>();
  const FieldInfo& align = fieldOf("Text", "alignment");
  align.set(text, "Left", r);
  EXPECT_EQ(text.alignment(), TextAlign::Left);
  EXPECT_EQ(align.get(text), "Left");
}

TEST(UiFields, UnknownOrNonTextEnumValuesAreFieldErrors) {
  NoResolver r;
  SceneObject o("O");
  UiImage& img = o.add<UiImage>();
  const FieldInfo& fill = fieldOf("Image", "fillMethod");
  EXPECT_THROW(fill.set(img, "Radial90", r), FieldError);
  // This differs from a valid name only in case, so names must match exactly.
  EXPECT_THROW(fill.set(img, "radial360", r), FieldError);
  // A number is refused, not taken as the enumerator's value.
  EXPECT_THROW(fill.set(img, 2, r), FieldError);
  EXPECT_EQ(img.fillMethod(), FillMethod::Simple);  // unchanged by the failures
  Text& text = o.add<Text>();
  EXPECT_THROW(fieldOf("Text", "alignment").set(text, "Middle", r), FieldError);
}

}  // namespace

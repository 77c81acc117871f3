// The rival: the search that flashes names and flags and picks one, and the rival's
// random outfit for the judging.
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/resources/resources.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/flow/multi_description_panel.h"
#include "game/level/dress_up.h"
#include "game/level/scene_helpers.h"
#include "game/state/keys.h"

namespace game {
namespace {

constexpr int kFlashedNames = 8;
constexpr int kRivals = 14;
constexpr float kSearchStepSeconds = 0.1f;

template <class T>
const T* element(const std::vector<T>& list, int index, const char* listName) {
  if (index >= 0 && static_cast<std::size_t>(index) < list.size()) return &list[static_cast<std::size_t>(index)];
  engine::log().error(std::string("DressUp: ") + listName + " has no element " + std::to_string(index));
  return nullptr;
}

void setSprite(const DressUp::ImageRef& image, const DressUp::SpriteList& list, int index, const char* listName) {
  engine::UiImage* target = image.get();
  const engine::Sprite* const* sprite = element(list, index, listName);
  if (target && sprite) target->setSprite(*sprite);
}

void setText(const DressUp::TextRef& text, const DressUp::NameList& list, int index, const char* listName) {
  engine::Text* target = text.get();
  const std::string* name = element(list, index, listName);
  if (target && name) target->setText(*name);
}

void showImage(const DressUp::ImageRef& image) {
  if (engine::UiImage* i = image.get()) {
    i->setEnabled(true);
    i->object().setActive(true);
  }
}

void enableAnimator(engine::SceneObject* object) {
  if (!object) return;
  object->setActive(true);
  if (auto* animator = object->get<engine::Animator>()) animator->setEnabled(true);
}

}  // namespace

// Started by the multiplayer description panel once its versus introduction ends.
void DressUp::CallIconCouroutin() {
  if (!object().activeInHierarchy()) return;
  startRoutine(rivalSearchStep());
}

// One step of the search; every step starts the next, so the eight flashed names and
// the pick each come 0.1 s apart and the rival is known 0.9 s after the start.
engine::Routine DressUp::rivalSearchStep() {
  co_await engine::WaitSeconds{kSearchStepSeconds};
  engine::SceneObject* connecting = Connecting.get();
  if (iconchangcounter < kFlashedNames) {
    setText(Id, Id_Array, iconchangcounter, "Id_Array");
    setSprite(countryIcon, CountryIcon_Array, iconchangcounter, "CountryIcon_Array");
    ++iconchangcounter;
    level_detail::setShown(connecting ? connecting->child(0) : nullptr, true);
    startRoutine(rivalSearchStep());
    co_return;
  }
  engine::Random& random = runtime().random();
  const int a = random.range(0, kRivals);
  setText(Id, Id_Array, a, "Id_Array");
  setSprite(Icon, Icons_Array, a, "Icons_Array");
  showImage(Icon);
  setSprite(countryIcon, CountryIcon_Array, a, "CountryIcon_Array");
  valurofrr = a;
  if (connecting) {
    level_detail::setShown(connecting->child(1), false);
    level_detail::setShown(connecting->child(2), true);
    level_detail::setShown(connecting->child(0), false);
  }
  const int b = random.range(1, kRivals);
  setSprite(OtherBackbgImage, OtherBackbg, b, "OtherBackbg");
  showImage(OtherBackbgImage);
  level_detail::setShown(Startbtn.get(), true);
  setSprite(SceneOtherIcon, Icon_ArrayRound, a, "Icon_ArrayRound");
  level_detail::setShown(level_detail::objectOf(SceneOtherIcon), true);
  setSprite(SceneFlagIcon, CountryIcon_Array, a, "CountryIcon_Array");
  enableAnimator(LoadingAnim.get());
  if (MultiDescriptionPanel* panel = MultiDescriptionPanel::instance()) panel->BarFillingToshow();
  TaskPlay();
}

// The rival's outfit, drawn from the same lists as the player's wardrobe. The upper
// bounds leave out the last two items of each list (five for necklaces and
// earrings) and all crowns but the first three.
void DressUp::OtherCharacterGettingReady() {
  TaskPlay();
  if (runtime().activeSceneName() != scene_names::MultiInternationalCelebrity) return;
  level_detail::setShown(OtherCharacter.get(), true);
  engine::Random& random = runtime().random();
  const auto dressLayer = [&](const ImageRef& layer, const SpriteList& list, int upper, const char* listName) {
    const int index = random.range(0, upper);
    setSprite(layer, list, index, listName);
    level_detail::setShown(level_detail::objectOf(layer), true);
    return index;
  };
  const auto length = [](const SpriteList& list) { return static_cast<int>(list.size()); };
  dressLayer(OtherDress, TopAssign, length(TopAssign) - 2, "TopAssign");
  dressLayer(OtherShoes, ShoesAssign, length(ShoesAssign) - 2, "ShoesAssign");
  dressLayer(OtherGlasses, GlassesAssign, length(GlassesAssign) - 2, "GlassesAssign");
  dressLayer(OtherNeclace, NeclaceAssign, length(NeclaceAssign) - 5, "NeclaceAssign");
  dressLayer(OtherEarings, EaringAssign, length(EaringAssign) - 5, "EaringAssign");
  dressLayer(OtherBraclet, BracletAssign, length(BracletAssign) - 2, "BracletAssign");
  dressLayer(OtherCrown, CrownAssign, 3, "CrownAssign");
  dressLayer(OtherBag, BagsAssign, length(BagsAssign) - 2, "BagsAssign");
  const int tone = dressLayer(OtherSkinTone, SkinToneAssign, length(SkinToneAssign) - 2, "SkinToneAssign");
  // The hands follow the tone; whether they show is left as placed.
  engine::Resources& resources = runtime().resources();
  if (engine::UiImage* hand = OtherRightHand.get()) hand->setSprite(resources.sprite("hands/ch" + std::to_string(tone + 1)));
  if (engine::UiImage* hand = OtherLeftHand.get()) hand->setSprite(resources.sprite("handleft/ch" + std::to_string(tone + 1)));
  dressLayer(OtherBlushOn, BlushAssign, length(BlushAssign) - 2, "BlushAssign");
  dressLayer(OtherEyeShade, EyeshadeAssign, length(EyeshadeAssign) - 2, "EyeshadeAssign");
  dressLayer(OtherLips, LipsAssign, length(LipsAssign) - 2, "LipsAssign");
  dressLayer(OtherWigs, HairsAssign, length(HairsAssign) - 2, "HairsAssign");
}

}  // namespace game

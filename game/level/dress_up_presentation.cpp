// Category tabs, the dress/make-up switch and group buttons, the background changer
// and the picture buttons.
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/ui/ui_image.h"
#include "game/capture/picture_requests.h"
#include "game/level/dress_up.h"
#include "game/level/level_hooks.h"
#include "game/level/scene_helpers.h"
#include "game/state/game_manager.h"
#include "game/state/keys.h"

namespace game {
namespace {

const engine::Color kSelectedTab = engine::Color::fromBytes(181, 16, 255, 255);
// BgChanger's tab gets this colour instead of kSelectedTab; the two differ by a single step of
// green.
const engine::Color kSelectedBackgroundTab = engine::Color::fromBytes(181, 17, 255, 255);
const engine::Color kSelectedTabChild = engine::Color::fromBytes(255, 255, 255, 255);
const engine::Color kUnselectedTab = engine::Color::fromBytes(255, 255, 255, 255);
const engine::Color kUnselectedTabChild = engine::Color::fromBytes(152, 152, 152, 255);

// One number picks both the tab in MainGridGlows and the list in AllSubScrollers, so the two
// arrays have to be kept in the same order. The background tab is the exception: its number is
// used for colouring alone.
constexpr int kFirstDressTab = 0;
constexpr int kFirstMakeUpTab = 7;
constexpr int kBackgroundTab = 16;
constexpr int kBackgroundCount = 12;

// A null tab is skipped, and a tab without a child image still gets its own colour and mark.
void paintTab(engine::UiImage* tab, engine::Color tabColour, engine::Color childColour, bool chosen) {
  if (!tab) return;
  tab->setColor(tabColour);
  if (engine::UiImage* child = level_detail::firstChildImage(&tab->object())) child->setColor(childColour);
  level_detail::showChosenMark(&tab->object(), chosen);
}

}  // namespace

void DressUp::colourTabsUnselected() {
  for (const ImageRef& tab : MainGridGlows) paintTab(tab.get(), kUnselectedTab, kUnselectedTabChild, false);
}

void DressUp::colourTab(int tab, bool backgroundTab) {
  // The background tab passes only when MainGridGlows holds at least 17 entries; a shorter list
  // logs the error and leaves every tab unselected, since BgChanger has cleared them already.
  if (tab < 0 || static_cast<std::size_t>(tab) >= MainGridGlows.size()) {
    engine::log().error("DressUp: MainGridGlows has no tab " + std::to_string(tab));
    return;
  }
  paintTab(MainGridGlows[static_cast<std::size_t>(tab)].get(), backgroundTab ? kSelectedBackgroundTab : kSelectedTab,
           kSelectedTabChild, true);
}

void DressUp::FalseOtherMainScroller() {
  colourTabsUnselected();
  for (const ObjectRef& scroller : AllSubScrollers) level_detail::setShown(scroller.get(), false);
}

void DressUp::MainSelectionButton(int tab) {
  SoundsPlay();
  // Everything is cleared before the new tab is lit, so the previous tab needs no remembering. A
  // number outside both arrays therefore ends with no list shown, just the errors and the open
  // Scroller.
  FalseOtherMainScroller();
  colourTab(tab, false);
  level_detail::setShown(Scroller.get(), true);
  if (tab >= 0 && static_cast<std::size_t>(tab) < AllSubScrollers.size())
    level_detail::setShown(AllSubScrollers[static_cast<std::size_t>(tab)].get(), true);
  else
    engine::log().error("DressUp: AllSubScrollers has no scroller " + std::to_string(tab));
  CallAdAfterFive();
}

// SwitchCount holds which way the next press goes: 0 leads to make-up, 1 back to the dresses.
// Another value makes the button do nothing.
void DressUp::SwitchMaingrid() {
  if (SwitchCount == 0) {
    SwitchCount = 1;
    SoundsPlay();
    level_detail::setShown(MakeUpItems.get(), true);
    level_detail::setShown(DressItem.get(), false);
    playCharacterState("CharFaceZoom");
    Makeupcheck = true;
    // DressGridCheck outlives this press: onDescriptionClosed and OkaybtnOfFailed read it to
    // reopen tab 0 or tab 7.
    DressGridCheck = false;
    MainSelectionButton(kFirstMakeUpTab);
  } else if (SwitchCount == 1) {
    SoundsPlay();
    level_detail::setShown(DressItem.get(), true);
    level_detail::setShown(MakeUpItems.get(), false);
    playCharacterState("CharFaceZoomBack");
    MainSelectionButton(kFirstDressTab);
    Makeupcheck = false;
    DressGridCheck = true;
    SwitchCount = 0;
  }
}

// The group buttons leave SwitchCount alone, so the switch keeps its own position.
void DressUp::AccessoriesBtnClicked() {
  SoundsPlay();
  level_detail::setShown(MakeUpItems.get(), true);
  MainSelectionButton(kFirstMakeUpTab);
  Makeupcheck = true;
  DressGridCheck = false;
  level_detail::setShown(DressItem.get(), false);
  playCharacterState("CharFaceZoom");
}

void DressUp::DressItemBtnClicked() {
  SoundsPlay();
  level_detail::setShown(MakeUpItems.get(), false);
  level_detail::setShown(DressItem.get(), true);
  playCharacterState("CharFaceZoomBack");
  Makeupcheck = false;
  DressGridCheck = true;
  MainSelectionButton(kFirstDressTab);
}

// No tab is selected here and neither group flag changes, so the open list stays.
void DressUp::MakeUpItemBtnClicked() {
  SoundsPlay();
  level_detail::setShown(MakeUpItems.get(), true);
  level_detail::setShown(AccessoriesItem.get(), false);
  playCharacterState("CharFaceZoom");
}

// Recolours the tabs but leaves the item scrollers as they are.
void DressUp::BgChanger() {
  noteWardrobeChange(*this);
  SoundsPlay();
  TaskPlay();
  colourTabsUnselected();
  colourTab(kBackgroundTab, true);
  // The counter runs from 1 to 12 and wraps: 11 gives 12, 12 gives 1, and a starting 0 gives 1.
  BGcounter = BGcounter == kBackgroundCount ? 1 : BGcounter + 1;
  const engine::Sprite* background = backgroundSprite(BGcounter);
  if (engine::UiImage* bg = Bg.get()) bg->setSprite(background);
  GameManager::instance().BgCounter = BGcounter;
  if (isMultiplayer())
    if (engine::UiImage* behindSubmission = level_detail::firstChildImage(SubmittingPanel.get()))
      behindSubmission->setSprite(backgroundSprite(GameManager::instance().BgCounter));
}

void DressUp::DoneMyChar() {
  SoundsPlay();
  level_detail::setShown(SemiFinalGrid.get(), false);
  level_detail::setShown(MainGrid.get(), false);
  level_detail::setShown(Scroller.get(), false);
  level_detail::setShown(CoinsPanel.get(), false);
  // This also resets the tab colours, so a return to dressing has to select a tab again, as
  // OkaybtnOfFailed does.
  FalseOtherMainScroller();
}

// ---- pictures ---------------------------------------------------------------------

void DressUp::ShareScreen() {
  SoundsPlay();
  requestScreenShot(runtime());
}

void DressUp::PicTake() {
  SoundsPlay();
  requestAutoScreenShot(runtime());
}

void DressUp::GoForSS() {
  SoundsPlay();
  // What the picture hides besides the wardrobe comes back when the preview closes,
  // so the coins, the clock and the rival's badge are not lost for the rest of the level.
  hiddenForPicture_.clear();
  // Records an object only if it is showing at this moment, so the test has to run before the
  // hiding. An object that was already off is not switched on by CrossScreenShot.
  const auto hide = [this](engine::SceneObject* object) {
    if (level_detail::isShown(object)) hiddenForPicture_.emplace_back(object);
    level_detail::setShown(object, false);
  };
  // These two are not recorded: CrossScreenShot brings MainGrid back in any case and leaves
  // SemiFinalGrid off.
  level_detail::setShown(MainGrid.get(), false);
  level_detail::setShown(SemiFinalGrid.get(), false);
  hide(CoinsPanel.get());
  if (runtime().activeSceneName() == scene_names::MultiInternationalCelebrity) {
    hide(level_detail::objectOf(SceneOtherIcon));
    hide(TimerObj.get());
  }
  // The picture is requested last, when the panels are already off.
  PicTake();
}

void DressUp::CrossScreenShot() {
  SoundsPlay();
  level_detail::setShown(PanelForImage.get(), false);
  level_detail::setShown(MainGrid.get(), true);
  for (const ObjectRef& object : hiddenForPicture_) level_detail::setShown(object.get(), true);
  // Emptying the list keeps a second close from switching the same objects on again.
  hiddenForPicture_.clear();
}

void DressUp::ShareAutoImage() {
  SoundsPlay();
  requestShareAutoImage(runtime());
}

}  // namespace game

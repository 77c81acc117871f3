/*
 * Fills the profile view from the stored preferences and lets the player pick a stock picture. The
 * chooser takes its list of pictures from the live mode-selection screen and does nothing without
 * it. A choice is stored as a 1-based number plus a flag, and the flag decides whether the number
 * counts. The mode-selection screen's picture is set directly on a choice, while the profile panel
 * asks for the chosen picture at each refresh.
 */
#include "game/flow/profile_panel.h"

#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "game/flow/main_selection.h"
#include "game/state/game_manager.h"
#include "game/state/keys.h"

namespace game {

DRESSUP_COMPONENT(ProfilePanel, "ProfilePanel")
DRESSUP_COMPONENT(PictureSelection, "PictureSelection")

namespace {

void setText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->setText(text);
}

// Shows `picture` in `pic` and hides its placeholder (the first child).
void showPicture(engine::UiImage* pic, const engine::Sprite* picture) {
  if (!pic) return;
  pic->setSprite(picture);
  pic->object().setActive(true);
  if (pic->object().childCount() > 0) pic->object().child(0)->setActive(false);
}

}  // namespace

// Compares the whole text, case included: "Adult" is element 3 and gives 4, "adult" gives 0. The
// bound 7 has to match the length of kRankTitles.
int rankNumber(const std::string& title) {
  for (int i = 0; i < 7; ++i)
    if (title == kRankTitles[i]) return i + 1;
  return 0;
}

void ProfilePanel::describe(engine::TypeBuilder<ProfilePanel>& t) {
  t.field("Photos", &ProfilePanel::Photos)
      .field("MyPic", &ProfilePanel::MyPic)
      .field("TotalEarnedCoins", &ProfilePanel::TotalEarnedCoins)
      .field("TotalWins", &ProfilePanel::TotalWins)
      .field("TotalLevel", &ProfilePanel::TotalLevel)
      .field("TotalMultiLevelPlayed", &ProfilePanel::TotalMultiLevelPlayed)
      .field("TotalMultiOutOf", &ProfilePanel::TotalMultiOutOf)
      .field("Totalcoins", &ProfilePanel::Totalcoins)
      .field("Totalcoins2", &ProfilePanel::Totalcoins2)
      .field("TotalCoinsMulti", &ProfilePanel::TotalCoinsMulti)
      .field("TotalScore", &ProfilePanel::TotalScore)
      .field("TotalRating", &ProfilePanel::TotalRating)
      .field("Tagtxt", &ProfilePanel::Tagtxt)
      .field("TagImage", &ProfilePanel::TagImage)
      .field("TagsImages", &ProfilePanel::TagsImages)
      .field("Levelcount", &ProfilePanel::Levelcount)
      .field("TagName", &ProfilePanel::TagName)
      .field("TagLevel", &ProfilePanel::TagLevel)
      .op("Refresh", &ProfilePanel::refresh);
}

// Labels without a live reference are skipped, so a scene may bind only some of them.
void ProfilePanel::refresh() {
  engine::Runtime& rt = runtime();
  const engine::PreferenceStore& prefs = rt.prefs();
  showPicture(MyPic.get(), MainSelection::chosenPhoto(rt, Photos));

  auto stored = [&](std::string_view key) { return std::to_string(prefs.getInt(key)); };
  setText(TotalEarnedCoins, stored(keys::EarnedCoins));
  setText(TotalWins, stored(keys::TotalWins));
  setText(TotalMultiLevelPlayed, stored(keys::MultiLevelPlayed));
  setText(TotalLevel, stored(keys::LevelPlayed));
  setText(TotalMultiOutOf, stored(keys::MultiLevelPlayed));
  setText(Totalcoins, stored(keys::TotalCoins));
  setText(Totalcoins2, stored(keys::TotalCoins));
  setText(TotalCoinsMulti, stored(keys::EarnedCoinsMulti));

  const int played = prefs.getInt(keys::LevelPlayed);
  // Guards against division by zero; with no level played both labels keep their text. The
  // division is whole-number: 17 points over 5 levels show 3.
  if (played >= 1) {
    // Nothing writes "TotalScoring": the score average divides the free-mode style
    // scores the level stores.
    setText(TotalScore, std::to_string(prefs.getInt(keys::TotalFreeModeRatings) / played));
    setText(TotalRating, std::to_string(prefs.getInt(keys::TotalFreeModeRatings) / played));
  }

  // Before the first level the title is the first rank but the number is "0", not the 1 that
  // rankNumber() gives for that title, and the badge is not touched.
  if (played < 1) {
    TagName = kRankTitles[0];
    setText(Tagtxt, TagName);
    TagLevel = "0";
  } else {
    TagName = prefs.getString(keys::Tagname);
    setText(Tagtxt, TagName);
    const int rank = rankNumber(TagName);
    if (rank == 0) return;  // no rank stored yet: the number keeps what it showed
    // Rank 5 ("Skilled") uses TagsImages[4]; a list too short for the rank leaves the badge as it
    // is, while the number is still shown.
    if (engine::UiImage* badge = TagImage.get(); badge && static_cast<std::size_t>(rank) <= TagsImages.size())
      badge->setSprite(TagsImages[static_cast<std::size_t>(rank - 1)]);
    TagLevel = std::to_string(rank);
  }
  setText(Levelcount, TagLevel);
}

void PictureSelection::describe(engine::TypeBuilder<PictureSelection>& t) {
  t.field("Ticks", &PictureSelection::Ticks).field("MyPic", &PictureSelection::MyPic).op("SelectPic", &PictureSelection::SelectPic);
}

// Returns a pointer into the screen's own list, so use it at once and do not keep it past that
// screen.
const std::vector<const engine::Sprite*>* PictureSelection::photos() const {
  MainSelection* screen = MainSelection::Instance();
  if (!screen) engine::log().error("PictureSelection: works only on the mode-selection screen");
  return screen ? &screen->Photos : nullptr;
}

void PictureSelection::onEnable() {
  const auto* pictures = photos();
  if (!pictures) return;
  engine::Runtime& rt = runtime();
  const int number = rt.prefs().getInt(keys::PicTrue) == 1 ? rt.prefs().getInt(keys::PicNo) : 1;
  // The stored number is 1-based: 3 marks element 2. A number below 1 or above the count of ticks
  // falls back to element 0, and the test below covers an empty list.
  const std::size_t tick = number >= 1 && static_cast<std::size_t>(number) <= Ticks.size() ? static_cast<std::size_t>(number - 1) : 0;
  if (tick < Ticks.size())
    if (engine::SceneObject* mark = Ticks[tick].get()) mark->setActive(true);
  if (engine::UiImage* pic = MyPic.get()) pic->setSprite(MainSelection::chosenPhoto(rt, *pictures));
}

void PictureSelection::SelectPic(int picno) {
  const auto* pictures = photos();
  if (!pictures) return;
  // Checked before anything changes, so a bad number leaves the old mark and the stored choice in
  // place.
  if (picno < 1 || static_cast<std::size_t>(picno) > pictures->size()) {
    engine::log().error("PictureSelection: no stock picture " + std::to_string(picno));
    return;
  }
  for (auto& mark : Ticks)
    if (engine::SceneObject* m = mark.get()) m->setActive(false);
  // There may be more pictures than tick marks; such a picture is still chosen, just without a
  // mark.
  if (static_cast<std::size_t>(picno) <= Ticks.size())
    if (engine::SceneObject* m = Ticks[static_cast<std::size_t>(picno - 1)].get()) m->setActive(true);
  // The choice goes both to the shared game state and to the preferences; PicTrue is what makes
  // onEnable() use PicNo instead of 1.
  GameManager& state = GameManager::instance();
  state.PhotoNo = picno;
  engine::PreferenceStore& prefs = runtime().prefs();
  prefs.setInt(keys::PicNo, picno);
  showPicture(MyPic.get(), (*pictures)[static_cast<std::size_t>(picno - 1)]);
  prefs.setInt(keys::PicTrue, 1);
  state.PicSelected = true;
  // The mode-selection screen's own picture follows the choice at once.
  if (MainSelection* screen = MainSelection::Instance())
    if (engine::UiImage* shown = screen->MyPic.get()) shown->setSprite((*pictures)[static_cast<std::size_t>(picno - 1)]);
}

}  // namespace game

#pragma once
// DailyRewardsInterface: the calendar's panel. It makes one tile per prize from a
// template, keeps the tiles, the claim and close buttons, the gift box and the
// countdown in step with the calendar, moves the calendar's clock on by the real
// time of every frame, and pays a claimed prize: its coins to "TotalCoins", and for
// the seventh prize the event and item unlocks.
//
// It stays on an object that is always active (it listens while enabled); the
// panel itself is `canvas`. Tiles are laid out in rows of `columns`, `spacing`
// apart, from the template's own position. The buttons reach it through the
// operations below (bound in the scene): Claim (then OpenPrizePanel, since the
// prize popup is shown by the claim button, not by the code), ClosePrize, Close,
// and the debug buttons AdvanceDay, AdvanceHour, ResetCalendar, ReloadScene.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class SceneObject;
class ScrollView;
class Text;
class UiImage;
}  // namespace engine

namespace game {

class DailyRewards;
class DailyRewardUI;

class DailyRewardsInterface : public engine::Behaviour {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;

  ObjectRef canvas;
  ObjectRef dailyRewardTemplate;  // an inactive tile with a DailyRewardUI
  bool isDebug = false;
  ObjectRef panelDebug;
  ObjectRef panelReward;
  engine::Ref<engine::Text> textReward;
  engine::Ref<engine::UiImage> imageReward;
  ObjectRef buttonClaim, buttonClose, buttonCloseWindow;
  ObjectRef buttonCloseReward;  // the prize popup's close control
  // The debug controls, shown only with isDebug (their actions are bound in the scene).
  ObjectRef buttonAdvanceDay, buttonAdvanceHour, buttonReset, buttonReloadScene;
  engine::Ref<engine::Text> textTimeDue;
  ObjectRef dailyRewardsGroup;
  engine::Ref<engine::ScrollView> scrollRect;
  bool readyToClaim = false;
  std::vector<engine::Ref<DailyRewardUI>> dailyRewardsUI;
  engine::Ref<DailyRewards> dailyRewards;
  ObjectRef GiftBox;  // animated; its first child is a glow
  int columns = 4;
  engine::Vec3 spacing{250, -300, 0};

  static void describe(engine::TypeBuilder<DailyRewardsInterface>& t);

  void onEnable() override;
  void onDisable() override;
  void start() override;
  void update() override;

  void OnClaimPrize(int day);
  void OnInitialize(bool error, const std::string& message);

  // ---- button operations
  void Open();  // shows the panel again (a button of the screen that carries it)
  void Claim();
  void OpenPrizePanel();
  void ClosePrize();
  void Close();
  void AdvanceDay();
  void AdvanceHour();
  void ResetCalendar();
  void ReloadScene();

 private:
  void buildTiles();
  void updateUI();
  void snapToReward();
  void setGiftAttention(bool on);
  void setAnimatorOf(engine::SceneObject* object, bool enabled);
  bool anyClaimable() const;

  int claimListener_ = 0, initListener_ = 0;
  bool tilesBuilt_ = false;
};

}  // namespace game

// Pictures: the file names, the preview and its close, sharing, the gallery
// capture with its permission answers, failed writes, and the exception hooks.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/device/gallery_saver.h"
#include "engine/device/picture_services.h"
#include "engine/log/log.h"
#include "engine/resources/resources.h"
#include "engine/ui/ui_image.h"
#include "game/capture/general_script.h"
#include "game/capture/picture_names.h"
#include "game/capture/take_img.h"
#include "game/level/dress_up.h"
#include "game/state/keys.h"
#include "support/test_runtime.h"
#include "support/time_and_log.h"

namespace {

using engine::PermissionStatus;
using engine::SceneObject;
using game::GeneralScript;
using game::TakeImg;

// The device screen is set to this size and the saved pictures must have it, so grabs stay small
// and their width and height can be told apart.
constexpr int kScreenW = 36, kScreenH = 64;

// Turns a null pointer into an exception, which gtest reports as a failure of the running test. An
// ASSERT cannot be used here because the function returns a value.
template <class T>
T& need(T* p) {
  if (!p) throw std::runtime_error("missing object or component");
  return *p;
}

using testing_support::at;
using testing_support::logged;

// The stamp writes its numbers without leading zeros, so 5 January 2027 at 00:00:09 becomes
// 202715_009, while the gallery name pads them. A fraction of a second is cut, not rounded:
// 23:59:59.9 stays at 59.
TEST(PictureNames, StampsAndGalleryNamesFollowTheLocalTime) {
  struct Case {
    const char* time;
    const char* stamp;
    const char* gallery;
  };
  const Case cases[] = {
      {"2026-12-18T02:51:44", "20261218_25144", "Star_Capture{0}_2026-12-18_02-51-44.png"},
      {"2027-01-05T00:00:09", "202715_009", "Star_Capture{0}_2027-01-05_00-00-09.png"},
      {"2026-12-31T23:59:59.9+00:00", "20261231_235959", "Star_Capture{0}_2026-12-31_23-59-59.png"},
      // 22:30 UTC seen at +02:00 is 00:30 of the next day
      {"2026-03-01T00:30:00+02:00", "202631_0300", "Star_Capture{0}_2026-03-01_00-30-00.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_EQ(game::fileNameByDate(at(c.time)), c.stamp);
    // The {0} stays in the name at this stage. uniqueGalleryName replaces it once the folder's
    // contents are known.
    EXPECT_EQ(game::galleryFileName("Star", at(c.time)), c.gallery);
  }
  EXPECT_EQ(game::galleryAlbum("Star"), "Star Captures");
}

// The number is chosen per complete name, so gaps are filled (1 and 3 taken gives 2) and a name
// with another ending starts at 1 again. A name without {0} is kept if free and otherwise gets "
// (1)" before its extension.
TEST(GalleryNames, TheSlotTakesTheSmallestFreeNumber) {
  const auto folder = testing_support::freshDataDir("gallery-names");
  struct Case {
    std::vector<const char*> existing;
    const char* format;
    const char* expected;
  };
  const Case cases[] = {
      {{}, "A_Capture{0}_1.png", "A_Capture1_1.png"},
      {{"A_Capture1_1.png"}, "A_Capture{0}_1.png", "A_Capture2_1.png"},
      {{"A_Capture1_1.png", "A_Capture3_1.png"}, "A_Capture{0}_1.png", "A_Capture2_1.png"},
      {{"A_Capture1_1.png"}, "A_Capture{0}_2.png", "A_Capture1_2.png"},  // another second
      {{}, "plain.png", "plain.png"},
      {{"plain.png"}, "plain.png", "plain (1).png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // The cases share one folder, so it is emptied first; a file left by the case before would
    // take up a number.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove(entry.path());
    // The temporary stream closes at the end of the statement, so the file exists before the name
    // is chosen.
    for (const char* name : c.existing) std::ofstream(folder / name) << "x";
    std::string error;
    EXPECT_EQ(engine::uniqueGalleryName(folder, c.format, error), c.expected) << error;
  }
  std::filesystem::remove_all(folder);
}

// A level with the preview panel, a control that hides for gallery pictures, the
// permission panel and the capture service, on a tiny screen.
class CaptureTest : public ::testing::Test {
 protected:
  // The running test's name becomes part of the runtime's name, so the tests of this fixture do
  // not share one.
  CaptureTest() : t_("capture-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    // Pictures are written below the persistent path. Pointing it at the runtime's data folder is
    // what lets sharePicture() and galleryPicture() find them.
    t_.device->setPersistentDataPath(t_.rt->options().dataDir);
    t_.device->setScreenSize(kScreenW, kScreenH);
    // The expected file names below contain this very moment. Tests that need another name have to
    // move the clock themselves.
    t_.device->setClock(at("2026-12-18T02:51:44"));
    // The picture services are installed before the scene loads, so they exist by the time the
    // components start.
    pictures_ = &engine::installPictureServices(*t_);
    // The log outlives a single test; clearing it keeps logged() from matching a line written by
    // an earlier one.
    engine::log().clearHistory();
    t_.load("Capture", [this](engine::Scene& s, engine::Runtime&) { build(s); });
    t_->advanceFixed();  // start()
  }

  // Wires by hand the fields the level and the two capture components need. The raw pointers kept
  // in the fixture refer to objects of this scene and are valid only while it is loaded.
  void build(engine::Scene& s) {
    SceneObject& levelObject = s.root().createChild("Level");
    levelObject.add<engine::AudioSource>();
    level_ = &levelObject.add<game::DressUp>();
    SceneObject& grid = levelObject.createChild("MainGrid");
    SceneObject& shutter = levelObject.createChild("Camerasound");
    SceneObject& panel = levelObject.createChild("PanelForImage");
    // The panel starts hidden, so a test that finds it active knows the preview opened it.
    panel.setActive(false);
    panel.add<engine::UiImage>();
    // This must stay the panel's first child: the preview test looks it up as child 0.
    panel.createChild("Saving");
    SceneObject& picture = panel.createChild("CaptureImage");
    picture.add<engine::UiImage>();
    grid_ = &grid;
    panel_ = &panel;
    panelImage_ = panel.get<engine::UiImage>();
    picture_ = picture.get<engine::UiImage>();
    level_->MainGrid = &grid;
    level_->PanelForImage = &panel;
    // The capture panel's image is the one on the panel object itself, so the preview can switch
    // off that backing and keep the panel and its picture showing.
    level_->PanelForCapture = panel.get<engine::UiImage>();
    level_->CaptureImage = picture.get<engine::UiImage>();
    level_->Camerasound = &shutter.add<engine::AudioSource>();

    control_ = &levelObject.createChild("HomeButton");
    permissionPanel_ = &levelObject.createChild("PermissionPanel");
    permissionPanel_->setActive(false);
    SceneObject& service = s.root().createChild("PictureService");
    service_ = &service.add<GeneralScript>();
    gallery_ = &service.add<TakeImg>();
    // The list mixes an object that is visible with one that is already hidden, so the tests can
    // check that restoring after a capture does not open the hidden one.
    gallery_->ToFlase = {control_, &panel};
    gallery_->PermissionPanel = permissionPanel_;
  }

  void frames(int n) { t_->runFrames(n); }
  engine::HeadlessDevice& device() { return *t_.device; }
  std::filesystem::path dataDir() const { return t_.rt->options().dataDir; }
  // 25144 in the name is 02:51:44 without its leading zero, the clock set in the constructor.
  std::filesystem::path sharePicture() const { return dataDir() / "Palvenor" / "TempImages20261218_25144.png"; }
  // n is the slot number that replaces {0}; the seconds in the name are those of the clock set in
  // the constructor.
  std::filesystem::path galleryPicture(int n) const {
    return dataDir() / "Pictures" / "Dress Up Captures" /
           ("Dress Up_Capture" + std::to_string(n) + "_2026-12-18_02-51-44.png");
  }
  bool toasted(const std::string& text) const {
    for (const auto& toast : t_.device->toasts())
      if (toast.text.find(text) != std::string::npos) return true;
    return false;
  }
  // Marks the game's own permission panel as answered, so a capture goes straight to the device's
  // permission question.
  void answeredPanelBefore() { t_->prefs().setInt(game::keys::PermissionPopUpTrue, 1); }

  testing_support::TestRuntime t_;
  engine::PictureServices* pictures_ = nullptr;
  game::DressUp* level_ = nullptr;
  GeneralScript* service_ = nullptr;
  TakeImg* gallery_ = nullptr;
  SceneObject* control_ = nullptr;
  SceneObject* grid_ = nullptr;
  SceneObject* panel_ = nullptr;
  engine::UiImage* panelImage_ = nullptr;
  engine::UiImage* picture_ = nullptr;
  SceneObject* permissionPanel_ = nullptr;
};

TEST_F(CaptureTest, ThePreviewShowsTheSavedPictureAndClosesBackToTheLevel) {
  // The grid is switched off by hand so that the check after closing proves CrossScreenShot turned
  // it on.
  grid_->setActive(false);
  service_->TakeAutoScreenShot();
  EXPECT_EQ(service_->fileNameByDate, "20261218_25144");
  frames(1);
  EXPECT_FALSE(panel_->activeSelf()) << "the picture is saved at the end of the next frame";
  frames(1);
  ASSERT_EQ(service_->imageFinalPath, sharePicture().string());
  int w = 0, h = 0;
  // The size is read back from the file on disk, so this also shows that a readable PNG was
  // written.
  ASSERT_TRUE(engine::readPngSize(sharePicture(), w, h));
  EXPECT_EQ(w, kScreenW);
  EXPECT_EQ(h, kScreenH);

  EXPECT_TRUE(panel_->activeSelf());
  EXPECT_FALSE(panelImage_->enabled());
  EXPECT_FALSE(need(panel_->child(0)).activeSelf());
  const engine::Sprite* shown = picture_->sprite();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->file(), sharePicture());
  EXPECT_EQ(shown->width(), kScreenW);
  // Comparing the whole list checks both the value and that there was just one vibration.
  EXPECT_EQ(device().vibrations(), std::vector<int>{50});

  level_->CrossScreenShot();
  EXPECT_FALSE(panel_->activeSelf());
  EXPECT_TRUE(grid_->activeSelf());
}

// The swap happens inside the call itself, before any frame runs, and is undone by the time the
// picture has been taken two frames later.
TEST_F(CaptureTest, ObjectsToHideAndShowAreSwappedOnlyForTheGrab) {
  SceneObject* hide = control_;
  SceneObject* show = permissionPanel_;
  service_->TakeAutoScreenShot(hide, show);
  EXPECT_FALSE(hide->activeSelf());
  EXPECT_TRUE(show->activeSelf());
  frames(2);
  EXPECT_TRUE(hide->activeSelf());
  EXPECT_FALSE(show->activeSelf());
}

TEST_F(CaptureTest, SharingHandsOverTheLastPictureWithTheShareText) {
  service_->ShareAutoImage();
  EXPECT_TRUE(pictures_->shareSheet().requests().empty()) << "nothing to share before a picture";
  EXPECT_TRUE(toasted("Take a picture first"));

  // Unlike TakeAutoScreenShot, this call opens the share sheet by itself once the picture is
  // saved, and leaves the preview closed.
  service_->TakeScreenShot();
  frames(2);
  ASSERT_EQ(pictures_->shareSheet().requests().size(), 1u);
  EXPECT_EQ(pictures_->shareSheet().requests()[0].files, std::vector<std::filesystem::path>{sharePicture()});
  EXPECT_FALSE(panel_->activeSelf()) << "sharing now shows no preview";

  service_->ShareAutoImage();
  ASSERT_EQ(pictures_->shareSheet().requests().size(), 2u);
  EXPECT_EQ(pictures_->shareSheet().requests()[1].files.size(), 1u) << "earlier pictures are not shared again";
  EXPECT_TRUE(toasted("Picture saved to " + sharePicture().string()));
}

// The three answers run in one runtime, so files from a granted case stay in the gallery for the
// later ones. Requests and toasts are cleared per case so that each sees only its own.
TEST_F(CaptureTest, TheGalleryFollowsThePermissionAnswer) {
  struct Case {
    PermissionStatus answer;
    bool saved;
  };
  const Case cases[] = {{PermissionStatus::Granted, true}, {PermissionStatus::Denied, false},
                        {PermissionStatus::ShouldAsk, false}};
  answeredPanelBefore();
  int savedSoFar = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(game::permissionName(c.answer));
    device().clearRecordedActions();
    device().setPermissionAnswer(game::kStoragePermission, c.answer);
    gallery_->CaptureScreenshot();
    EXPECT_EQ(device().permissionRequests(), std::vector<std::string>{game::kStoragePermission});
    EXPECT_EQ(control_->activeSelf(), !c.saved) << "controls hide only for a granted capture";
    frames(1);
    if (c.saved) ++savedSoFar;
    // After a save the picture just counted must exist; otherwise the next free number must not.
    // Granted raises the count to 1 and looks for picture 1, then Denied and ShouldAsk leave it at
    // 1 and look for picture 2.
    EXPECT_EQ(std::filesystem::exists(galleryPicture(savedSoFar + (c.saved ? 0 : 1))), c.saved);
    EXPECT_EQ(toasted("Image Save To Gallery"), c.saved);
    EXPECT_EQ(toasted("You have to Accept this Permission to save Photo On your Gallery."), !c.saved);
    // The hidden controls come back after a delay, so the test waits it out before checking them
    // and before the next case starts.
    t_->runSeconds(2.2);
    EXPECT_TRUE(control_->activeSelf());
    EXPECT_FALSE(panel_->activeSelf()) << "a panel that was hidden stays hidden";
  }
}

TEST_F(CaptureTest, ThePermissionPanelIsShownOnceAndEitherAnswerEndsIt) {
  for (const bool accept : {true, false}) {
    SCOPED_TRACE(accept ? "accept" : "decline");
    // Setting the answer back to 0 brings the panel up again for the second round; without it the
    // decline round would go straight to the device.
    t_->prefs().setInt(game::keys::PermissionPopUpTrue, 0);
    device().clearRecordedActions();
    gallery_->CaptureScreenshot();
    EXPECT_TRUE(permissionPanel_->activeSelf());
    EXPECT_TRUE(device().permissionRequests().empty());
    if (accept) gallery_->GetPermission();
    else gallery_->CancelPermission();
    EXPECT_FALSE(permissionPanel_->activeSelf());
    EXPECT_EQ(t_->prefs().getInt(game::keys::PermissionPopUpTrue), 1);
    EXPECT_EQ(t_->prefs().getInt(game::keys::PermissionAccepted), accept ? 1 : 0);
    // Accepting also carries on with the capture that was waiting, and two requests are recorded
    // by then. Declining asks the device nothing.
    EXPECT_EQ(device().permissionRequests().size(), accept ? 2u : 0u);
    t_->runSeconds(2.5);

    device().clearRecordedActions();
    gallery_->CaptureScreenshot();
    EXPECT_FALSE(permissionPanel_->activeSelf());
    EXPECT_EQ(device().permissionRequests().size(), 1u) << "answered: the device is asked at once";
    t_->runSeconds(2.5);
  }
  // The gallery fills numbers from 1, so picture 3 exists only if 1 and 2 were taken: one from
  // accepting, one from each later CaptureScreenshot call.
  EXPECT_TRUE(std::filesystem::exists(galleryPicture(3))) << "two captures after accepting, one after declining";
}

TEST_F(CaptureTest, AFailedShareWriteTellsThePlayerAndKeepsTheEarlierPicture) {
  service_->TakeAutoScreenShot();
  frames(2);
  const std::string first = service_->imageFinalPath;
  ASSERT_FALSE(first.empty());
  // Closes the first preview, so the last check can tell whether the failed picture opened it
  // again.
  level_->CrossScreenShot();

  // A file where the folder should be: the folder cannot be made, as on a full or read-only disk.
  const auto blocked = dataDir() / "blocked";
  std::filesystem::create_directories(blocked);
  std::ofstream(blocked / "Palvenor") << "not a folder";
  device().setPersistentDataPath(blocked);
  // Five seconds later the stamp differs, so the second picture would not have had the first one's
  // name.
  device().advanceClock(std::chrono::microseconds{std::chrono::seconds{5}});
  service_->TakeAutoScreenShot();
  frames(2);
  EXPECT_TRUE(toasted("The picture could not be saved"));
  EXPECT_TRUE(logged("the picture was not saved"));
  // The path still names the earlier picture, which keeps it available for sharing after the
  // failure.
  EXPECT_EQ(service_->imageFinalPath, first);
  EXPECT_TRUE(std::filesystem::is_regular_file(first));
  EXPECT_FALSE(panel_->activeSelf()) << "no preview of a picture that was not saved";
}

TEST_F(CaptureTest, AFailedGallerySaveIsToldAndTheControlsComeBack) {
  answeredPanelBefore();
  const auto root = dataDir() / "no-gallery";
  std::ofstream(root) << "a file, not a folder";
  // Hands over a new saver whose root is an ordinary file, so no folder can be made below it. The
  // permission is still granted, which places the failure in the save itself.
  pictures_->setGallery(std::make_unique<engine::FolderGallerySaver>(root));
  gallery_->CaptureScreenshot();
  frames(1);
  EXPECT_FALSE(toasted("Image Save To Gallery"));
  EXPECT_TRUE(toasted("The picture could not be saved to the gallery"));
  EXPECT_TRUE(logged("Permission result: Granted"));
  t_->runSeconds(2.2);
  EXPECT_TRUE(control_->activeSelf());
}

TEST_F(CaptureTest, TheFirstServiceStaysLiveAndRegistersItsLogListenerOnce) {
  EXPECT_EQ(GeneralScript::_instance.get(), service_);
  EXPECT_TRUE(service_->isExceptionHandlingSetup);
  SceneObject& second = t_->activeScene()->root().createChild("Second");
  // The second service finishes its own setup but must leave the shared instance pointing at the
  // first.
  GeneralScript& other = second.add<GeneralScript>();
  frames(1);
  EXPECT_TRUE(other.isExceptionHandlingSetup);
  EXPECT_EQ(GeneralScript::_instance.get(), service_);
  service_->SetupExceptionHandling();  // already set up: nothing more

  // The reason comes first and the place second, while the logged line puts them the other way
  // round.
  game::sendExceptionEmail("no rewarded advert", "function not set");
  EXPECT_TRUE(logged("caught failure in function not set: no rewarded advert"));
  t_->activeScene()->root().find("PictureService")->destroy();
  frames(1);
  EXPECT_EQ(GeneralScript::_instance.get(), nullptr) << "a later service does not take over";
  // Reporting a failure must still reach the log when no service is alive.
  game::sendExceptionEmail("store closed", "PopupHandler_CB : RateUs()");
  EXPECT_TRUE(logged("caught failure in PopupHandler_CB : RateUs(): store closed"));
}

}  // namespace

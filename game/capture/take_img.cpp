/*
 * Takes a picture of the whole screen into the photo gallery, gated first by a stored answer and
 * then by the device's permission. A capture passes from the button call to the permission
 * callback, then to a routine that grabs the frame, saves it and reports the outcome by toast.
 * hideControls() fills hidden_ just before that routine starts, and showControls() empties it at
 * the routine's end. Both buttons of the panel go through answerPanel(), which stores the answer
 * that lets later captures past the first gate.
 */
#include "game/capture/take_img.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/device/picture_services.h"
#include "engine/log/log.h"
#include "game/capture/gallery_toasts.h"
#include "game/capture/picture_names.h"
#include "game/capture/product_texts.h"
#include "game/state/keys.h"

namespace game {

DRESSUP_COMPONENT(TakeImg, "TakeImg")

namespace {
constexpr const char* kHavePermission = "We have permission to access external storage!";
}

const char* permissionName(engine::PermissionStatus status) {
  switch (status) {
    case engine::PermissionStatus::Granted: return "Granted";
    case engine::PermissionStatus::Denied: return "Denied";
    case engine::PermissionStatus::ShouldAsk: return "ShouldAsk";
  }
  // Reached only by a value outside the three cases, so the function still returns a text.
  return "ShouldAsk";
}

void TakeImg::describe(engine::TypeBuilder<TakeImg>& t) {
  t.field("ToFlase", &TakeImg::ToFlase)
      .field("takingScreenshot", &TakeImg::takingScreenshot)
      .field("PermissionPanel", &TakeImg::PermissionPanel)
      .op("CaptureScreenshot", &TakeImg::CaptureScreenshot)
      .op("GetPermission", &TakeImg::GetPermission)
      .op("CancelPermission", &TakeImg::CancelPermission);
}

void TakeImg::CaptureScreenshot() {
  if (runtime().prefs().getInt(keys::PermissionPopUpTrue) == 0) {
    if (engine::SceneObject* panel = PermissionPanel.get()) panel->setActive(true);
    return;
  }
  // The answer may come later; it must not reach a capture button that is gone.
  engine::Ref<TakeImg> self(this);
  runtime().device().requestPermission(kStoragePermission, [self](engine::PermissionStatus status) {
    if (TakeImg* live = self.get()) live->onPermissionAnswer(status);
  });
}

void TakeImg::onPermissionAnswer(engine::PermissionStatus status) {
  if (status != engine::PermissionStatus::Granted) {
    runtime().device().showToast("You have to Accept this Permission to save Photo On your Gallery.", true);
    return;
  }
  if (!object().activeInHierarchy()) return;  // a routine could not run on a hidden button
  engine::log().info(kHavePermission);
  hideControls();
  startRoutine(saveToGallery());
}

void TakeImg::hideControls() {
  hidden_.clear();
  for (const ObjectRef& control : ToFlase)
    if (engine::SceneObject* o = control.get(); o && o->activeSelf()) {
      o->setActive(false);
      hidden_.push_back(control);
    }
}

void TakeImg::showControls() {
  for (const ObjectRef& control : hidden_)
    if (engine::SceneObject* o = control.get()) o->setActive(true);
  hidden_.clear();
}

engine::Routine TakeImg::saveToGallery() {
  takingScreenshot = true;
  // The controls were hidden just before this routine began; the grab waits for the end of the
  // frame so that the picture is drawn without them.
  co_await engine::EndOfFrame{};

  engine::PictureServices& pictures = engine::pictureServices(runtime());
  engine::Image picture;
  const bool grabbed = pictures.screen().captureRgb(runtime(), picture);
  runtime().device().vibrate(50);
  engine::GallerySaveResult saved;
  if (grabbed) {
    const std::string product = productName(runtime());
    saved = pictures.gallery().saveImage(picture, galleryAlbum(product),
                                         galleryFileName(product, runtime().device().now()));
  } else {
    saved.error = "the screen could not be read";
  }
  // After a failed grab the gallery was never asked, so this logs the permission a fresh
  // GallerySaveResult starts with.
  engine::log().info(std::string("Permission result: ") + permissionName(saved.permission));

  takingScreenshot = false;
  if (saved.saved) {
    runtime().device().showToast(savedToGalleryToast(saved.file), true);
  } else {
    engine::log().error("the picture was not saved to the gallery: " + saved.error);
    runtime().device().showToast(notSavedToGalleryToast(saved.error), true);
  }
  // Success and failure both come through here, so the controls return either way. The toast was
  // raised after the grab and is not in the picture.
  co_await engine::EndOfFrame{};
  co_await engine::WaitSeconds{2.0f};
  showControls();
}

void TakeImg::answerPanel(bool accepted) {
  // Set to 1 for either answer, because CaptureScreenshot() tests this key alone; whether the
  // player accepted is kept apart in PermissionAccepted.
  runtime().prefs().setInt(keys::PermissionPopUpTrue, 1);
  runtime().prefs().setInt(keys::PermissionAccepted, accepted ? 1 : 0);
  // The panel's buttons close it; hiding it here keeps it out of the picture.
  if (engine::SceneObject* panel = PermissionPanel.get()) panel->setActive(false);
}

void TakeImg::GetPermission() {
  // Must come before the capture: until the answer is stored, CaptureScreenshot() would show the
  // panel again and return.
  answerPanel(true);
  CaptureScreenshot();
  runtime().device().requestPermission(kStoragePermission, [](engine::PermissionStatus status) {
    if (status == engine::PermissionStatus::Granted) engine::log().info(kHavePermission);
    else engine::log().info(std::string("Permission state: ") + permissionName(status));
  });
}

void TakeImg::CancelPermission() { answerPanel(false); }

}  // namespace game

/*
 * Runs a capture from button press to preview or share sheet. beginCapture fixes the time stamp
 * and starts the capture routine, which waits for the frame's end, grabs the screen, restores the
 * scene objects and writes the files. A successful write sets imageFinalPath, and the preview, the
 * immediate share and a later ShareAutoImage all read the picture from that path. Failures to grab
 * or write end in tellFailure.
 */
#include "game/capture/general_script.h"

#include <filesystem>
#include <system_error>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/device/picture_file.h"
#include "engine/device/picture_services.h"
#include "engine/ui/ui_image.h"
#include "game/capture/gallery_toasts.h"
#include "game/capture/model_picture.h"
#include "game/capture/picture_names.h"
#include "game/capture/product_texts.h"
#include "game/level/dress_up.h"

namespace game {

DRESSUP_COMPONENT(GeneralScript, "GeneralScript")

void GeneralScript::describe(engine::TypeBuilder<GeneralScript>& t) {
  t.field("fileNameByDate", &GeneralScript::fileNameByDate)
      .field("imageFinalPath", &GeneralScript::imageFinalPath)
      .field("isExceptionHandlingSetup", &GeneralScript::isExceptionHandlingSetup)
      .field("caughtFailures", &GeneralScript::caughtFailures)
      .field("lastCaughtFailure", &GeneralScript::lastCaughtFailure)
      .field("lastCaughtFailureContext", &GeneralScript::lastCaughtFailureContext)
      .op("TakeScreenShot", &GeneralScript::bindTakeScreenShot)
      .op("TakeAutoScreenShot", &GeneralScript::bindTakeAutoScreenShot)
      .op("ShareAutoImage", &GeneralScript::ShareAutoImage)
      .op("SetupExceptionHandling", &GeneralScript::SetupExceptionHandling);
}

// The first service created stays the live one; a later one never replaces it.
void GeneralScript::awake() {
  if (!_instance.get()) _instance = this;
}

void GeneralScript::start() {
  shareRequest = {};
  // The flag is a described field and could hold true from scene data; it is cleared so that the
  // set-up starts from a known state.
  isExceptionHandlingSetup = false;
  SetupExceptionHandling();
}

void GeneralScript::onDestroy() {
  stopListening();
  // Only the live instance clears the reference; a surplus one going away leaves the service in
  // place.
  if (_instance.get() == this) _instance = {};
}

void GeneralScript::TakeScreenShot(engine::SceneObject* hide, engine::SceneObject* show) {
  beginCapture(hide, show, After::Share);
}

void GeneralScript::TakeAutoScreenShot(engine::SceneObject* hide, engine::SceneObject* show) {
  beginCapture(hide, show, After::Preview);
}

void GeneralScript::beginCapture(engine::SceneObject* hide, engine::SceneObject* show, After after) {
  currentDateTime = runtime().device().now();
  // The qualifier is needed: inside the class the plain name means the field, which hides the
  // function.
  fileNameByDate = game::fileNameByDate(currentDateTime);
  startRoutine(capture(hide, show, after));
}

// The objects are held as references, not raw pointers, because they may be destroyed while the
// routine waits. Each is resolved again after a wait and skipped when gone.
engine::Routine GeneralScript::capture(ObjectRef hide, ObjectRef show, After after) {
  if (engine::SceneObject* h = hide.get()) h->setActive(false);
  if (engine::SceneObject* s = show.get()) s->setActive(true);
  // The grab waits until the frame ends, so that the objects switched above are in their new state
  // on the picture.
  co_await engine::EndOfFrame{};

  // The result is only remembered here; the scene must be restored before a failure may end the
  // routine.
  const bool grabbed = engine::pictureServices(runtime()).screen().captureRgb(runtime(), textureToSave);
  co_await engine::EndOfFrame{};

  // Restoring does not look at the earlier state: the hidden object ends up active and the shown
  // one inactive, even if they began otherwise.
  if (engine::SceneObject* h = hide.get()) h->setActive(true);
  if (engine::SceneObject* s = show.get()) s->setActive(false);
  if (!grabbed) {
    tellFailure("the screen could not be read");
    co_return;
  }
  // The model alone goes beside the screen picture, under a name of its own.
  saveModelPicture(runtime(), textureToSave.width, textureToSave.height, fileNameByDate);
  const std::string name = kSharePicturePrefix + fileNameByDate;
  if (after == After::Preview) {
    // The two branches share writePicture; this one reaches it through SaveAutoImageForSharing,
    // which adds the preview.
    SaveAutoImageForSharing(textureToSave, kSharePictureFolder, name);
  } else if (writePicture(textureToSave, kSharePictureFolder, name)) {
    shareFile(imageFinalPath);
  }
}

bool GeneralScript::SaveAutoImageForSharing(const engine::Image& texture, const std::string& directoryName,
                                            const std::string& pictureName) {
  // writePicture has already told the player on failure, so nothing more is reported here, and the
  // preview keeps its old picture.
  if (!writePicture(texture, directoryName, pictureName)) return false;
  showPreview();
  return true;
}

bool GeneralScript::writePicture(const engine::Image& texture, const std::string& directoryName,
                                 const std::string& pictureName) {
  const std::filesystem::path file =
      runtime().device().persistentDataPath() / directoryName / (pictureName + ".png");
  std::string error;
  if (!engine::writePictureFile(file, texture, error)) {
    tellFailure(error);
    return false;
  }
  // Set only after the file was written, so a failed attempt leaves the path of the last good
  // picture for ShareAutoImage.
  imageFinalPath = file.string();
  return true;
}

void GeneralScript::shareFile(const std::string& file) {
  // One request for every share; it carries this picture only, not every one shared before.
  shareRequest.text = shareText(runtime());
  // The assignment replaces the list, so the file of an earlier share drops out of the reused
  // request.
  shareRequest.files = {file};
  std::string error;
  if (!engine::pictureServices(runtime()).shareSheet().share(shareRequest, error)) {
    engine::log().error("the picture could not be shared: " + error);
    runtime().device().showToast("The picture could not be shared.", true);
  }
}

void GeneralScript::ShareAutoImage() {
  std::error_code ec;
  // A remembered path is not enough, since the file may have been deleted meanwhile; the
  // error_code form turns an unreadable path into the same toast instead of an exception.
  if (imageFinalPath.empty() || !std::filesystem::is_regular_file(imageFinalPath, ec)) {
    engine::log().warning("ShareAutoImage: no picture has been saved yet");
    runtime().device().showToast("Take a picture first, then share it.", false);
    return;
  }
  shareFile(imageFinalPath);
}

void GeneralScript::showPreview() {
  DressUp* level = DressUp::current();
  // Without a level there is nowhere to show the picture, but it stays saved and can still be
  // shared.
  if (!level) return;
  if (engine::AudioSource* shutter = level->Camerasound.get()) shutter->play();
  runtime().device().vibrate(50);
  // Read back from the file just written, so showPreview must run after writePicture has set the
  // path.
  const engine::Sprite* picture = runtime().resources().spriteFromFile(imageFinalPath);
  // Only sprites whose path starts with "file:" give up their pixels; other sprites the preview
  // may have held keep theirs.
  if (engine::UiImage* preview = level->CaptureImage.get()) {
    // The picture it replaces is not drawn again: its decoded copy can go.
    if (preview->sprite() && preview->sprite()->path().starts_with("file:")) preview->sprite()->forgetPixels();
    preview->setSprite(picture);
  }
  if (engine::UiImage* panel = level->PanelForCapture.get()) {
    panel->object().setActive(true);
    // The object is switched on while its image component is switched off, so the panel's children
    // can appear without the panel's own image.
    panel->setEnabled(false);
    if (engine::SceneObject* first = panel->object().child(0)) first->setActive(false);
  }
}

void GeneralScript::tellFailure(const std::string& why) {
  // The log gets the whole reason, while the toast shortens it to one line.
  engine::log().error("the picture was not saved: " + why);
  runtime().device().showToast(toastWithDetail("The picture could not be saved", why), true);
}

}  // namespace game

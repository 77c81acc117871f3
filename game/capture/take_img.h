#pragma once
// TakeImg: the gallery capture. The first time, the permission panel explains why
// the storage permission is needed and stops; once the panel has been answered
// (either way) every capture asks the device for the permission. When granted,
// the controls of ToFlase are hidden for the moment of the grab, the whole screen
// goes to the photo gallery (album "<product> Captures", a name no other picture
// has), a toast tells the player where it went, and about 2 s later the controls
// come back. A refused permission or a failed save is told to the player.
//
// The routine belongs to this object, so ToFlase must not contain it (or a parent).
// Only the controls that were shown when the capture began are shown again, so a
// panel closed in the meantime stays closed.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/device/device_services.h"

namespace engine {
class SceneObject;
}

namespace game {

inline constexpr const char* kStoragePermission = "android.permission.WRITE_EXTERNAL_STORAGE";

const char* permissionName(engine::PermissionStatus status);  // "Granted", "Denied", "ShouldAsk"

class TakeImg : public engine::Behaviour {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;

  std::vector<ObjectRef> ToFlase;
  bool takingScreenshot = false;
  ObjectRef PermissionPanel;

  static void describe(engine::TypeBuilder<TakeImg>& t);

  void CaptureScreenshot();
  void GetPermission();     // the permission panel's accept button
  void CancelPermission();  // the permission panel's decline button

 private:
  void onPermissionAnswer(engine::PermissionStatus status);
  void hideControls();
  void showControls();
  void answerPanel(bool accepted);
  engine::Routine saveToGallery();

  std::vector<ObjectRef> hidden_;
};

}  // namespace game

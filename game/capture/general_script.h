#pragma once
// GeneralScript: the capture service. One live instance (the first one created,
// for as long as it exists) grabs the whole screen into a picture file in the
// app's private folder (<data>/Palvenor/TempImages<stamp>.png), then either hands
// it to the share sheet (TakeScreenShot) or shows it in the current level's
// preview panel (TakeAutoScreenShot) for a later ShareAutoImage.
//
// It is also where failures arrive: when it starts it registers itself once as
// the listener of every log message (HandleException), and SendExceptionEmail
// takes the failures other behaviours catch, with a context text. Neither reports
// anywhere; a caught failure is kept (the last one and a count) and written to the
// log with its context.
//
// A picture that cannot be written (full disk, no permission) is reported to the
// player with a toast and logged; the previous picture and imageFinalPath stay.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/device/date_time.h"
#include "engine/device/share_sheet.h"
#include "engine/log/log.h"
#include "engine/render/image.h"

namespace engine {
class SceneObject;
}

namespace game {

class GeneralScript : public engine::Behaviour {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;

  // Weak: resolves to nullptr once the live service is gone.
  static inline thread_local engine::Ref<GeneralScript> _instance;

  engine::ShareRequest shareRequest;
  engine::Image textureToSave;  // RGB, the last screen grab
  engine::LocalDateTime currentDateTime;
  std::string fileNameByDate;
  std::string imageFinalPath;
  bool isExceptionHandlingSetup = false;
  // The failures handed to SendExceptionEmail: how many, and the last one with its
  // context, for whatever report is built on them.
  int caughtFailures = 0;
  std::string lastCaughtFailure, lastCaughtFailureContext;

  static void describe(engine::TypeBuilder<GeneralScript>& t);

  void awake() override;
  void start() override;
  void onDestroy() override;

  // Both objects may be empty (the level passes none). Return at once; the
  // capture happens at the end of the frame.
  void TakeScreenShot(engine::SceneObject* objectToTempHide = nullptr,
                      engine::SceneObject* objectToShowOnScreenShot = nullptr);
  void TakeAutoScreenShot(engine::SceneObject* objectToTempHide = nullptr,
                          engine::SceneObject* objectToShowOnScreenShot = nullptr);
  void ShareAutoImage();
  // Writes the picture and shows it in the level's preview; false when not written.
  bool SaveAutoImageForSharing(const engine::Image& texture, const std::string& directoryName,
                               const std::string& pictureName);

  // ---- exception hooks
  void SetupExceptionHandling();
  void HandleException(const std::string& condition, const std::string& stackTrace, engine::LogKind type);
  void SendExceptionEmail(const std::string& exception, const std::string& function);
  void SendEmail(const std::string& exception);

 private:
  enum class After { Share, Preview };
  // As buttons call them: nothing to hide, nothing to show.
  void bindTakeScreenShot() { TakeScreenShot(); }
  void bindTakeAutoScreenShot() { TakeAutoScreenShot(); }
  void beginCapture(engine::SceneObject* hide, engine::SceneObject* show, After after);
  engine::Routine capture(ObjectRef hide, ObjectRef show, After after);
  // The share picture's file; false (the player told) on failure.
  bool writePicture(const engine::Image& texture, const std::string& directoryName, const std::string& pictureName);
  void shareFile(const std::string& file);
  void showPreview();
  void tellFailure(const std::string& why);
  void stopListening();

  int logListener_ = 0;
};

// Hands a caught failure to the live capture service; written to the log even
// when there is none. Callers pass the context text of their own table entry.
void sendExceptionEmail(const std::string& exception, const std::string& function);

}  // namespace game

#pragma once
// What saving and sharing pictures needs from the platform: the screen, the
// photo gallery and the share sheet. Installed on the runtime as a system; the
// window front-end swaps in its own screen capture, the Pictures folder and a
// share sheet that really opens files.
#include <memory>

#include "engine/core/runtime.h"
#include "engine/device/gallery_saver.h"
#include "engine/device/share_sheet.h"
#include "engine/platform/screen_capture.h"

namespace engine {

class PictureServices : public System {
 public:
  ScreenCapture& screen() { return external_ ? *external_ : *own_; }
  GallerySaver& gallery() { return *gallery_; }
  ShareSheet& shareSheet() { return *share_; }

  // `capture` must outlive the runtime's use of it (the window loop does).
  void useScreenCapture(ScreenCapture* capture) { external_ = capture; }
  void setGallery(std::unique_ptr<GallerySaver> gallery) { gallery_ = std::move(gallery); }
  void setShareSheet(std::unique_ptr<ShareSheet> share) { share_ = std::move(share); }

 private:
  friend PictureServices& installPictureServices(Runtime& rt);
  std::unique_ptr<ScreenCapture> own_ = std::make_unique<HeadlessScreenCapture>();
  ScreenCapture* external_ = nullptr;
  std::unique_ptr<GallerySaver> gallery_;
  std::unique_ptr<ShareSheet> share_;
};

// Headless defaults: the screen drawn by the software renderer at the device's
// screen size, the gallery in "Pictures" under the data folder, a share sheet
// that records and opens nothing. Returns the existing system when installed.
PictureServices& installPictureServices(Runtime& rt);
// The installed system; installs the headless defaults first if there is none.
PictureServices& pictureServices(Runtime& rt);
// A desktop window: its own screen capture, the gallery in the user's Pictures
// folder, and a share sheet that opens the picture with the default application.
void useDesktopPictures(Runtime& rt, ScreenCapture& windowCapture);

}  // namespace engine

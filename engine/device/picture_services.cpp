/*
 * Creates the picture services once per runtime and replaces their parts for desktop use.
 */
#include "engine/device/picture_services.h"

namespace engine {

PictureServices& installPictureServices(Runtime& rt) {
  // Returning early keeps a gallery or share sheet that was swapped in before.
  if (PictureServices* existing = rt.system<PictureServices>()) return *existing;
  PictureServices& services = rt.addSystem<PictureServices>();
  services.gallery_ = std::make_unique<FolderGallerySaver>(rt.options().dataDir / "Pictures");
  // An empty opener makes the sheet launch nothing.
  services.share_ = std::make_unique<DesktopShareSheet>(rt.device(), FileOpener{});
  return services;
}

PictureServices& pictureServices(Runtime& rt) { return installPictureServices(rt); }

// Installing first means this works with or without an earlier install.
void useDesktopPictures(Runtime& rt, ScreenCapture& windowCapture) {
  PictureServices& services = installPictureServices(rt);
  services.useScreenCapture(&windowCapture);
  services.setGallery(std::make_unique<FolderGallerySaver>(desktopPicturesDir()));
  services.setShareSheet(std::make_unique<DesktopShareSheet>(rt.device(), openWithDefaultApplication));
}

}  // namespace engine

/*
 * Hands finished picture files to the browser: their bytes are read back from the program's file
 * system and passed on as a download or to the share sheet. useWebPictures connects both ways to
 * the runtime's picture services.
 */
#include "engine/platform/web/page/web_pictures.h"

#include <emscripten/emscripten.h>

#include "engine/device/gallery_saver.h"
#include "engine/device/picture_services.h"
#include "engine/device/share_sheet.h"

namespace engine {
namespace {

// The click only starts the download, so the object URL is kept for ten seconds before it is
// released.
EM_JS(void, downloadFile, (const char* path, const char* name), {
  const bytes = FS.readFile(UTF8ToString(path));
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([bytes], {type: "image/png"}));
  link.download = UTF8ToString(name);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
});

// The share sheet needs a secure page and a browser that shares files; else a download.
EM_JS(void, shareOrDownload, (const char* path, const char* name, const char* text), {
  const bytes = FS.readFile(UTF8ToString(path));
  const file = new File([bytes], UTF8ToString(name), {type: "image/png"});
  const data = {files: [file], text: UTF8ToString(text)};
  if (navigator.canShare && navigator.canShare(data)) {
    // The promise also rejects when the player closes the sheet, so a rejection is logged and no
    // download follows.
    navigator.share(data).catch(function(e) { console.log("share: " + e); });
    return;
  }
  const link = document.createElement("a");
  link.href = URL.createObjectURL(file);
  link.download = file.name;
  document.body.appendChild(link);
  link.click();
  link.remove();
});

EM_JS(int, openTab, (const char* url), {
  return window.open(UTF8ToString(url), "_blank", "noopener") ? 1 : 0;
});

// Wraps the folder gallery: the file has to be written first, because the download reads it by
// path. A failed save starts no download, and the folder's result is returned unchanged.
class DownloadingGallery final : public GallerySaver {
 public:
  explicit DownloadingGallery(std::filesystem::path root) : folder_(std::move(root)) {}
  GallerySaveResult saveImage(const Image& rgb, const std::string& album, const std::string& format) override {
    GallerySaveResult result = folder_.saveImage(rgb, album, format);
    if (result.saved) downloadFile(result.file.c_str(), result.file.filename().c_str());
    return result;
  }

 private:
  FolderGallerySaver folder_;
};

// True means the file was handed over, not that it was shared; the sheet's outcome comes later and
// does not reach the caller.
bool shareFile(const std::filesystem::path& file, std::string&) {
  shareOrDownload(file.c_str(), file.filename().c_str(), "");
  return true;
}

}  // namespace

bool openInNewTab(const std::string& url) { return openTab(url.c_str()) != 0; }

void useWebPictures(Runtime& rt, ScreenCapture& capture) {
  PictureServices& services = installPictureServices(rt);
  services.useScreenCapture(&capture);
  services.setGallery(std::make_unique<DownloadingGallery>(rt.device().persistentDataPath() / "Pictures"));
  services.setShareSheet(std::make_unique<DesktopShareSheet>(rt.device(), shareFile));
}

}  // namespace engine

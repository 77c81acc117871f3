#pragma once
// The photo gallery: pictures the player keeps. A saver never replaces a picture
// that is already there: the "{0}" of the file name is filled with the smallest
// number (from 1) that gives a name not yet taken in the album.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/device/device_services.h"
#include "engine/render/image.h"

namespace engine {

struct GallerySaveResult {
  PermissionStatus permission = PermissionStatus::Granted;  // the gallery's own answer
  bool saved = false;
  std::filesystem::path file;  // where the picture went (when saved)
  std::string error;           // why not (when not saved)
};

class GallerySaver {
 public:
  virtual ~GallerySaver() = default;
  // `rgb` is an opaque 3-channel picture; `fileNameFormat` holds "{0}" once (or not at all).
  virtual GallerySaveResult saveImage(const Image& rgb, const std::string& album, const std::string& fileNameFormat) = 0;
};

// The name with "{0}" replaced by the smallest number from 1 not yet taken in
// `folder`. A name without "{0}" gets " (n)" before its extension when taken.
// Only a name that exists is taken; when a name cannot be looked up (say the
// album may not be searched) or none is free, nullopt and the reason in `error`.
std::optional<std::string> uniqueGalleryName(const std::filesystem::path& folder, const std::string& fileNameFormat,
                                             std::string& error);

// Albums are folders under `root` (the desktop's Pictures folder, or a folder
// of the data directory in headless runs). The picture is written to a
// temporary name first and moved into place, so a failed write (full disk,
// no permission) leaves no half file and touches no other picture. The move
// never replaces a file: one made under the chosen name meanwhile (another
// program saving into the album) is kept, and the next free name is taken.
class FolderGallerySaver final : public GallerySaver {
 public:
  explicit FolderGallerySaver(std::filesystem::path root) : root_(std::move(root)) {}
  GallerySaveResult saveImage(const Image& rgb, const std::string& album, const std::string& fileNameFormat) override;
  const std::filesystem::path& root() const { return root_; }
  // Runs after the picture is written and a name chosen, just before it is moved
  // there: a test makes a file of that name appear in between.
  void setBeforePlacing(std::function<void(const std::filesystem::path&)> step) { beforePlacing_ = std::move(step); }

 private:
  std::filesystem::path root_;
  std::function<void(const std::filesystem::path&)> beforePlacing_;
};

// The desktop user's Pictures folder: what `xdg-user-dir PICTURES` prints (run
// without a shell), else $HOME/Pictures. An answer that is just the home folder
// means no Pictures folder is configured, so $HOME/Pictures is used then too.
std::filesystem::path desktopPicturesDir();

}  // namespace engine

#pragma once
// Textures got ready ahead of their first draw (see WorkerTexturePreparer): what a
// worker thread makes of a sprite's decoded pixels for a drawer, and the drawer's
// side of it.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/render/image.h"
#include "engine/render/prepared_copy.h"

namespace engine {

// The software renderer's premultiplied copy, or the pixels a GPU drawer uploads.
struct PreparedTexture {
  PreparedCopy copy;
  Image image;
};

// Reads a sprite's file and makes what the drawer keeps of it for drawing its
// texels at up to `texelSize` canvas units; nothing, with `error` saying why, when
// the file cannot be decoded.
using TexturePreparation =
    std::function<std::optional<PreparedTexture>(const std::filesystem::path& file, float texelSize, std::string& error)>;

class PreparedTextureSink {
 public:
  virtual ~PreparedTextureSink() = default;
  // A function that may run on any thread: it reads nothing of the drawer and is
  // made for the drawer's present output size. What it makes goes to adopt() on
  // the main thread.
  virtual TexturePreparation texturePreparation() const = 0;
  virtual void adopt(const void* texture, PreparedTexture&& prepared) = 0;
  // Whether it keeps the texture, fit for drawing its texels at up to `texelSize`
  // canvas units.
  virtual bool holds(const void* texture, float texelSize) const = 0;
  // Lets go of every texture `keep` says no to.
  virtual void keepOnly(const std::function<bool(const void*)>& keep) = 0;
};

}  // namespace engine

/*
 * Finds sprite and sound files in the content folders and hands out shared objects by resource
 * path. A lookup tries the cache map first, then locate, which vets the path and searches the
 * folders in order; a sprite also needs a size from its PNG header. Pixels stay undecoded until
 * Sprite::pixels asks for them. The maps own the objects, so callers get plain pointers that must
 * not outlive the Resources.
 */
#include "engine/resources/resources.h"

#include <array>
#include <fstream>

#include "engine/log/log.h"
#include "engine/render/image.h"

namespace engine {

Sprite::Sprite(std::string path, std::filesystem::path file, int width, int height)
    : path_(std::move(path)), file_(std::move(file)), width_(width), height_(height) {}
// Defined here because the header only declares Image, and unique_ptr needs the full type to
// delete it.
Sprite::~Sprite() = default;

const Image* Sprite::pixels() const {
  // failed_ keeps a bad file from being decoded and logged again on every draw.
  if (!pixels_ && !failed_) {
    std::string error;
    if (auto img = loadPng(file_, &error)) pixels_ = std::make_unique<Image>(std::move(*img));
    else reportUndecodable(error);
  }
  return pixels_.get();
}

void Sprite::reportUndecodable(const std::string& error) const {
  if (failed_) return;
  failed_ = true;
  pixels_.reset();
  log().error("cannot decode sprite '" + path_ + "' (" + file_.string() + "): " + error);
}

// Pointers got from pixels() before this dangle afterwards. failed_ is left alone, so a good
// sprite decodes again on the next call.
void Sprite::forgetPixels() const { pixels_.reset(); }

Resources::Resources(std::vector<std::filesystem::path> contentDirs) : dirs_(std::move(contentDirs)) {}

std::string Resources::pathProblem(const std::string& path) {
  const std::filesystem::path p(path);
  if (p.is_absolute()) return "an absolute path";
  // Compared part by part: "a..b" is allowed, while "a/../b" is refused even though it would stay
  // inside.
  for (const auto& part : p)
    if (part == "..") return "a path with '..'";
  return {};
}

std::optional<std::filesystem::path> Resources::locate(const std::filesystem::path& relative) const {
  if (relative.empty() || !pathProblem(relative.string()).empty()) return std::nullopt;
  for (const auto& d : dirs_) {
    std::error_code ec;
    auto p = d / relative;
    if (!std::filesystem::is_regular_file(p, ec)) continue;
    // Links inside a content folder may point within it, never out of it: the file
    // resolved, with every link on the way followed, must still be under the folder.
    const auto root = std::filesystem::canonical(d, ec);
    const auto real = ec ? std::filesystem::path() : std::filesystem::canonical(p, ec);
    // With root /c, a file at /c/sprites/a.png gives "sprites/a.png" and passes, while /x/a.png
    // gives "../x/a.png" and is refused. A failure to resolve either path is turned into ".." and
    // refused too.
    const auto inside = ec ? std::filesystem::path("..") : real.lexically_relative(root);
    if (inside.empty() || *inside.begin() == "..") {
      log().error("content file " + p.string() + " not loaded: it leads out of its content folder " + d.string() +
                  (real.empty() ? std::string() : " (to " + real.string() + ")"));
      // A later content folder may still hold an acceptable file.
      continue;
    }
    return p;
  }
  return std::nullopt;
}

const Sprite* Resources::spriteFromFile(const std::filesystem::path& file) {
  int w = 0, h = 0;
  if (file.empty() || !readPngSize(file, w, h)) return nullptr;
  const std::string name = "file:" + std::to_string(++fileSprites_) + ":" + file.string();
  auto& slot = sprites_[name];
  slot = std::make_unique<Sprite>(name, file, w, h);
  return slot.get();
}

const Sprite* Resources::sprite(const std::string& path) {
  if (auto it = sprites_.find(path); it != sprites_.end()) return it->second.get();
  // Joining with an absolute path drops the "sprites" part, so locate still sees an absolute path
  // and refuses it.
  auto file = locate(std::filesystem::path("sprites") / (path + ".png"));
  int w = 0, h = 0;
  if (!file || !readPngSize(*file, w, h)) {
    // Only the message is remembered, not the miss: a later call searches the folders again and
    // finds a file added since.
    if (!reportedMissing_[path]) {
      reportedMissing_[path] = true;
      const std::string problem = pathProblem(path);
      log().error(problem.empty() ? "missing sprite resource '" + path + "'"
                                  : "sprite resource '" + path + "' not loaded: " + problem + " leaves the content folders");
    }
    return nullptr;
  }
  auto& slot = sprites_[path];
  slot = std::make_unique<Sprite>(path, *file, w, h);
  return slot.get();
}

const Sound* Resources::sound(const std::string& path) {
  if (auto it = sounds_.find(path); it != sounds_.end()) return it->second.get();
  auto file = locate(std::filesystem::path("sounds") / (path + ".wav"));
  if (!file) {
    // The prefix keeps a missing sprite of the same path from silencing this message, as both
    // share the map.
    if (!reportedMissing_["sound:" + path]) {
      reportedMissing_["sound:" + path] = true;
      const std::string problem = pathProblem(path);
      if (problem.empty()) log().warning("missing sound resource '" + path + "'");
      else log().error("sound resource '" + path + "' not loaded: " + problem + " leaves the content folders");
    }
    // A missing sound only logs: keep a silent stand-in so scenes still load.
    auto& slot = sounds_[path];
    slot = std::make_unique<Sound>(path, std::filesystem::path{});
    return slot.get();
  }
  auto& slot = sounds_[path];
  slot = std::make_unique<Sound>(path, *file);
  return slot.get();
}

bool readPngSize(const std::filesystem::path& file, int& width, int& height) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 24> head{};
  // The first 24 bytes hold the 8-byte signature, the first chunk's length and type, then width at
  // 16 and height at 20. A shorter file fails here.
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
  static constexpr unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i)
    if (head[static_cast<std::size_t>(i)] != sig[i]) return false;
  auto be32 = [&](std::size_t at) {
    // Bytes come highest first: 0, 0, 1, 0 gives 256. They are widened to unsigned before the
    // shift, so a high top byte does not overflow an int.
    return static_cast<int>((std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
                            (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]});
  };
  width = be32(16);
  height = be32(20);
  // A size of 2^31 or more has become negative and is refused along with zero. The outputs are
  // already set by then, so use them only on true.
  return width > 0 && height > 0;
}

}  // namespace engine

#pragma once
// Sprites and sounds loaded by resource path ("bag/3" -> sprites/bag/3.png) from the
// content folders, once each, and shared. Pixels are decoded on first use only, so a
// headless run never decodes an image it does not draw.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Image;

class Sprite {
 public:
  Sprite(std::string path, std::filesystem::path file, int width, int height);
  ~Sprite();
  const std::string& path() const { return path_; }
  const std::filesystem::path& file() const { return file_; }
  int width() const { return width_; }    // native size in pixels (from the file header)
  int height() const { return height_; }
  const Image* pixels() const;  // decoded on first call; nullptr if the file cannot be read
  void forgetPixels() const;     // frees the decoded copy (it is decoded again when needed)
  // The file was found undecodable elsewhere (a worker): logs it as pixels() would,
  // once, and pixels() gives nullptr from now on.
  void reportUndecodable(const std::string& error) const;
  bool decoded() const { return pixels_ != nullptr; }
  // Found not decodable (it is drawn as nothing).
  bool undecodable() const { return failed_; }

 private:
  std::string path_;
  std::filesystem::path file_;
  int width_, height_;
  mutable std::unique_ptr<Image> pixels_;
  mutable bool failed_ = false;
};

class Sound {
 public:
  Sound(std::string path, std::filesystem::path file) : path_(std::move(path)), file_(std::move(file)) {}
  const std::string& path() const { return path_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  std::string path_;
  std::filesystem::path file_;
};

class Resources {
 public:
  explicit Resources(std::vector<std::filesystem::path> contentDirs);
  // nullptr (and one error log line per path) when no content folder has it.
  const Sprite* sprite(const std::string& path);
  const Sound* sound(const std::string& path);
  const std::vector<std::filesystem::path>& contentDirs() const { return dirs_; }
  // The first content folder holding `relative` (e.g. "scenes/Main.json").
  // nullopt as well for a path that would leave the content folders (absolute,
  // or with a ".." part): content names files inside them only.
  std::optional<std::filesystem::path> locate(const std::filesystem::path& relative) const;
  // Why a resource path from content is not allowed ("" when it is).
  static std::string pathProblem(const std::string& path);
  std::size_t spriteCount() const { return sprites_.size(); }
  // A sprite of a picture file outside the content folders (a saved screen
  // picture). Every call makes a new sprite named "file:N:PATH" that lives as long
  // as the resources, so a picture rewritten under the same name is never drawn
  // from an old decoded or uploaded copy. nullptr when the file is no readable PNG.
  const Sprite* spriteFromFile(const std::filesystem::path& file);

 private:
  std::vector<std::filesystem::path> dirs_;
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
  std::map<std::string, std::unique_ptr<Sound>, std::less<>> sounds_;
  std::map<std::string, bool, std::less<>> reportedMissing_;
  int fileSprites_ = 0;
};

// Reads a PNG's width and height from its header without decoding it.
bool readPngSize(const std::filesystem::path& file, int& width, int& height);

}  // namespace engine

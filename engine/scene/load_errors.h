#pragma once
// Collects every problem found while loading one scene, each line naming the scene
// file, the object path and the field, so one load reports everything at once.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class LoadErrors {
 public:
  static constexpr std::size_t kMaxLines = 50;

  LoadErrors(std::string scene, std::filesystem::path file) : scene_(std::move(scene)), file_(std::move(file)) {}
  // `what` starts with the object part: object "Canvas/Panel": component "Button" field "onClick": ...
  void add(const std::string& what);
  bool empty() const { return count_ == 0; }
  std::size_t count() const { return count_; }
  const std::vector<std::string>& lines() const { return lines_; }
  // Throws SceneLoadError listing the errors (at most kMaxLines) if there are any.
  void throwIfAny() const;
  std::string prefix() const;  // scene "NAME" (FILE)
  const std::filesystem::path& file() const { return file_; }

 private:
  std::string scene_;
  std::filesystem::path file_;
  std::vector<std::string> lines_;
  std::size_t count_ = 0;
};

// object "PATH" plus, when it came from a template, where that template lives.
std::string objectWhere(const std::string& path, const std::string& origin);

}  // namespace engine

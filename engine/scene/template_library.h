#pragma once
// Template (prefab) files, content/templates/NAME.json:
//   {"template": NAME, "params": {P: DEFAULT or null}, "object": OBJECT}
// A level uses the same template hundreds of times, so each file is read and
// parsed once per library; the library is shared by every scene of a build list.
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Resources;

class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TemplateDef {
  std::string name;
  std::filesystem::path file;
  nlohmann::json params = nlohmann::json::object();  // null default = required
  nlohmann::json object;
};

class TemplateLibrary {
 public:
  // Throws TemplateError naming the template and its file. A file that failed is
  // not read again; asking again gives the same error.
  const TemplateDef& get(const std::string& name, const Resources& resources);
  std::size_t filesRead() const { return filesRead_; }
  void clear() { cache_.clear(); }  // after content on disk changed

 private:
  struct Entry {
    std::unique_ptr<TemplateDef> def;
    std::string error;
  };
  std::map<std::string, Entry, std::less<>> cache_;
  std::size_t filesRead_ = 0;
};

}  // namespace engine

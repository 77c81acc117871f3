#pragma once
// Reading hand-edited JSON files: a syntax error names the line and column, so a
// designer can find it in the editor. Comments (// and /* */) are allowed.
#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class JsonFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws JsonFileError: "cannot read FILE" or "line L, column C: WHAT".
nlohmann::json readJsonFile(const std::filesystem::path& file);
// Same for text already in memory.
nlohmann::json parseJsonText(const std::string& text);

// 1-based line and column of the byte at `offset` (0-based) in `text`.
struct TextPosition {
  int line = 1;
  int column = 1;
};
TextPosition positionOf(const std::string& text, std::size_t offset);

}  // namespace engine

#pragma once
// Reading JSON from outside the program (content files, saves, settings, remote
// configuration): a syntax error names the line and column, so a designer can find
// it in the editor, and every reader has limits, so a crafted file can neither
// crash the program nor make it take unbounded time or memory.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class JsonFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct JsonLimits {
  // Arrays and objects inside each other. Real files nest a few dozen levels;
  // the limit keeps every recursive walk over the value (printing, copying,
  // expanding) far from the end of the stack.
  int maxDepth = 200;
  std::size_t maxBytes = 16u << 20;
  bool allowComments = true;  // hand-edited files may hold // and /* */ comments
};

// Throws JsonFileError: "cannot read FILE", "FILE is not a regular file",
// "FILE is larger than N bytes" or "line L, column C: WHAT" (syntax errors,
// numbers out of range, nesting deeper than the limit).
nlohmann::json readJsonFile(const std::filesystem::path& file, const JsonLimits& limits = {});
// Same for text already in memory.
nlohmann::json parseJsonText(const std::string& text, const JsonLimits& limits = {});

// A short description of a value for messages: small values as JSON, long text
// cut, and larger arrays and objects by their size only, never printed whole.
std::string jsonPreview(const nlohmann::json& value, std::size_t maxChars = 60);

// 1-based line and column of the byte at `offset` (0-based) in `text`.
struct TextPosition {
  int line = 1;
  int column = 1;
};
TextPosition positionOf(const std::string& text, std::size_t offset);

}  // namespace engine

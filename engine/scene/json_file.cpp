#include "engine/scene/json_file.h"

#include <fstream>
#include <sstream>

namespace engine {

TextPosition positionOf(const std::string& text, std::size_t offset) {
  TextPosition p;
  const std::size_t end = offset < text.size() ? offset : text.size();
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++p.line;
      p.column = 1;
    } else {
      ++p.column;
    }
  }
  return p;
}

nlohmann::json parseJsonText(const std::string& text) {
  try {
    return nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const nlohmann::json::parse_error& e) {
    // e.byte is 1-based: the position just after the last character read.
    const TextPosition at = positionOf(text, e.byte > 0 ? e.byte - 1 : 0);
    std::string what = e.what();
    // Keep the library's explanation, without its own prefix and position.
    if (auto s = what.find("syntax error"); s != std::string::npos) what = what.substr(s);
    else if (auto b = what.find("] "); b != std::string::npos) what = what.substr(b + 2);
    throw JsonFileError("line " + std::to_string(at.line) + ", column " + std::to_string(at.column) + ": " + what);
  }
}

nlohmann::json readJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw JsonFileError("cannot read " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return parseJsonText(text.str());
}

}  // namespace engine

/*
 * Splits script text into lines of words, keeping each line's number for messages and dropping
 * lines without words. A small scanner with two flags, inWord and quoted, walks each line; an
 * unclosed quote is reported but the line is kept.
 */
#include "engine/script/script_parser.h"

namespace engine::script {

std::vector<Line> parseScript(std::string_view text, std::vector<ParseError>& errors) {
  std::vector<Line> out;
  int number = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    Line line{number, {}};
    std::string word;
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      const char c = raw[i];
      if (quoted) {
        if (c == '"') quoted = false;
        else word += c;
        continue;
      }
      // Quoted text is handled above, so a '#' inside quotes is kept.
      if (c == '#') break;
      if (c == '"') {
        quoted = true;
        // Set here so that "" yields an empty word.
        inWord = true;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        if (inWord) line.words.push_back(std::move(word));
        word.clear();
        inWord = false;
      } else {
        word += c;
        inWord = true;
      }
    }
    if (quoted) errors.push_back({number, "unclosed double quote"});
    if (inWord) line.words.push_back(std::move(word));
    if (!line.words.empty()) out.push_back(std::move(line));
    if (end == text.size()) break;
  }
  return out;
}

}  // namespace engine::script

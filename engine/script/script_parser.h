#pragma once
// Splits a script into commands: one a line, words separated by blanks, a word
// with blanks in double quotes, '#' starts a comment outside quotes.
#include <string>
#include <string_view>
#include <vector>

namespace engine::script {

struct Line {
  int number = 0;                  // 1-based line in the file
  std::vector<std::string> words;  // words[0] is the command
};

struct ParseError {
  int line;
  std::string message;
};

// Returns the non-empty lines; errors (an unclosed quote) go to `errors`.
std::vector<Line> parseScript(std::string_view text, std::vector<ParseError>& errors);

}  // namespace engine::script

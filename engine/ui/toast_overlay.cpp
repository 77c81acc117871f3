/*
 * Breaks a message into lines by character count, then queues a band and a label sized to hold
 * them. Text is cut at newlines first, each piece is filled word by word, and the joined result is
 * measured again for its line count and longest line. Widths are estimated from a fixed width per
 * character, as no font is consulted here.
 */
#include "engine/ui/toast_overlay.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

constexpr float kFontSize = 40;
constexpr float kCharWidth = 22;   // about 0.55 em a character
constexpr float kLineHeight = 50;  // a line of text at kFontSize
constexpr float kPadding = 60;

bool startsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

std::size_t characters(std::string_view s) {
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), startsCharacter));
}

// Byte offset after the first `n` characters of `s`.
std::size_t offsetOf(std::string_view s, std::size_t n) {
  // Stops at the first byte of character n, so a multi-byte character stays whole: after one
  // two-byte character, n = 1 gives 2.
  std::size_t seen = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (startsCharacter(s[i]) && seen++ == n) return i;
  return s.size();
}

// Appends to out, which may already hold lines of earlier pieces. Runs of blanks collapse to one,
// and blanks at either end vanish.
void wrapLine(std::string_view line, std::size_t lineChars, std::vector<std::string>& out) {
  std::string current;
  std::size_t currentChars = 0;
  auto flush = [&] {
    out.push_back(current);
    current.clear();
    currentChars = 0;
  };
  std::size_t i = 0;
  while (i < line.size()) {
    const std::size_t blank = line.find(' ', i);
    std::string_view word = line.substr(i, blank == std::string_view::npos ? std::string_view::npos : blank - i);
    i = blank == std::string_view::npos ? line.size() : blank + 1;
    if (word.empty()) continue;
    // The + 1 is the joining blank: at 43, a line of 40 takes a word of 2 but not of 3.
    if (currentChars > 0 && currentChars + 1 + characters(word) > lineChars) flush();
    // At 43, a word of 100 gives two full lines and leaves 14 characters, which later words may
    // join.
    while (characters(word) > lineChars) {  // a word longer than a line is broken
      if (currentChars > 0) flush();
      const std::size_t cut = offsetOf(word, lineChars);
      current = std::string(word.substr(0, cut));
      flush();
      word = word.substr(cut);
    }
    if (word.empty()) continue;
    if (currentChars > 0) {
      current += ' ';
      ++currentChars;
    }
    current += word;
    currentChars += characters(word);
  }
  // Empty text still gives one empty line.
  if (currentChars > 0 || out.empty()) flush();
}

}  // namespace

std::string wrapToastText(std::string_view text, std::size_t lineChars) {
  // With 0, the word-breaking loop would cut nothing off and never end.
  if (lineChars == 0) lineChars = 1;
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    wrapLine(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), lineChars, lines);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  std::string out;
  for (std::size_t n = 0; n < lines.size(); ++n) out += (n ? "\n" : "") + lines[n];
  return out;
}

void addToast(DrawList& list, std::string_view text) {
  // Wide enough for the longest line and tall enough for every line, inside the canvas.
  const std::string wrapped = wrapToastText(text);
  std::size_t lineCount = 0, longest = 0, start = 0;
  for (;;) {
    const std::size_t end = wrapped.find('\n', start);
    const std::string_view line = std::string_view(wrapped).substr(start, end == std::string::npos ? std::string::npos : end - start);
    ++lineCount;
    longest = std::max(longest, characters(line));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // 10 characters just reach the minimum of 300; 43 give 1026, still under the maximum.
  const float width = std::clamp(static_cast<float>(longest) * kCharWidth + 80.0f, 300.0f, 1040.0f);
  const float textHeight = static_cast<float>(lineCount) * kLineHeight;
  SpriteCmd band;
  band.transform = Affine2::translate(0, -700);
  band.width = width;
  band.height = textHeight + kPadding;
  band.color = Rgba8{30, 20, 40, 215};
  list.addSprite(band);
  TextCmd label;
  label.transform = Affine2::translate(0, -700);
  label.width = width - 40;
  label.height = textHeight + 10;
  label.fontSize = kFontSize;
  label.color = Rgba8{255, 255, 255, 255};
  list.addText(label, wrapped);
}

}  // namespace engine

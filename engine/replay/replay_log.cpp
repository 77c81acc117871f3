/*
 * Turns replay data into text lines and back. headerLine, entryLine and endLine each return one
 * finished line with its newline, but the magic line is not among them, so a writer puts
 * kReplayMagic first itself. parseReplay walks the whole text line by line and fills one
 * ReplayLog, with readHeader for the header's JSON and parseFrame for the numbers. A malformed
 * line after the magic one ends the parse with a message that carries its line number.
 */
#include "engine/replay/replay_log.h"

#include <charconv>
#include <sstream>

namespace engine {

using nlohmann::json;

std::string headerLine(const ReplayHeader& h) {
  json j = {{"gameVersion", h.gameVersion}, {"contentVersion", h.contentVersion},
            {"seed", h.seed},               {"window", h.window},
            {"decodeImagesWhileLoading", h.decodeImagesWhileLoading},
            {"settings", h.settingsText},   {"contentDirs", h.contentDirs},
            {"data", h.dataFiles},          {"startedAt", h.startedAt}};
  // The key is left out when there is no scene: readHeader reads a present key as a string, and a
  // null there would throw.
  if (h.scene) j["scene"] = *h.scene;
  return "header " + j.dump() + "\n";
}

std::string entryLine(const ReplayEntry& e) {
  // dump() escapes line breaks inside strings, so an entry stays on one line, as the reader needs.
  return std::to_string(e.frame) + " " + e.kind + " " + e.args.dump() + "\n";
}

std::string endLine(std::uint64_t frames, const std::string& hash) {
  return "end " + std::to_string(frames) + " " + hash + "\n";
}

namespace {

ReplayHeader readHeader(const json& j) {
  ReplayHeader h;
  h.gameVersion = j.value("gameVersion", "");
  h.contentVersion = j.value("contentVersion", "");
  // The seed is required: at() throws without it and parseReplay reports that. The other keys fall
  // back to a default when absent, though value() still throws on a wrong type.
  h.seed = j.at("seed").get<std::uint64_t>();
  h.window = j.value("window", false);
  h.decodeImagesWhileLoading = j.value("decodeImagesWhileLoading", false);
  if (j.contains("scene")) h.scene = j["scene"].get<std::string>();
  h.settingsText = j.value("settings", "");
  h.contentDirs = j.value("contentDirs", std::vector<std::string>{});
  h.dataFiles = j.value("data", std::map<std::string, std::string>{});
  h.startedAt = j.value("startedAt", "");
  return h;
}

bool parseFrame(std::string_view word, std::uint64_t& frame) {
  auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), frame);
  // The whole word must be digits: "12" passes, while "12x" stops at the x and fails. An empty
  // word or a number too big for 64 bits sets ec.
  return ec == std::errc() && p == word.data() + word.size();
}

}  // namespace

std::optional<ReplayLog> parseReplay(const std::string& text, std::string& error) {
  std::istringstream in(text);
  std::string line;
  ReplayLog log;
  bool magic = false, header = false;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Skipped lines are counted before this, so messages give the line as an editor shows it.
    if (line.empty() || line[0] == '#') continue;
    const std::string where = "line " + std::to_string(number) + ": ";
    if (!magic) {
      if (line != kReplayMagic) {
        error = "not a replay (its first line is not \"" + std::string(kReplayMagic) + "\")";
        return std::nullopt;
      }
      magic = true;
      continue;
    }
    try {
      if (line.rfind("header ", 0) == 0) {
        log.header = readHeader(json::parse(line.substr(7)));
        header = true;
        continue;
      }
      if (line.rfind("end ", 0) == 0) {
        std::istringstream words(line.substr(4));
        std::string frames;
        words >> frames >> log.endHash;
        std::uint64_t n = 0;
        if (!parseFrame(frames, n)) throw std::runtime_error("the end line has no frame count");
        log.endFrames = n;
        continue;
      }
      const auto a = line.find(' ');
      // In "12 kd ["a"]" a is 2 and b is 5, so the kind is the two characters from 3 and the JSON
      // starts at 6.
      const auto b = a == std::string::npos ? a : line.find(' ', a + 1);
      ReplayEntry e;
      if (b == std::string::npos || !parseFrame(std::string_view(line).substr(0, a), e.frame))
        throw std::runtime_error("expected FRAME KIND [ARGUMENTS]");
      e.kind = line.substr(a + 1, b - a - 1);
      e.args = json::parse(line.substr(b + 1));
      if (!e.args.is_array()) throw std::runtime_error("the arguments are not a list");
      // Equal frames are fine and keep their order. The player walks the entries with one forward
      // index, so a smaller frame after a larger one would be applied late.
      if (!log.entries.empty() && e.frame < log.entries.back().frame) throw std::runtime_error("frames go backwards");
      log.entries.push_back(std::move(e));
    } catch (const std::exception& ex) {
      error = where + ex.what();
      return std::nullopt;
    }
  }
  if (!magic) error = "empty file, not a replay";
  else if (!header) error = "the replay has no header line";
  // The caller passes error in empty, since older text in it would reject a good replay here.
  if (!error.empty()) return std::nullopt;
  return log;
}

}  // namespace engine

/*
 * Manages the replay folder, the data files a session starts from, a digest of the content and the
 * text of a bug report. newReplayFile prunes old sessions and builds a name from the time, which
 * lets replaysIn order sessions by sorting paths. readStartFiles and writeStartFiles share one
 * list of names, so what is read from one data folder can be restored in another.
 */
#include "engine/replay/replay_files.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/prefs/safe_files.h"
#include "engine/replay/state_digest.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kStartFiles[] = {"prefs.json", "prefs.json.prev", "consent.json", "ads_sim.json"};
constexpr const char* kReplayExtension = ".replay";

}  // namespace

fs::path replayFolder(const fs::path& dataDir) { return dataDir / "replays"; }

std::vector<fs::path> replaysIn(const fs::path& dataDir) {
  std::vector<fs::path> found;
  std::error_code ec;
  // A missing folder sets ec and gives an empty list, not an exception.
  for (fs::directory_iterator it(replayFolder(dataDir), ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == kReplayExtension && it->is_regular_file(ec)) found.push_back(it->path());
  // The names start with the time and a sequence number, so their order is the sessions' order.
  std::sort(found.begin(), found.end());
  return found;
}

fs::path newReplayFile(const fs::path& dataDir) {
  std::error_code ec;
  fs::create_directories(replayFolder(dataDir), ec);
  // create_directories returns false for a folder that already exists, so the folder itself is
  // checked.
  if (!fs::is_directory(replayFolder(dataDir), ec)) return {};
  std::vector<fs::path> old = replaysIn(dataDir);
  // Leaves room for the new file: with 20 old replays, 0 + 19 < 20 removes one and 19 stay. The
  // sum stands on the left because old.size() - 19 would wrap for a short list.
  for (std::size_t i = 0; i + kKeptReplays - 1 < old.size(); ++i) fs::remove(old[i], ec);
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  // Sessions in the same second (tests, scripts) keep their order by a counter.
  const std::string prefix = std::string("session-") + stamp + "-";
  int n = 0;
  for (const fs::path& p : replaysIn(dataDir))
    if (p.filename().string().rfind(prefix, 0) == 0) ++n;
  char name[96];
  // The count starts at 0, so a third session in one second gets 002; the zeros keep text order
  // the same as number order up to 999. The file itself is not created here.
  std::snprintf(name, sizeof name, "%s%03d-%d%s", prefix.c_str(), n, static_cast<int>(getpid()), kReplayExtension);
  return replayFolder(dataDir) / name;
}

std::optional<std::string> readWholeFile(const fs::path& file) {
  // Through the file operations that refuse a FIFO or a device without blocking on it.
  ReadResult r = posixFileOps()->read(file);
  if (r.status != ReadStatus::Ok) return std::nullopt;
  return std::move(r.data);
}

// A file that cannot be read is left out of the map rather than stored as empty text.
std::map<std::string, std::string> readStartFiles(const fs::path& dataDir) {
  std::map<std::string, std::string> files;
  for (const char* name : kStartFiles)
    if (auto text = readWholeFile(dataDir / name)) files[name] = std::move(*text);
  return files;
}

// Stops at the first name outside the list or the first failed write; files earlier in the map
// have been replaced by then.
bool writeStartFiles(const fs::path& dataDir, const std::map<std::string, std::string>& files, std::string& error) {
  for (const auto& [name, text] : files) {
    const std::string& wanted = name;  // clang 14 cannot capture a structured binding
    if (std::find_if(std::begin(kStartFiles), std::end(kStartFiles), [&](const char* n) { return wanted == n; }) ==
        std::end(kStartFiles)) {
      error = "the replay names a data file the game does not read: " + name;
      return false;
    }
    if (std::string why; !replaceFile(dataDir / name, text, why, {.sync = false, .createFolder = true, .beforeRename = {}})) {
      error = "cannot write " + (dataDir / name).string() + ": " + why;
      return false;
    }
  }
  return true;
}

std::string contentVersion(const std::vector<fs::path>& contentDirs) {
  std::vector<std::pair<std::string, fs::path>> files;  // relative name, path: the first folder holding a name wins
  std::error_code ec;
  for (const fs::path& dir : contentDirs) {
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->path().extension() != ".json" || !it->is_regular_file(ec)) continue;
      const std::string rel = it->path().lexically_relative(dir).generic_string();
      if (std::none_of(files.begin(), files.end(), [&](const auto& f) { return f.first == rel; }))
        files.emplace_back(rel, it->path());
    }
  }
  // Directory order is unspecified, so sorting is needed for the same content to give the same
  // digest. Hashing the name along with the text makes a rename count as a change.
  std::sort(files.begin(), files.end());
  std::uint64_t h = fnv1a("content");
  for (const auto& [rel, path] : files) {
    h = fnv1a(rel, h);
    h = fnv1a(readWholeFile(path).value_or(""), h);
  }
  return hex64(h);
}

std::string bugReportText(const std::string& replayText, const std::string& logText, std::size_t lines) {
  std::vector<std::string_view> all;
  std::string_view rest(logText);
  while (!rest.empty()) {
    const auto nl = rest.find('\n');
    all.push_back(rest.substr(0, nl));
    rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
  }
  std::string out = replayText;
  // Without this newline the first comment line would join the replay's last line.
  if (!out.empty() && out.back() != '\n') out += '\n';
  out += "# log tail (the last " + std::to_string(std::min(lines, all.size())) + " lines of dressup.log)\n";
  // With 5 lines and a limit of 3 it starts at 2; a limit above the count starts at 0 instead of
  // wrapping.
  for (std::size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i)
    out += "# " + std::string(all[i]) + "\n";
  return out;
}

}  // namespace engine

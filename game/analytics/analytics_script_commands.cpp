/*
 * Adds script commands that check which analytics events were sent, in memory or in the analytics
 * file. A command first checks the service name, then parses the expected parameters if it takes
 * them, then searches; it returns quietly on success. ScriptError reports a command that is
 * written wrongly, CheckFailed an expectation that does not hold.
 */
#include "game/analytics/analytics_script_commands.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "services/analytics/analytics_services.h"

namespace game {
namespace {

using engine::script::ScriptRunner;

// Turns single-quoted text into JSON quoting: {'a': 1} becomes {"a": 1}. A backslash before a
// single quote yields a plain apostrophe, so 'it\'s' becomes "it's"; other backslashes are copied
// as they are.
std::string withDoubleQuotes(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' && i + 1 < text.size() && text[i + 1] == '\'') {
      out += '\'';
      ++i;
    } else if (c == '\'') {
      out += '"';
    } else {
      out += c;
    }
  }
  return out;
}

void checkService(const std::string& service) {
  if (service != services::kAppMetrica && service != services::kGameAnalytics && service != services::kFirebase)
    throw engine::script::ScriptError("unknown analytics service '" + service +
                                      "' (AppMetrica, GameAnalytics or Firebase)");
}

// Records of `service` named `name` since the script started.
std::vector<const services::AnalyticsRecord*> eventsSince(ScriptRunner::Context& c, const std::string& service,
                                                          const std::string& name) {
  std::vector<const services::AnalyticsRecord*> found;
  for (const auto& r : services::analytics(c.runtime).records())
    if (r.logMark >= c.logStart && r.service == service && r.event == name) found.push_back(&r);
  return found;
}

}  // namespace

// Text is tried as strict JSON first, so valid input holding apostrophes is not altered; quotes
// are converted only after that fails. The text null parses to a JSON null, which is distinct from
// the nullopt for unreadable input.
std::optional<nlohmann::json> parseScriptJson(const std::string& text) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) j = nlohmann::json::parse(withDoubleQuotes(text), nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

void addAnalyticsScriptCommands(ScriptRunner& runner) {
  runner.addCommand("expect-event", 2, 3, [](ScriptRunner::Context& c, const std::vector<std::string>& a) {
    checkService(a[0]);
    std::optional<nlohmann::json> want;
    if (a.size() > 2) {
      want = parseScriptJson(a[2]);
      if (!want) throw engine::script::ScriptError("not JSON: " + a[2]);
    }
    const auto found = eventsSince(c, a[0], a[1]);
    if (found.empty()) throw engine::script::CheckFailed("no " + a[0] + " event \"" + a[1] + "\" was sent");
    if (!want) return;
    std::string seen;
    for (const auto* r : found) {
      // Parameters must be equal as a whole: an extra key in the record is a mismatch. One
      // matching record among several is enough.
      if (r->params == *want) return;
      seen += (seen.empty() ? "" : ", ") + r->params.dump();
    }
    throw engine::script::CheckFailed(a[0] + " event \"" + a[1] + "\" was sent with " + seen + ", expected " +
                                      want->dump());
  });
  // The same check against the analytics file in the data folder, line by line, so a
  // script sees what a session leaves on disk and not only what was recorded in memory.
  runner.addCommand("expect-analytics-file", 2, 3, [](ScriptRunner::Context& c, const std::vector<std::string>& a) {
    checkService(a[0]);
    std::optional<nlohmann::json> want;
    if (a.size() > 2 && !(want = parseScriptJson(a[2]))) throw engine::script::ScriptError("not JSON: " + a[2]);
    const std::filesystem::path file = c.runtime.options().dataDir / services::kAnalyticsFile;
    std::ifstream in(file);
    if (!in) throw engine::script::CheckFailed("no analytics file " + file.string());
    std::string line;
    // No start mark is applied here, unlike in eventsSince, so a line from before the script also
    // counts. Reading stops at the first match, so a broken line after it goes unnoticed, while
    // one before it fails the check.
    while (std::getline(in, line)) {
      const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
      if (j.is_discarded()) throw engine::script::CheckFailed(file.string() + ": not a JSON line: " + line);
      if (j.value("service", "") == a[0] && j.value("event", "") == a[1] && (!want || j["params"] == *want)) return;
    }
    throw engine::script::CheckFailed(file.string() + " has no " + a[0] + " event \"" + a[1] + "\"" +
                                      (want ? " with " + want->dump() : std::string()));
  });
  runner.addCommand("expect-no-event", 2, 2, [](ScriptRunner::Context& c, const std::vector<std::string>& a) {
    checkService(a[0]);
    const auto found = eventsSince(c, a[0], a[1]);
    // Parameters play no part: one record with this name is enough to fail, and the first one's
    // parameters go into the message.
    if (!found.empty())
      throw engine::script::CheckFailed(a[0] + " event \"" + a[1] + "\" was sent with " + found.front()->params.dump());
  });
}

}  // namespace game

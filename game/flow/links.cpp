/*
 * Turns link settings into addresses and hands them to the device. openSettingsLink reads one key,
 * openLink resolves it through linkAddress, and an empty result stops the chain before the device
 * is called. A separate path gathers the texts under "links" and keeps those that name documents
 * found in the content folders.
 */
#include "game/flow/links.h"

#include <functional>

#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/resources/resources.h"
#include "engine/settings/settings.h"
#include "game/game_settings.h"

namespace game {

std::vector<std::string> settingsLinks(const engine::Settings& settings) {
  std::vector<std::string> out;
  const nlohmann::json* links = settings.value("links");
  if (!links) return out;
  // A std::function, because the lambda has to call itself for nested lists and groups. Values
  // that are neither text nor containers are passed over.
  std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& j) {
    if (j.is_string()) out.push_back(j.get<std::string>());
    else if (j.is_array() || j.is_object())
      for (const auto& v : j) collect(v);
  };
  collect(*links);
  return out;
}

namespace {

bool isDocument(const std::string& link) { return !link.empty() && link.find("://") == std::string::npos; }

}  // namespace

std::vector<std::filesystem::path> shippedDocuments(engine::Runtime& rt) {
  std::vector<std::filesystem::path> out;
  for (const std::string& link : settingsLinks(settings(rt)))
    if (isDocument(link))
      if (auto file = rt.resources().locate(link)) out.push_back(std::filesystem::absolute(*file));
  return out;
}

std::string linkAddress(engine::Runtime& rt, const std::string& link) {
  // An empty link also leaves here unchanged, so openLink drops it without a log line.
  if (!isDocument(link)) return link;
  const auto file = rt.resources().locate(link);
  if (!file) {
    engine::log().error("link not opened: no content folder has the document " + link);
    return {};
  }
  return "file://" + std::filesystem::absolute(*file).string();
}

void openLink(engine::Runtime& rt, const std::string& link) {
  const std::string address = linkAddress(rt, link);
  if (!address.empty()) rt.device().openUrl(address);
}

void openSettingsLink(engine::Runtime& rt, std::string_view key) {
  // A SettingsError from the lookup ends as a log entry, so a bad key does not reach the caller as
  // an exception.
  try {
    openLink(rt, settings(rt).text(key));
  } catch (const engine::SettingsError& e) {
    engine::log().error(std::string("link not opened: ") + e.what());
  }
}

}  // namespace game

#pragma once
// Script checks of what the analytics stand-ins were sent since the script started:
//   expect-event SERVICE NAME [PARAMETERS]   an event of that service and name,
//                                            with exactly these parameters if given
//   expect-no-event SERVICE NAME             no such event
// SERVICE is AppMetrica, GameAnalytics or Firebase. PARAMETERS is JSON; since the
// script language uses double quotes to group words, write the JSON's quotes as
// single quotes inside one quoted word:
//   expect-event AppMetrica Starvelle "{'MainSelection':{'MultiPlayer Mode':'Start'}}"
// (\' stands for a single quote inside a text). For GameAnalytics progressions the
// name is "Start:FreeMode"; calls without an event name go by the call's name
// (initialize, setCustomDimension01, setUserProperty, ...).
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/script/script_runner.h"

namespace game {

void addAnalyticsScriptCommands(engine::script::ScriptRunner& runner);

// The PARAMETERS argument as JSON: plain JSON, or JSON written with single quotes.
std::optional<nlohmann::json> parseScriptJson(const std::string& text);

}  // namespace game

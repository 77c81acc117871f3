/*
 * Registers a script command that takes exactly two arguments and writes them as key and value
 * into the remote settings.
 */
#include "game/ads/reward_script_commands.h"

#include "services/platform/remote_settings.h"

namespace game {

void addRewardScriptCommands(engine::script::ScriptRunner& runner) {
  using engine::script::ScriptRunner;
  runner.addCommand("remote-setting", 2, 2, [](ScriptRunner::Context& c, const std::vector<std::string>& a) {
    services::remoteSettings(c.runtime).set(a[0], a[1]);
  });
}

}  // namespace game

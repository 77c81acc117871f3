// The exception hooks of the capture service: where failures arrive.
#include "engine/log/log.h"
#include "game/capture/general_script.h"

namespace game {

void GeneralScript::SetupExceptionHandling() {
  if (isExceptionHandlingSetup) return;
  isExceptionHandlingSetup = true;
  logListener_ = engine::log().addListener(
      [this](const engine::LogMessage& m) { HandleException(m.text, m.stackTrace, m.kind); });
}

void GeneralScript::stopListening() {
  if (logListener_ != 0) engine::log().removeListener(logListener_);
  logListener_ = 0;
}

// Every log message of the app arrives here. Nothing is reported anywhere, and
// nothing is logged: a message about a message would come straight back.
void GeneralScript::HandleException(const std::string& /*condition*/, const std::string& /*stackTrace*/,
                                    engine::LogKind /*type*/) {}

void GeneralScript::SendExceptionEmail(const std::string& exception, const std::string& function) {
  ++caughtFailures;
  lastCaughtFailure = exception;
  lastCaughtFailureContext = function;
  engine::log().error("caught failure in " + function + ": " + exception);
}

void GeneralScript::SendEmail(const std::string& exception) { engine::log().error("caught failure: " + exception); }

void sendExceptionEmail(const std::string& exception, const std::string& function) {
  if (GeneralScript* service = GeneralScript::_instance.get()) service->SendExceptionEmail(exception, function);
  else engine::log().error("caught failure in " + function + ": " + exception);
}

}  // namespace game

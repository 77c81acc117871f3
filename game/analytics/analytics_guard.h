#pragma once
// Calls into the analytics SDKs never stop play: a failure is caught and written to
// the debug log, either as its message or as its full description (type and message).
#include <exception>
#include <functional>
#include <string>

namespace game {

enum class FailureText { Message, FullDescription };

// "<exception type>: <message>", e.g. "std::runtime_error: sink down".
std::string fullDescription(const std::exception& e);

// Runs `call`; anything it throws is logged (as `text` says) and swallowed.
void guardedAnalyticsCall(const std::function<void()>& call, FailureText text = FailureText::Message);

}  // namespace game

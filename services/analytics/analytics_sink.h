#pragma once
// Where the analytics stand-ins put what a real SDK would have been sent.
#include <cstddef>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace services {

// Service names as they appear in the record and the JSON lines file.
inline constexpr const char* kAppMetrica = "AppMetrica";
inline constexpr const char* kGameAnalytics = "GameAnalytics";
inline constexpr const char* kFirebase = "Firebase";

// One call handed to an analytics service. For calls that carry no event name
// (initialise, user properties, ...) `event` holds the call's name.
struct AnalyticsRecord {
  double time = 0;  // real seconds since the runtime started
  std::string service;
  std::string call;
  std::string event;
  nlohmann::json params;  // null when the call has no parameters
  // engine::log().mark() when recorded. The services write the call's own log line
  // right after it, so a script that started later has a greater log start.
  std::size_t logMark = 0;

  nlohmann::json toJson() const;  // {"time","service","call","event","params"}
};

// Thrown by a sink that cannot take a record; the caller of the SDK call decides
// what to do with it, exactly as with a failing SDK.
class AnalyticsSinkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  // May throw; the stand-ins pass the failure on to their caller.
  virtual void record(const std::string& service, const std::string& call, const std::string& eventName,
                      const nlohmann::json& parameters) = 0;
};

}  // namespace services

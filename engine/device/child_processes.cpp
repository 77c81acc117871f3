/*
 * Starts programs without waiting for them and keeps their pids in a list per thread, so starting,
 * reaping and counting must all happen on the same thread.
 */
#include "engine/device/child_processes.h"

#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/spawn_program.h"

namespace engine {
namespace {

std::vector<pid_t>& children() {
  thread_local std::vector<pid_t> list;  // started and reaped by the runtime of this thread
  return list;
}

}  // namespace

bool startChild(const std::string& program, const std::vector<std::string>& args, std::string& error) {
  std::vector<std::string> owned;
  owned.reserve(args.size() + 1);
  owned.push_back(program);
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of `owned`, so it must be complete before this loop and
  // outlive the spawn call.
  for (std::string& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (const int failed = spawnProgram(&pid, program.c_str(), nullptr, argv.data()); failed != 0) {
    error = "cannot run " + program + ": " + std::strerror(failed);
    return false;
  }
  children().push_back(pid);
  return true;
}

void reapEndedChildren() {
  std::erase_if(children(), [](pid_t child) {
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    // waitpid gives 0 for a child still running, which keeps its pid listed for the next call.
    return done == child || (done < 0 && errno == ECHILD);  // ended, or reaped by someone else
  });
}

std::size_t runningChildren() { return children().size(); }

}  // namespace engine

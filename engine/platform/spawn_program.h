#pragma once
// Starts a program found on PATH (posix_spawnp with this process's environment).
// The browser build cannot start programs: there it fails with ENOSYS, and its
// links, pictures and shares go through the page instead.
#include <spawn.h>
#include <unistd.h>  // environ

#include <cerrno>

namespace engine {

inline int spawnProgram(pid_t* pid, const char* file, const posix_spawn_file_actions_t* actions, char* const argv[]) {
#ifdef __EMSCRIPTEN__
  (void)pid, (void)file, (void)actions, (void)argv;
  return ENOSYS;
#else
  return posix_spawnp(pid, file, actions, nullptr, argv, environ);
#endif
}

}  // namespace engine

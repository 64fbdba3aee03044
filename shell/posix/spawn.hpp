#pragma once
// Starting a program with an argument array, never through a shell.

#include <spawn.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace velto {

// Starts `program` (a path, or a name looked up in PATH when it has no "/") with itself as the
// first word and then `arguments`, without waiting for it; `actions` and `attributes` may be
// null. Answers 0 and sets `pid`, or the error number.
int spawn_program(pid_t& pid, const std::string& program, const std::vector<std::string>& arguments,
                  const posix_spawn_file_actions_t* actions = nullptr, const posix_spawnattr_t* attributes = nullptr);

}  // namespace velto

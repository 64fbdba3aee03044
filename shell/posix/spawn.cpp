/*
 * Starts a program with an argument vector that ends in a null and has the program itself as the
 * first word. It passes the current environment and chooses between a PATH search and a direct
 * path.
 */
#include "posix/spawn.hpp"

extern char** environ;

namespace velto {

int spawn_program(pid_t& pid, const std::string& program, const std::vector<std::string>& arguments,
                  const posix_spawn_file_actions_t* actions, const posix_spawnattr_t* attributes) {
    std::vector<char*> argv;
    // The POSIX calls take char* pointers. The strings stay alive for the whole call because argv
    // is used only inside this function.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // "node" is looked up in PATH, while "./node" or "/usr/bin/node" is used as given.
    bool search = program.find('/') == std::string::npos;
    return search ? ::posix_spawnp(&pid, program.c_str(), actions, attributes, argv.data(), environ)
                  : ::posix_spawn(&pid, program.c_str(), actions, attributes, argv.data(), environ);
}

}  // namespace velto

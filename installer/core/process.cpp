/*
 * Starts programs through posix_spawn or posix_spawnp with the installer's environment, and waits
 * for them.
 */
#include "process.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

bool StartProcess(const std::string& program, const std::vector<std::string>& arguments,
                  bool searchPath, pid_t& child) {
    // The pointers point into arguments, which lives through the whole call; the final null ends
    // the list as spawning requires.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int result = searchPath
                     ? posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ)
                     : posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    return result == 0;
}

void WaitForProcess(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

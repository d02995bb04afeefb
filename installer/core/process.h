// Starting other programs: directly, without a shell, in the installer's
// environment and current folder.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// Starts program with arguments (arguments[0] is the name it is given). With
// searchPath a program name without "/" is looked up on PATH. False when the
// program could not be started (missing, not executable, no interpreter...).
bool StartProcess(const std::string& program, const std::vector<std::string>& arguments,
                  bool searchPath, pid_t& child);

// Waits without time limit until child has ended. Its exit status is not used.
void WaitForProcess(pid_t child);

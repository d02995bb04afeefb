// Puts the process's environment variables and current folder back as they were
// when a test ends, so that tests that change them do not affect the next test
// of the same process.
#pragma once

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

extern char** environ;

class ScopedEnvironment {
  public:
    ScopedEnvironment() {
        for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry)
            variables_.emplace_back(*entry);
        std::string buffer(4096, '\0');
        if (getcwd(buffer.data(), buffer.size()) != nullptr)
            folder_ = buffer.c_str();
    }
    ~ScopedEnvironment() {
        clearenv();
        for (const std::string& entry : variables_) {
            std::size_t equals = entry.find('=');
            if (equals != std::string::npos && equals > 0)
                setenv(entry.substr(0, equals).c_str(), entry.c_str() + equals + 1, 1);
        }
        if (!folder_.empty() && chdir(folder_.c_str()) != 0)
            std::abort(); // the folder the tests started in has gone
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    std::vector<std::string> variables_;
    std::string folder_;
};

// The fuzz input as a file for code that opens files by name: a memory file,
// rewritten for each input and named by its /proc/self/fd path.
#pragma once

#include "unique_fd.h"

#include <cstddef>
#include <cstdint>
#include <string>

class FuzzInputFile {
  public:
    FuzzInputFile();
    // Replaces the file's content with zeroPrefix zero bytes followed by data.
    // Stops the fuzzer when the memory file cannot be written.
    void Write(const std::uint8_t* data, std::size_t size, std::size_t zeroPrefix = 0);
    const std::string& path() const { return path_; }

  private:
    UniqueFd fd_;
    std::string path_;
};

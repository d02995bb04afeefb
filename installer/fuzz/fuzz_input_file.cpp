/*
 * Each instance keeps one anonymous memory file and rewrites it for every fuzz input, so code that
 * takes a path reads the input through /proc/self/fd.
 */
#include "fuzz_input_file.h"

#include <cstdio>
#include <cstdlib>
#include <sys/mman.h>

namespace {
// Any failure of the memory file aborts the fuzzer.
[[noreturn]] void Stop(const char* what) {
    std::perror(what);
    std::abort();
}
} // namespace

FuzzInputFile::FuzzInputFile() : fd_(memfd_create("fuzz-input", MFD_CLOEXEC)) {
    if (fd_.get() < 0)
        Stop("memfd_create");
    path_ = "/proc/self/fd/" + std::to_string(fd_.get());
}

void FuzzInputFile::Write(const std::uint8_t* data, std::size_t size, std::size_t zeroPrefix) {
    // Truncating to 0 drops the previous input; growing to zeroPrefix then fills the prefix with
    // zeros.
    if (ftruncate(fd_.get(), 0) != 0 || ftruncate(fd_.get(), static_cast<off_t>(zeroPrefix)) != 0)
        Stop("ftruncate");
    std::size_t done = 0;
    // pwrite may write fewer bytes than asked, so it loops, placing each rest after the prefix.
    while (done < size) {
        ssize_t n =
            pwrite(fd_.get(), data + done, size - done, static_cast<off_t>(zeroPrefix + done));
        if (n <= 0)
            Stop("pwrite");
        done += static_cast<std::size_t>(n);
    }
}

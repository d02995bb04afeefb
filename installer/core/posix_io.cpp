/*
 * Whole-transfer wrappers over pread and write that retry after signal interruptions and keep
 * going over short transfers.
 */
#include "posix_io.h"

#include <cerrno>
#include <unistd.h>

long long ReadFullyAt(int fd, std::uint64_t offset, void* destination, std::size_t n) {
    auto* out = static_cast<unsigned char*>(destination);
    std::size_t got = 0;
    while (got < n) {
        // pread leaves the file position alone, so reads at different offsets need no seeking.
        ssize_t r = ::pread(fd, out + got, n - got, static_cast<off_t>(offset + got));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (r == 0)
            break;
        got += static_cast<std::size_t>(r);
    }
    return static_cast<long long>(got);
}

bool WriteFully(int fd, const void* data, std::size_t n) {
    const auto* in = static_cast<const unsigned char*>(data);
    while (n > 0) {
        ssize_t w = ::write(fd, in, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        in += w;
        // A short write is no error; the loop writes the remainder.
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

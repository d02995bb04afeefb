// The installer's reads and writes of file descriptors: whole transfers, retried
// when a signal interrupts them.
#pragma once

#include <cstddef>
#include <cstdint>

// Reads n bytes at offset into destination. Returns the number of bytes read,
// short only at the end of the file, or -1 (errno set) on a failing read.
long long ReadFullyAt(int fd, std::uint64_t offset, void* destination, std::size_t n);

// Writes all n bytes; false (errno set) on a failing write.
bool WriteFully(int fd, const void* data, std::size_t n);

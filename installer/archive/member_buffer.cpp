/*
 * Owns one buffer, taken from the heap below 2 MiB or from an anonymous mapping aligned to 2 MiB;
 * mapped_ records which, so Release frees it the matching way. Moves transfer ownership and leave
 * the source empty.
 */
#include "member_buffer.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>
#include <utility>

namespace {
constexpr std::size_t kHugePage = 2u << 20;
} // namespace

MemberBuffer::~MemberBuffer() {
    Release();
}

MemberBuffer::MemberBuffer(MemberBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), capacity_(std::exchange(other.capacity_, 0)),
      mapped_(std::exchange(other.mapped_, 0)) {}

MemberBuffer& MemberBuffer::operator=(MemberBuffer&& other) noexcept {
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        capacity_ = std::exchange(other.capacity_, 0);
        mapped_ = std::exchange(other.mapped_, 0);
    }
    return *this;
}

void MemberBuffer::Release() {
    if (mapped_ != 0)
        ::munmap(data_, mapped_);
    else
        delete[] data_;
    data_ = nullptr;
    capacity_ = 0;
    mapped_ = 0;
}

bool MemberBuffer::Reserve(std::size_t size) {
    // A zero-byte member still gets a non-null buffer.
    if (size == 0)
        size = 1;
    if (size <= capacity_)
        return true;
    // The old memory is freed before the new is taken, so its contents are lost.
    Release();
    if (size < kHugePage) {
        data_ = new (std::nothrow) char[size];
        capacity_ = data_ != nullptr ? size : 0;
        return data_ != nullptr;
    }
    // Whole huge pages, on a huge-page boundary: map one page more and give back
    // the unaligned ends.
    const std::size_t length = (size + kHugePage - 1) / kHugePage * kHugePage;
    void* raw = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return false;
    auto start = reinterpret_cast<std::uintptr_t>(raw);
    std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start)
        ::munmap(raw, aligned - start);
    // If raw lies 0.5 MiB past a boundary, 1.5 MiB go from the head and 0.5 MiB from the tail,
    // leaving 4 MiB aligned.
    std::size_t tail = (start + length + kHugePage) - (aligned + length);
    if (tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + length), tail);
    data_ = reinterpret_cast<char*>(aligned);
    ::madvise(data_, length, MADV_HUGEPAGE); // a wish; without huge pages it still works
    capacity_ = length;
    mapped_ = length;
    return true;
}

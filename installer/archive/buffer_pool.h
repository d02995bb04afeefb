// Buffers for decoded members, kept for reuse. Fresh memory costs a page fault
// per 4 KiB, and memory freed on the other thread contends for the allocator's
// lock; with thousands of small members or megabytes per member both show.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

struct PooledBuffer {
    std::unique_ptr<char[]> data;
    std::size_t capacity = 0;
};

class BufferPool {
  public:
    // Keeps at most this many bytes of spare buffers.
    explicit BufferPool(std::size_t limit) : limit_(limit) {}

    // The capacity a buffer for size bytes gets: a power of two from 4 KiB up to
    // 256 KiB, above that the size rounded up to 64 KiB.
    static std::size_t CapacityFor(std::size_t size);

    // A buffer of at least size bytes: a spare one, or a new one.
    PooledBuffer Take(std::size_t size);
    // Keeps buffer for reuse while the pool stays within its limit, else frees it.
    void Give(PooledBuffer buffer);
    // Takes over other's buffers (as far as the limit allows).
    void Absorb(BufferPool& other);

  private:
    static constexpr std::size_t kClasses = 7; // 4 KiB .. 256 KiB
    static constexpr std::size_t kMaxLarge = 4;
    std::size_t limit_;
    std::size_t bytes_ = 0;
    std::array<std::vector<PooledBuffer>, kClasses> small_;
    std::vector<PooledBuffer> large_;
};

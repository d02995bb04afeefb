/*
 * Keeps spare buffers for reuse in seven power-of-two classes from 4 KiB to 256 KiB, plus at most
 * kMaxLarge larger buffers. Take rounds each request with CapacityFor, then hands out a spare or
 * allocates a new buffer. Give counts a returned buffer's capacity in bytes_ against limit_, and
 * it destroys any buffer that does not fit. Absorb feeds another pool's spares through Give, so
 * the limit still holds.
 */
#include "buffer_pool.h"

#include <bit>

namespace {
constexpr std::size_t kSmallest = 4096;
constexpr std::size_t kLargestSmall = 256 * 1024;
constexpr std::size_t kLargeStep = 64 * 1024;

// Gives the class index of a power-of-two capacity: 4096 gives 0, 8192 gives 1, and 262144 gives
// 6, the last of kClasses.
std::size_t ClassOf(std::size_t capacity) {
    return static_cast<std::size_t>(std::countr_zero(capacity / kSmallest));
}
} // namespace

// For example, a 5000-byte request gets 8192 bytes, and a 300000-byte request gets 327680 bytes,
// which is five 64 KiB steps.
std::size_t BufferPool::CapacityFor(std::size_t size) {
    if (size <= kLargestSmall)
        return std::bit_ceil(size < kSmallest ? kSmallest : size);
    return (size + kLargeStep - 1) / kLargeStep * kLargeStep;
}

PooledBuffer BufferPool::Take(std::size_t size) {
    const std::size_t capacity = CapacityFor(size);
    std::vector<PooledBuffer>* list = nullptr;
    std::size_t found = 0;
    if (capacity <= kLargestSmall) {
        list = &small_[ClassOf(capacity)];
        // found is one-based, with 0 meaning none, so a non-empty class hands out its last buffer
        // first.
        found = list->empty() ? 0 : list->size();
    } else {
        // A spare large buffer that fits without wasting more than the member.
        list = &large_;
        for (std::size_t i = 0; i < large_.size() && found == 0; ++i)
            if (large_[i].capacity >= capacity && large_[i].capacity <= 2 * capacity)
                found = i + 1;
    }
    if (found != 0) {
        PooledBuffer buffer = std::move((*list)[found - 1]);
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(found - 1));
        bytes_ -= buffer.capacity;
        return buffer;
    }
    // The bytes of a new buffer are left uninitialized by make_unique_for_overwrite.
    return PooledBuffer{std::make_unique_for_overwrite<char[]>(capacity), capacity};
}

void BufferPool::Give(PooledBuffer buffer) {
    if (!buffer.data || bytes_ + buffer.capacity > limit_)
        return; // freed
    if (buffer.capacity <= kLargestSmall) {
        bytes_ += buffer.capacity;
        small_[ClassOf(buffer.capacity)].push_back(std::move(buffer));
    } else if (large_.size() < kMaxLarge) {
        bytes_ += buffer.capacity;
        large_.push_back(std::move(buffer));
    }
}

// Afterwards other is empty with bytes_ at 0, and every buffer that Give refused has been freed.
void BufferPool::Absorb(BufferPool& other) {
    for (std::vector<PooledBuffer>& list : other.small_) {
        for (PooledBuffer& buffer : list)
            Give(std::move(buffer));
        list.clear();
    }
    for (PooledBuffer& buffer : other.large_)
        Give(std::move(buffer));
    other.large_.clear();
    other.bytes_ = 0;
}

// Memory for a member decoded whole, or for its compressed data.
//
// Touching fresh memory costs a page fault per 4 KiB page, and on virtual machines
// a fault is dear: 100 MB of fresh buffers cost more system time than writing the
// 100 MB. Buffers of 2 MiB and more are therefore mapped on 2 MiB boundaries and
// offered to the kernel for huge pages (one fault per 2 MiB where the system
// allows them), and the read-ahead keeps a few of them for reuse.
#pragma once

#include <cstddef>

class MemberBuffer {
  public:
    MemberBuffer() = default;
    ~MemberBuffer();
    MemberBuffer(MemberBuffer&& other) noexcept;
    MemberBuffer& operator=(MemberBuffer&& other) noexcept;
    MemberBuffer(const MemberBuffer&) = delete;
    MemberBuffer& operator=(const MemberBuffer&) = delete;

    // Makes room for size bytes (at least one), keeping the memory when it is
    // large enough; the contents are not kept. False when no memory is to be had.
    bool Reserve(std::size_t size);
    char* data() const { return data_; }
    std::size_t capacity() const { return capacity_; }

  private:
    void Release();
    char* data_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t mapped_ = 0; // bytes mapped (0: from the heap)
};

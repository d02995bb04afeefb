// Whole-member decoding: a member small enough to hold in memory is inflated in one
// call (libdeflate, made for whole buffers and about three times as fast as
// streaming inflate) and its CRC-32 checked, instead of going through the reader's
// streaming ReadMember.
//
// The streaming path stays the reference: a member is taken whole only when
// decoding gives exactly its size with its stored CRC-32. Anything else -- a
// larger member, damaged data, a size or CRC that disagrees -- goes the streaming
// way, which then writes and fails exactly as it always has.
#pragma once

#include "archive_reader.h"

#include <cstdint>
#include <memory>

struct libdeflate_decompressor;

// Members up to this uncompressed (and compressed) size are taken whole. Memory
// stays bounded by it: the compressed data and the output are both held at once.
inline constexpr std::uint32_t kWholeMemberLimit = 32u << 20;

// True for a stored or deflated member whose sizes are both at most limit.
bool FitsWholeMember(const EntryInfo& info, std::uint32_t limit);

// The whole-member decoder; it holds libdeflate's state (about 32 KiB), so one is
// kept for a run.
class WholeMemberDecoder {
  public:
    WholeMemberDecoder();
    ~WholeMemberDecoder();
    WholeMemberDecoder(const WholeMemberDecoder&) = delete;
    WholeMemberDecoder& operator=(const WholeMemberDecoder&) = delete;

    // Inflates the deflated data [data, data + size) into out, which holds
    // info.uncompressedSize bytes. True only when the data inflate without error
    // to exactly that many bytes whose CRC-32 is info.crc.
    bool Inflate(const EntryInfo& info, const char* data, std::size_t size, char* out);

  private:
    libdeflate_decompressor* state_ = nullptr;
};

// True when the bytes [data, data + size) have the CRC-32 crc.
bool MatchesCrc(const char* data, std::size_t size, std::uint32_t crc);

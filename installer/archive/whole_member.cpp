#include "whole_member.h"

#include <libdeflate.h>

namespace {
constexpr std::uint32_t kStored = 0;
constexpr std::uint32_t kDeflated = 8;
} // namespace

bool FitsWholeMember(const EntryInfo& info, std::uint32_t limit) {
    return (info.method == kStored || info.method == kDeflated) && info.uncompressedSize <= limit &&
           info.compressedSize <= limit;
}

WholeMemberDecoder::WholeMemberDecoder() : state_(libdeflate_alloc_decompressor()) {}

WholeMemberDecoder::~WholeMemberDecoder() {
    if (state_ != nullptr)
        libdeflate_free_decompressor(state_);
}

bool WholeMemberDecoder::Inflate(const EntryInfo& info, const char* data, std::size_t size,
                                 char* out) {
    if (state_ == nullptr)
        return false;
    std::size_t produced = 0;
    // Passing the count lets a stream that ends early report its real length
    // instead of failing; either way only the exact size is accepted.
    libdeflate_result result =
        libdeflate_deflate_decompress(state_, data, size, out, info.uncompressedSize, &produced);
    return result == LIBDEFLATE_SUCCESS && produced == info.uncompressedSize &&
           MatchesCrc(out, produced, info.crc);
}

bool MatchesCrc(const char* data, std::size_t size, std::uint32_t crc) {
    return libdeflate_crc32(0, data, size) == crc;
}

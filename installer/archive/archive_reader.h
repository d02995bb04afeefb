// Sequential reader of the zip archive embedded in the installer file.
//
// The archive lies somewhere inside a larger file; the caller gives its start and
// length. Every offset stored in the archive counts from the archive's own first
// byte; the reader works out how many bytes precede it (bytesBefore) from the
// position of the end-of-central-directory record. One archive on one disk,
// members stored (method 0) or deflated (method 8).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// Result codes of the reader. ReadMember also passes zlib's negative codes
// (Z_STREAM_ERROR -2, Z_DATA_ERROR -3, Z_MEM_ERROR -4, Z_BUF_ERROR -5) through.
using ArchiveResult = std::int32_t;
inline constexpr ArchiveResult ArcOk = 0;
inline constexpr ArchiveResult ArcIoError = -1;
inline constexpr ArchiveResult ArcEndOfList = -100;
inline constexpr ArchiveResult ArcBadParameter = -102;
inline constexpr ArchiveResult ArcBadArchive = -103;
inline constexpr ArchiveResult ArcNoMemory = -104;
inline constexpr ArchiveResult ArcCrcMismatch = -105;

// The current entry's central-directory record, 2-byte fields widened.
struct EntryInfo {
    std::uint32_t versionMadeBy = 0;
    std::uint32_t versionNeeded = 0;
    std::uint32_t flags = 0;
    std::uint32_t method = 0;
    std::uint32_t crc = 0;
    std::uint32_t dosDateTime = 0; // time in bits 0-15, date in bits 16-31 (MS-DOS format)
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;
    std::uint32_t nameLength = 0;
    std::uint32_t extraLength = 0;
    std::uint32_t commentLength = 0;
    std::uint32_t diskStart = 0;
    std::uint32_t internalAttributes = 0;
    std::uint32_t externalAttributes = 0;
};

// Opaque reader state; see archive_reader.cpp.
struct ArchiveReader;

// Frees the reader (closing an open member and the file).
struct ArchiveReaderDeleter {
    void operator()(ArchiveReader* archive) const;
};
using ArchivePtr = std::unique_ptr<ArchiveReader, ArchiveReaderDeleter>;

// Opens the archive that occupies [start, start + length) of the file at path and
// positions it on its first entry. Returns none when the file cannot be opened,
// the end record is not found within the last 65,535 bytes before start + length,
// or the end record fails its checks.
ArchivePtr OpenArchive(const std::string& path, std::uint32_t start, std::uint32_t length);

// Closes an open member and the archive; the pointer becomes none.
// ArcBadParameter for none.
ArchiveResult CloseArchive(ArchivePtr& archive);

ArchiveResult GetArchiveInfo(ArchiveReader* archive, std::uint32_t* entryCount,
                             std::uint32_t* commentLength);
ArchiveResult GoToFirstEntry(ArchiveReader* archive);
// ArcEndOfList on the last entry (which stays current) or after a failed read.
ArchiveResult GoToNextEntry(ArchiveReader* archive);

// Reads the current entry again. Every destination may be absent (null / size 0).
// The name is terminated when nameLength < nameSize; otherwise nameSize bytes are
// delivered unterminated. The extra field is never terminated; the comment is
// terminated like the name.
ArchiveResult GetEntryInfo(ArchiveReader* archive, EntryInfo* info, char* name,
                           std::uint32_t nameSize, char* extra = nullptr,
                           std::uint32_t extraSize = 0, char* comment = nullptr,
                           std::uint32_t commentSize = 0);

// Opens the current entry's data. ArcBadArchive when the local header disagrees
// with the central directory or the method is neither 0 nor 8.
ArchiveResult OpenMember(ArchiveReader* archive);

// Delivers up to length bytes of the open member: the count (above 0), 0 at the
// end of the member, or a negative code.
std::int32_t ReadMember(ArchiveReader* archive, char* destination, std::uint32_t length);

// Delivers the open member's data as stored in the archive (compressed, for a
// deflated member), all compressedSize bytes of it, into destination, which must
// hold them (else ArcBadParameter). For callers that decode whole members
// themselves: call it right after OpenMember, before any ReadMember. The member's
// data then count as consumed; nothing is inflated and no CRC-32 is computed.
ArchiveResult ReadMemberRaw(ArchiveReader* archive, char* destination, std::uint32_t size);

// Closes the open member; ArcCrcMismatch when it was read to its end and its
// CRC-32 differs from the stored one.
ArchiveResult CloseMember(ArchiveReader* archive);

// The bytes of the installer file before the archive's first byte (for tests and
// the pack tool's listing).
std::uint32_t ArchiveBytesBefore(const ArchiveReader* archive);

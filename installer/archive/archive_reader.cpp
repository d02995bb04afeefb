#include "archive_reader.h"

#include "posix_io.h"
#include "unique_fd.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::uint32_t kInputBufferSize = 65535;
constexpr std::uint32_t kCacheSize = 65536;
constexpr std::uint32_t kMaxEndSearch = 0xFFFF;
constexpr std::uint32_t kEndRecordSize = 22;
constexpr std::uint32_t kCentralHeaderSize = 46;
constexpr std::uint32_t kLocalHeaderSize = 30;
constexpr std::uint32_t kEndSignature = 0x06054B50;
constexpr std::uint32_t kCentralSignature = 0x02014B50;
constexpr std::uint32_t kLocalSignature = 0x04034B50;
constexpr std::uint32_t kFlagDataDescriptor = 8;

// A read-ahead window over the file, so that the small fields of the central
// directory and the headers cost one system call per 64 KiB, not one per field.
struct ReadCache {
    std::vector<unsigned char> data;
    std::uint64_t base = 0;
    std::size_t valid = 0;
};

// zlib's CRC-32 is 32 bits wide, though its type (uLong) may be wider.
std::uint32_t Crc32(std::uint32_t crc, const unsigned char* data, std::uint32_t length) {
    return static_cast<std::uint32_t>(crc32(crc, data, length));
}

std::uint32_t Le16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}
std::uint32_t Le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

} // namespace

// State of the member open for reading.
struct MemberReader {
    std::vector<unsigned char> inputBuffer;
    z_stream stream{};
    std::uint32_t dataPos = 0; // next compressed byte to read, from the archive's start
    bool streamReady = false;
    bool streamEnded = false;
    std::uint32_t runningCrc = 0;
    std::uint32_t expectedCrc = 0;
    std::uint32_t compressedLeft = 0;
    std::uint32_t uncompressedLeft = 0;
    std::uint32_t method = 0;
    std::uint32_t buffered = 0; // bytes of inputBuffer not yet consumed (stored members)
    std::uint32_t bufferedAt = 0;

    MemberReader() = default;
    MemberReader(const MemberReader&) = delete;
    MemberReader& operator=(const MemberReader&) = delete;
    ~MemberReader() {
        if (streamReady)
            inflateEnd(&stream);
    }
};

struct ArchiveReader {
    UniqueFd file;
    std::uint32_t entryCount = 0;
    std::uint32_t commentLength = 0;
    std::uint32_t bytesBefore = 0;
    std::uint32_t currentIndex = 0;
    std::uint32_t currentEntryPos = 0;
    bool currentValid = false;
    std::uint32_t endRecordPos = 0;
    std::uint32_t centralDirSize = 0;
    std::uint32_t centralDirOffset = 0;
    EntryInfo current;
    std::uint32_t currentLocalHeader = 0;
    std::unique_ptr<MemberReader> member;
    // The last member's state, kept so that the next member reuses its buffer and
    // inflate stream instead of allocating them anew.
    std::unique_ptr<MemberReader> spare;
    ReadCache cache;
};

namespace {

// Reads n bytes at file offset pos through the archive's cache. Bytes beyond the
// end of the file read as 0 (the record checks that follow reject such records).
ArchiveResult ReadAt(ArchiveReader& a, std::uint64_t pos, void* dst, std::size_t n) {
    auto* out = static_cast<unsigned char*>(dst);
    ReadCache& c = a.cache;
    if (pos >= c.base && pos + n <= c.base + c.valid) {
        std::memcpy(out, c.data.data() + (pos - c.base), n);
        return ArcOk;
    }
    if (n > kCacheSize) {
        long long got = ReadFullyAt(a.file.get(), pos, out, n);
        if (got < 0)
            return ArcIoError;
        std::memset(out + got, 0, n - static_cast<std::size_t>(got));
        return ArcOk;
    }
    if (c.data.empty())
        c.data.resize(kCacheSize);
    long long got = ReadFullyAt(a.file.get(), pos, c.data.data(), kCacheSize);
    if (got < 0) {
        c.valid = 0;
        return ArcIoError;
    }
    c.base = pos;
    c.valid = static_cast<std::size_t>(got);
    std::size_t have = std::min(n, c.valid);
    std::memcpy(out, c.data.data(), have);
    std::memset(out + have, 0, n - have);
    return ArcOk;
}

// The file offset of the end record nearest to (and before) end, searching at
// most the 65,535 bytes before end. The whole 22-byte record must lie before end
// and inside the file: a record cut off by the end of a truncated file, whose
// missing bytes would read as zero, is no end record.
std::optional<std::uint32_t> FindEndRecord(int fd, std::uint32_t start, std::uint32_t length) {
    std::uint32_t end = start + length;
    std::uint32_t maxBack = std::min(kMaxEndSearch, end);
    if (maxBack < kEndRecordSize)
        return std::nullopt;
    std::uint32_t readPos = end - maxBack;
    std::vector<unsigned char> window(maxBack);
    long long got = ReadFullyAt(fd, readPos, window.data(), maxBack);
    if (got < kEndRecordSize)
        return std::nullopt;
    for (std::size_t i = static_cast<std::size_t>(got) - kEndRecordSize + 1; i-- > 0;) {
        if (Le32(&window[i]) == kEndSignature)
            return readPos + static_cast<std::uint32_t>(i);
    }
    return std::nullopt;
}

struct EntryBuffers {
    char* name = nullptr;
    std::uint32_t nameSize = 0;
    char* extra = nullptr;
    std::uint32_t extraSize = 0;
    char* comment = nullptr;
    std::uint32_t commentSize = 0;
};

ArchiveResult ReadEntryRecord(ArchiveReader& a, EntryInfo* dest, const EntryBuffers& buffers) {
    std::uint64_t pos = std::uint64_t{a.currentEntryPos} + a.bytesBefore;
    unsigned char h[kCentralHeaderSize];
    ArchiveResult err = ReadAt(a, pos, h, sizeof h);
    if (err != ArcOk)
        return err;
    if (Le32(h) != kCentralSignature)
        return ArcBadArchive;
    EntryInfo e;
    e.versionMadeBy = Le16(h + 4);
    e.versionNeeded = Le16(h + 6);
    e.flags = Le16(h + 8);
    e.method = Le16(h + 10);
    e.dosDateTime = Le32(h + 12);
    e.crc = Le32(h + 16);
    e.compressedSize = Le32(h + 20);
    e.uncompressedSize = Le32(h + 24);
    e.nameLength = Le16(h + 28);
    e.extraLength = Le16(h + 30);
    e.commentLength = Le16(h + 32);
    e.diskStart = Le16(h + 34);
    e.internalAttributes = Le16(h + 36);
    e.externalAttributes = Le32(h + 38);
    std::uint32_t localHeader = Le32(h + 42);

    // The whole record must lie inside the central directory.
    std::uint64_t recordEnd = std::uint64_t{a.currentEntryPos} + kCentralHeaderSize + e.nameLength +
                              e.extraLength + e.commentLength;
    if (recordEnd > std::uint64_t{a.centralDirOffset} + a.centralDirSize)
        return ArcBadArchive;

    std::uint64_t field = pos + kCentralHeaderSize;
    if (buffers.name != nullptr && buffers.nameSize > 0) {
        std::uint32_t n = e.nameLength;
        if (e.nameLength < buffers.nameSize)
            buffers.name[e.nameLength] = '\0';
        else
            n = buffers.nameSize; // cut and not terminated
        if (n > 0 && (err = ReadAt(a, field, buffers.name, n)) != ArcOk)
            return err;
    }
    field += e.nameLength;
    if (buffers.extra != nullptr && buffers.extraSize > 0 && e.extraLength > 0) {
        std::uint32_t n = std::min(e.extraLength, buffers.extraSize);
        if ((err = ReadAt(a, field, buffers.extra, n)) != ArcOk)
            return err;
    }
    field += e.extraLength;
    if (buffers.comment != nullptr && buffers.commentSize > 0) {
        std::uint32_t n = e.commentLength;
        if (e.commentLength < buffers.commentSize)
            buffers.comment[e.commentLength] = '\0';
        else
            n = buffers.commentSize;
        if (n > 0 && (err = ReadAt(a, field, buffers.comment, n)) != ArcOk)
            return err;
    }
    if (dest != nullptr)
        *dest = e;
    a.currentLocalHeader = localHeader;
    return ArcOk;
}

// Checks the current entry's local header against its central record and returns
// the offset of the member's data (from the archive's start). Reads ahead into the
// member's input buffer, so that a small member costs a single read call.
ArchiveResult CheckLocalHeader(ArchiveReader& a, MemberReader& m, std::uint32_t& dataPos) {
    const EntryInfo& e = a.current;
    std::uint64_t headerPos = std::uint64_t{a.currentLocalHeader} + a.bytesBefore;
    std::uint64_t dirStart = std::uint64_t{a.centralDirOffset} + a.bytesBefore;
    if (headerPos + kLocalHeaderSize > dirStart)
        return ArcBadArchive;
    std::uint64_t want =
        std::uint64_t{kLocalHeaderSize} + e.nameLength + e.extraLength + 256 + e.compressedSize;
    want = std::min<std::uint64_t>({want, kInputBufferSize, dirStart - headerPos});
    long long got = ReadFullyAt(a.file.get(), headerPos, m.inputBuffer.data(), want);
    if (got < 0)
        return ArcIoError;
    if (got < kLocalHeaderSize)
        return ArcBadArchive;
    const unsigned char* h = m.inputBuffer.data();
    if (Le32(h) != kLocalSignature)
        return ArcBadArchive;
    std::uint32_t flags = Le16(h + 6);
    std::uint32_t method = Le16(h + 8);
    if (method != e.method || (e.method != 0 && e.method != 8))
        return ArcBadArchive;
    if ((flags & kFlagDataDescriptor) == 0 &&
        (Le32(h + 14) != e.crc || Le32(h + 18) != e.compressedSize ||
         Le32(h + 22) != e.uncompressedSize))
        return ArcBadArchive;
    if (Le16(h + 26) != e.nameLength)
        return ArcBadArchive;
    std::uint64_t data =
        std::uint64_t{a.currentLocalHeader} + kLocalHeaderSize + e.nameLength + Le16(h + 28);
    // The member's data must end before the central directory begins.
    if (data + e.compressedSize > a.centralDirOffset)
        return ArcBadArchive;
    dataPos = static_cast<std::uint32_t>(data);
    std::uint64_t headerLength = data - a.currentLocalHeader;
    if (headerLength <= static_cast<std::uint64_t>(got)) {
        m.bufferedAt = static_cast<std::uint32_t>(headerLength);
        m.buffered = static_cast<std::uint32_t>(std::min<std::uint64_t>(
            static_cast<std::uint64_t>(got) - headerLength, e.compressedSize));
    }
    return ArcOk;
}

// Fills the input buffer with the next piece of compressed data.
ArchiveResult ReadPiece(ArchiveReader& a, MemberReader& m) {
    std::uint32_t n = std::min(kInputBufferSize, m.compressedLeft);
    long long got = ReadFullyAt(a.file.get(), std::uint64_t{m.dataPos} + a.bytesBefore,
                                m.inputBuffer.data(), n);
    if (got != static_cast<long long>(n))
        return ArcIoError;
    m.dataPos += n;
    m.compressedLeft -= n;
    m.buffered = n;
    m.bufferedAt = 0;
    return ArcOk;
}

} // namespace

void ArchiveReaderDeleter::operator()(ArchiveReader* archive) const {
    delete archive;
}

ArchivePtr OpenArchive(const std::string& path, std::uint32_t start, std::uint32_t length) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    ArchivePtr a(new (std::nothrow) ArchiveReader);
    if (!a) {
        ::close(fd);
        return nullptr;
    }
    a->file.reset(fd);
    if (std::uint64_t{start} + length > 0xFFFFFFFFu)
        return nullptr;
    std::optional<std::uint32_t> endPos = FindEndRecord(fd, start, length);
    if (!endPos)
        return nullptr;
    unsigned char r[kEndRecordSize];
    if (ReadAt(*a, *endPos, r, sizeof r) != ArcOk)
        return nullptr;
    std::uint32_t thisDisk = Le16(r + 4);
    std::uint32_t dirDisk = Le16(r + 6);
    std::uint32_t entriesHere = Le16(r + 8);
    std::uint32_t entriesTotal = Le16(r + 10);
    a->centralDirSize = Le32(r + 12);
    a->centralDirOffset = Le32(r + 16);
    a->commentLength = Le16(r + 20);
    if (thisDisk != 0 || dirDisk != 0 || entriesHere != entriesTotal)
        return nullptr;
    std::uint64_t dirEnd = std::uint64_t{a->centralDirOffset} + a->centralDirSize;
    if (*endPos < dirEnd)
        return nullptr;
    a->entryCount = entriesHere;
    a->endRecordPos = *endPos;
    a->bytesBefore = static_cast<std::uint32_t>(*endPos - dirEnd);
    GoToFirstEntry(a.get());
    return a;
}

ArchiveResult CloseArchive(ArchivePtr& archive) {
    if (!archive)
        return ArcBadParameter;
    archive.reset(); // closes the member and the file
    return ArcOk;
}

ArchiveResult GetArchiveInfo(ArchiveReader* archive, std::uint32_t* entryCount,
                             std::uint32_t* commentLength) {
    if (archive == nullptr)
        return ArcBadParameter;
    if (entryCount != nullptr)
        *entryCount = archive->entryCount;
    if (commentLength != nullptr)
        *commentLength = archive->commentLength;
    return ArcOk;
}

ArchiveResult GoToFirstEntry(ArchiveReader* archive) {
    if (archive == nullptr)
        return ArcBadParameter;
    archive->currentEntryPos = archive->centralDirOffset;
    archive->currentIndex = 0;
    ArchiveResult r = ReadEntryRecord(*archive, &archive->current, {});
    archive->currentValid = r == ArcOk;
    return r;
}

ArchiveResult GoToNextEntry(ArchiveReader* archive) {
    if (archive == nullptr)
        return ArcBadParameter;
    if (!archive->currentValid)
        return ArcEndOfList;
    if (archive->currentIndex + 1 >= archive->entryCount)
        return ArcEndOfList;
    const EntryInfo& e = archive->current;
    archive->currentEntryPos += kCentralHeaderSize + e.nameLength + e.extraLength + e.commentLength;
    archive->currentIndex += 1;
    ArchiveResult r = ReadEntryRecord(*archive, &archive->current, {});
    archive->currentValid = r == ArcOk;
    return r;
}

ArchiveResult GetEntryInfo(ArchiveReader* archive, EntryInfo* info, char* name,
                           std::uint32_t nameSize, char* extra, std::uint32_t extraSize,
                           char* comment, std::uint32_t commentSize) {
    if (archive == nullptr)
        return ArcBadParameter;
    return ReadEntryRecord(*archive, info,
                           EntryBuffers{name, nameSize, extra, extraSize, comment, commentSize});
}

ArchiveResult OpenMember(ArchiveReader* archive) {
    if (archive == nullptr || !archive->currentValid)
        return ArcBadParameter;
    if (archive->member)
        CloseMember(archive);
    std::unique_ptr<MemberReader> m = std::move(archive->spare);
    if (!m) {
        m.reset(new (std::nothrow) MemberReader);
        if (!m)
            return ArcNoMemory;
        try {
            m->inputBuffer.resize(kInputBufferSize);
        } catch (const std::bad_alloc&) {
            return ArcNoMemory;
        }
    }
    m->buffered = 0;
    m->bufferedAt = 0;
    m->streamEnded = false;
    std::uint32_t dataPos = 0;
    if (CheckLocalHeader(*archive, *m, dataPos) != ArcOk) {
        archive->spare = std::move(m);
        return ArcBadArchive;
    }
    const EntryInfo& e = archive->current;
    m->expectedCrc = e.crc;
    m->runningCrc = 0;
    m->method = e.method;
    if (m->method != 0) {
        if (m->streamReady) {
            m->streamReady = inflateReset(&m->stream) == Z_OK;
        } else {
            m->stream.zalloc = Z_NULL;
            m->stream.zfree = Z_NULL;
            m->stream.opaque = Z_NULL;
            m->streamReady = inflateInit2(&m->stream, -15) == Z_OK;
        }
    }
    m->compressedLeft = e.compressedSize - m->buffered;
    m->uncompressedLeft = e.uncompressedSize;
    m->dataPos = dataPos + m->buffered;
    archive->member = std::move(m);
    return ArcOk;
}

std::int32_t ReadMember(ArchiveReader* archive, char* destination, std::uint32_t length) {
    if (archive == nullptr || !archive->member)
        return ArcBadParameter;
    MemberReader& m = *archive->member;
    if (m.inputBuffer.empty())
        return ArcEndOfList;
    if (length == 0)
        return 0;
    length = std::min<std::uint32_t>(length, 0x7FFFFFFF);
    std::uint32_t outLeft = std::min(length, m.uncompressedLeft);
    std::uint32_t delivered = 0;
    auto* out = reinterpret_cast<unsigned char*>(destination);

    if (m.method == 0) {
        while (outLeft > 0) {
            if (m.buffered == 0) {
                if (m.compressedLeft == 0)
                    // The stored data ran out before the member's size was reached.
                    return delivered > 0 ? static_cast<std::int32_t>(delivered) : ArcBadArchive;
                if (ArchiveResult r = ReadPiece(*archive, m); r != ArcOk)
                    return r;
            }
            std::uint32_t k = std::min(outLeft, m.buffered);
            std::memcpy(out + delivered, m.inputBuffer.data() + m.bufferedAt, k);
            m.runningCrc = Crc32(m.runningCrc, out + delivered, k);
            m.bufferedAt += k;
            m.buffered -= k;
            m.uncompressedLeft -= k;
            outLeft -= k;
            delivered += k;
        }
        return static_cast<std::int32_t>(delivered);
    }

    if (m.streamEnded)
        // The deflate stream ended before the member's size was reached.
        return outLeft > 0 ? ArcBadArchive : 0;
    int code = Z_OK;
    m.stream.next_out = out;
    m.stream.avail_out = outLeft;
    while (outLeft > 0) {
        if (m.buffered == 0 && m.compressedLeft > 0) {
            if (ArchiveResult r = ReadPiece(*archive, m); r != ArcOk)
                return r;
        }
        m.stream.next_in = m.inputBuffer.data() + m.bufferedAt;
        m.stream.avail_in = m.buffered;
        uLong before = m.stream.total_out;
        code = m.streamReady ? inflate(&m.stream, Z_SYNC_FLUSH) : Z_STREAM_ERROR;
        std::uint32_t used = m.buffered - m.stream.avail_in;
        m.bufferedAt += used;
        m.buffered -= used;
        auto produced = static_cast<std::uint32_t>(m.stream.total_out - before);
        m.runningCrc = Crc32(m.runningCrc, out + delivered, produced);
        m.uncompressedLeft -= produced;
        outLeft -= produced;
        delivered += produced;
        if (code == Z_STREAM_END) {
            m.streamEnded = true;
            if (m.uncompressedLeft > 0 && delivered == 0)
                return ArcBadArchive;
            return static_cast<std::int32_t>(delivered);
        }
        if (code != Z_OK)
            break;
    }
    return code == Z_OK ? static_cast<std::int32_t>(delivered) : code;
}

ArchiveResult ReadMemberRaw(ArchiveReader* archive, char* destination, std::uint32_t size) {
    if (archive == nullptr || !archive->member)
        return ArcBadParameter;
    MemberReader& m = *archive->member;
    if (std::uint64_t{m.buffered} + m.compressedLeft > size)
        return ArcBadParameter;
    std::memcpy(destination, m.inputBuffer.data() + m.bufferedAt, m.buffered);
    if (m.compressedLeft > 0) {
        long long got =
            ReadFullyAt(archive->file.get(), std::uint64_t{m.dataPos} + archive->bytesBefore,
                        destination + m.buffered, m.compressedLeft);
        if (got != static_cast<long long>(m.compressedLeft))
            return ArcIoError;
    }
    m.dataPos += m.compressedLeft;
    m.compressedLeft = 0;
    m.bufferedAt += m.buffered;
    m.buffered = 0;
    return ArcOk;
}

ArchiveResult CloseMember(ArchiveReader* archive) {
    if (archive == nullptr || !archive->member)
        return ArcBadParameter;
    const MemberReader& m = *archive->member;
    ArchiveResult r =
        (m.uncompressedLeft == 0 && m.runningCrc != m.expectedCrc) ? ArcCrcMismatch : ArcOk;
    archive->spare = std::move(archive->member);
    return r;
}

std::uint32_t ArchiveBytesBefore(const ArchiveReader* archive) {
    return archive != nullptr ? archive->bytesBefore : 0;
}

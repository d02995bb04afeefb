// Builds zip archives for the reader's tests, with zlib's deflate and with every
// header field open to deliberate damage.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fixture {

// One member as the tests want it written. Name, data, method, flags and times go unchanged into
// both the local header and the central record, and each optional that is set replaces the value
// Build would otherwise compute.
struct Entry {
    std::string name;
    std::string data;
    std::uint16_t method = 8; // what the headers say
    std::uint16_t flags = 0;
    std::uint16_t versionMadeBy = 20;
    // The MS-DOS date sits in the high 16 bits: year minus 1980 at bit 25, month at bit 21 and day
    // at bit 16. The low 16 bits hold the time: hour at bit 11, minute at bit 5, and seconds
    // halved in the lowest bits, so 10 there stands for 20 seconds.
    std::uint32_t dosDateTime = (45u << 25 | 6u << 21 | 15u << 16) | (13u << 11 | 45u << 5 | 10u);
    std::uint32_t externalAttributes = 0;
    std::string localExtra;
    std::string centralExtra;
    std::string comment;
    // Overrides of what the headers say (both unless noted).
    std::optional<std::uint32_t> crc;
    std::optional<std::uint32_t> compressedSize;
    std::optional<std::uint32_t> uncompressedSize;
    std::optional<std::uint32_t> localHeaderOffset; // central only
    std::optional<std::string> rawData;             // bytes stored instead of the compressed data
    // Zeros go only into the local header's CRC and size fields. The central record keeps the real
    // values, and no descriptor bytes are added after the data.
    bool zeroLocalCrcAndSizes = false;              // as written with a data descriptor
};

// Produces raw deflate data, as zip stores it: window bits -15 leave out the zlib header and
// trailer. A single Z_FINISH call finishes the stream because the output buffer is sized by
// deflateBound plus slack, and the result is then trimmed to total_out.
inline std::string Deflate(const std::string& in) {
    z_stream s{};
    deflateInit2(&s, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&s, in.size()) + 16, '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    s.avail_in = static_cast<uInt>(in.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

// The CRC-32 that zlib computes, starting from 0; Build applies it to the uncompressed data.
inline std::uint32_t Crc(const std::string& s) {
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size())));
}

// Writes little-endian, low byte first, so 0x0403 becomes the bytes 03 04; bits above 16 are
// masked away.
inline void Put16(std::string& s, std::uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
inline void Put32(std::string& s, std::uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

struct EndRecord {
    std::optional<std::uint32_t> thisDisk{}, dirDisk{}, entriesHere{}, entriesTotal{}, dirSize{},
        dirOffset{};
};

// Each entry's local header, name, extra and body go into out, and its central record into dir.
// Then dir is appended and the end record closes the archive. Any EndRecord field that is set
// replaces the computed value.
inline std::string Build(const std::vector<Entry>& entries, const std::string& comment = "",
                         const EndRecord& end = {}) {
    std::string out, dir;
    for (const Entry& e : entries) {
        // Method 8 is deflated here; any other method stores the data as it is, whatever the
        // header claims.
        std::string body = e.rawData ? *e.rawData : (e.method == 8 ? Deflate(e.data) : e.data);
        std::uint32_t crc = e.crc.value_or(Crc(e.data));
        std::uint32_t csize = e.compressedSize.value_or(static_cast<std::uint32_t>(body.size()));
        std::uint32_t usize =
            e.uncompressedSize.value_or(static_cast<std::uint32_t>(e.data.size()));
        // The local header's own position, which the central record points back to unless
        // localHeaderOffset overrides it.
        std::uint32_t offset = static_cast<std::uint32_t>(out.size());
        Put32(out, 0x04034B50);
        Put16(out, 20);
        Put16(out, e.flags);
        Put16(out, e.method);
        Put32(out, e.dosDateTime);
        Put32(out, e.zeroLocalCrcAndSizes ? 0 : crc);
        Put32(out, e.zeroLocalCrcAndSizes ? 0 : csize);
        Put32(out, e.zeroLocalCrcAndSizes ? 0 : usize);
        Put16(out, static_cast<std::uint32_t>(e.name.size()));
        Put16(out, static_cast<std::uint32_t>(e.localExtra.size()));
        out += e.name + e.localExtra + body;

        Put32(dir, 0x02014B50);
        Put16(dir, e.versionMadeBy);
        Put16(dir, 20);
        Put16(dir, e.flags);
        Put16(dir, e.method);
        Put32(dir, e.dosDateTime);
        Put32(dir, crc);
        Put32(dir, csize);
        Put32(dir, usize);
        Put16(dir, static_cast<std::uint32_t>(e.name.size()));
        Put16(dir, static_cast<std::uint32_t>(e.centralExtra.size()));
        Put16(dir, static_cast<std::uint32_t>(e.comment.size()));
        // Disk number start and internal attributes, both zero.
        Put16(dir, 0);
        Put16(dir, 0);
        Put32(dir, e.externalAttributes);
        Put32(dir, e.localHeaderOffset.value_or(offset));
        dir += e.name + e.centralExtra + e.comment;
    }
    auto count = static_cast<std::uint32_t>(entries.size());
    // The directory starts where the last local entry ends, so its offset is taken before dir is
    // appended.
    std::uint32_t dirOffset = static_cast<std::uint32_t>(out.size());
    out += dir;
    Put32(out, 0x06054B50);
    Put16(out, end.thisDisk.value_or(0));
    Put16(out, end.dirDisk.value_or(0));
    // Put16 keeps only the low 16 bits of the entry counts.
    Put16(out, end.entriesHere.value_or(count));
    Put16(out, end.entriesTotal.value_or(count));
    Put32(out, end.dirSize.value_or(static_cast<std::uint32_t>(dir.size())));
    Put32(out, end.dirOffset.value_or(dirOffset));
    Put16(out, static_cast<std::uint32_t>(comment.size()));
    out += comment;
    return out;
}

// A file in the system's temporary folder, removed with the object.
class TempFile {
  public:
    // mkstemp replaces the XXXXXX in the pattern and creates a unique file. The content is written
    // through a separate stream, and only then is mkstemp's descriptor closed.
    explicit TempFile(const std::string& content) {
        std::string pattern = (std::filesystem::temp_directory_path() / "zwtest-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        int fd = mkstemp(buf.data());
        path_ = buf.data();
        std::ofstream(path_, std::ios::binary) << content;
        if (fd >= 0)
            ::close(fd);
    }
    ~TempFile() { std::filesystem::remove(path_); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// A linear congruential generator that keeps the top byte of each step. The same seed always gives
// the same bytes, so the tests can repeat.
inline std::string Pseudorandom(std::size_t n, std::uint32_t seed) {
    std::string s(n, '\0');
    for (char& c : s) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    return s;
}

} // namespace fixture

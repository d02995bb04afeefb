/*
 * Exercises the archive reader's C-style calls on zip archives that the fixture builder makes in
 * memory and writes to temporary files. Each test opens a byte range of a file through Opened,
 * walks the entries with GoToFirstEntry and GoToNextEntry, reads their details with GetEntryInfo,
 * and reads each member between OpenMember and CloseMember, either decoded through ReadMember or
 * as stored through ReadMemberRaw. Together the tests fix where the end record may be found, which
 * damaged records and headers are refused and at which call, when sizes and CRC-32 are compared,
 * and what each call returns on null or out-of-order use.
 */
#include "archive_reader.h"
#include "zip_builder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

using fixture::Build;
using fixture::Entry;
using fixture::TempFile;

namespace {

// Reads the open member to its end in pieces of `piece` bytes; the last result
// (0 on success, a negative code otherwise) goes to *last.
std::string ReadAll(ArchiveReader* a, std::uint32_t piece, std::int32_t* last = nullptr) {
    std::string out;
    // piece must be above zero: ReadMember with a length of 0 returns 0, so the loop would end at
    // once with an empty result.
    std::vector<char> buf(piece);
    for (;;) {
        std::int32_t n = ReadMember(a, buf.data(), piece);
        // A positive result is the count of bytes placed in buf; 0 ends the member and a negative
        // value is an error, so both end the read.
        if (n <= 0) {
            if (last != nullptr)
                *last = n;
            return out;
        }
        out.append(buf.data(), static_cast<std::size_t>(n));
    }
}

std::string CurrentName(ArchiveReader* a) {
    char name[260];
    // The 260-byte buffer holds every name used here (the longest is 200), so GetEntryInfo
    // terminates it; a failed EXPECT still returns whatever the buffer holds.
    EXPECT_EQ(GetEntryInfo(a, nullptr, name, sizeof name), ArcOk);
    return name;
}

struct Opened {
    // file is declared before archive, so it exists when OpenArchive reads file.path() and is
    // removed only after the archive handle is gone.
    TempFile file;
    ArchivePtr archive;
    Opened(const std::string& content, std::uint32_t start, std::uint32_t length)
        : file(content), archive(OpenArchive(file.path(), start, length)) {}
    // Takes the whole content as the archive: start 0 and a length equal to its size.
    explicit Opened(const std::string& zip)
        : Opened(zip, 0, static_cast<std::uint32_t>(zip.size())) {}
};

std::vector<Entry> SampleEntries() {
    // A folder entry with no data, a short text, a stored member larger than one input piece, and
    // a long compressible text; e[1] and e[3] keep the builder's default method.
    std::vector<Entry> e(4);
    e[0].name = "docs/";
    e[0].method = 0;
    e[1].name = "docs/readme.txt";
    e[1].data = "Read me first.\n";
    e[2].name = "stored.bin";
    e[2].method = 0;
    e[2].data = fixture::Pseudorandom(150000, 7); // several input pieces
    e[3].name = "big.txt";
    for (int i = 0; i < 20000; ++i)
        e[3].data += "line " + std::to_string(i) + " of a compressible text\n";
    return e;
}

} // namespace

TEST(ArchiveReader, ReadsEveryEntryStandaloneAndEmbedded) {
    std::vector<Entry> entries = SampleEntries();
    std::string zip = Build(entries);
    // With prefix 4321 the archive starts 4321 bytes into the file, and ArchiveBytesBefore must
    // report exactly that count.
    for (std::uint32_t prefix : {0u, 4321u}) {
        // The trailing bytes lie past start plus length, so the end-record search never sees them.
        std::string content = std::string(prefix, 'x') + zip + "trailing bytes never searched";
        Opened o(content, prefix, static_cast<std::uint32_t>(zip.size()));
        ASSERT_TRUE(o.archive) << "prefix " << prefix;
        EXPECT_EQ(ArchiveBytesBefore(o.archive.get()), prefix);
        // Both outputs start non-zero, so the checks prove GetArchiveInfo writes them.
        std::uint32_t count = 0, commentLength = 99;
        ASSERT_EQ(GetArchiveInfo(o.archive.get(), &count, &commentLength), ArcOk);
        EXPECT_EQ(count, entries.size());
        EXPECT_EQ(commentLength, 0u);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EntryInfo info;
            char name[260];
            // No GoToFirstEntry comes before this: an opened archive already stands on its first
            // entry.
            ASSERT_EQ(GetEntryInfo(o.archive.get(), &info, name, sizeof name), ArcOk);
            EXPECT_EQ(std::string(name), entries[i].name);
            EXPECT_EQ(info.uncompressedSize, entries[i].data.size());
            EXPECT_EQ(info.dosDateTime, entries[i].dosDateTime);
            ASSERT_EQ(OpenMember(o.archive.get()), ArcOk);
            // Starts at 1 so the check for 0 proves ReadAll stored the final result.
            std::int32_t last = 1;
            EXPECT_EQ(ReadAll(o.archive.get(), 65535, &last), entries[i].data);
            EXPECT_EQ(last, 0);
            EXPECT_EQ(CloseMember(o.archive.get()), ArcOk);
            EXPECT_EQ(GoToNextEntry(o.archive.get()),
                      i + 1 < entries.size() ? ArcOk : ArcEndOfList);
        }
        // The last entry stays current after the end of the list.
        EXPECT_EQ(CurrentName(o.archive.get()), "big.txt");
        EXPECT_EQ(GoToFirstEntry(o.archive.get()), ArcOk);
        EXPECT_EQ(CurrentName(o.archive.get()), "docs/");
        EXPECT_EQ(CloseArchive(o.archive), ArcOk);
        EXPECT_FALSE(o.archive);
    }
}

TEST(ArchiveReader, OneByteReadsDeliverTheSameBytesAndCrc) {
    std::vector<Entry> entries = SampleEntries();
    // Shortened to keep the byte-at-a-time loop short.
    entries[3].data.resize(70000);
    Opened o(Build(entries));
    ASSERT_TRUE(o.archive);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        ASSERT_EQ(OpenMember(o.archive.get()), ArcOk);
        EXPECT_EQ(ReadAll(o.archive.get(), 1), entries[i].data);
        EXPECT_EQ(CloseMember(o.archive.get()), ArcOk); // the CRC was checked
        // The result is ignored because the last call returns ArcEndOfList.
        GoToNextEntry(o.archive.get());
    }
}

TEST(ArchiveReader, RawReadsDeliverTheMemberAsStored) {
    std::vector<Entry> entries = SampleEntries();
    std::string zip = Build(entries);
    Opened o(zip, 0, static_cast<std::uint32_t>(zip.size()));
    ASSERT_TRUE(o.archive);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EntryInfo info;
        ASSERT_EQ(GetEntryInfo(o.archive.get(), &info, nullptr, 0), ArcOk);
        ASSERT_EQ(OpenMember(o.archive.get()), ArcOk);
        std::string raw(info.compressedSize, '\0');
        // The folder entry has compressedSize 0, where compressedSize - 1 would wrap to 0xFFFFFFFF
        // and pass a huge length.
        if (info.compressedSize > 0) {
            EXPECT_EQ(ReadMemberRaw(o.archive.get(), raw.data(), info.compressedSize - 1),
                      ArcBadParameter); // too small: nothing is delivered
        }
        ASSERT_EQ(ReadMemberRaw(o.archive.get(), raw.data(), info.compressedSize), ArcOk);
        // For method 8 the expected bytes are fixture::Deflate of the data, so this relies on
        // Build storing exactly that output.
        EXPECT_EQ(raw,
                  entries[i].method == 8 ? fixture::Deflate(entries[i].data) : entries[i].data);
        GoToNextEntry(o.archive.get());
    }
    EXPECT_EQ(ReadMemberRaw(nullptr, nullptr, 0), ArcBadParameter);
}

TEST(ArchiveReader, EndRecordSearchReachesBackAtMost65535Bytes) {
    Entry e;
    e.name = "a.txt";
    e.data = "abc";
    // comment length -> found; the record is 22 bytes, so 65513 is the longest.
    const std::pair<std::size_t, bool> cases[] = {
        {0, true},    {2000, true}, {1002, true},  {1003, true},   {1004, true},
        {1005, true}, {1006, true}, {65513, true}, {65514, false}, {65535, false},
    };
    // With a comment of length L the record starts 22 + L bytes before the end: 65513 puts it
    // 65535 bytes back, the farthest reached, and 65514 one byte beyond.
    for (auto [length, found] : cases) {
        std::string comment(length, 'c');
        Opened o(Build({e}, comment));
        // The archive opens exactly when the record is within reach, and then its reported comment
        // length and member must match.
        EXPECT_EQ(static_cast<bool>(o.archive), found) << "comment " << length;
        if (o.archive) {
            std::uint32_t commentLength = 0;
            GetArchiveInfo(o.archive.get(), nullptr, &commentLength);
            EXPECT_EQ(commentLength, length);
            ASSERT_EQ(OpenMember(o.archive.get()), ArcOk);
            EXPECT_EQ(ReadAll(o.archive.get(), 100), "abc");
        }
    }
}

TEST(ArchiveReader, SignatureNearestTheEndPositionWins) {
    Entry a, b;
    a.name = "first.txt";
    a.data = "first archive";
    b.name = "second.txt";
    b.data = "second archive";
    std::string zipA = Build({a});
    std::string both = zipA + Build({b});
    Opened o(both);
    ASSERT_TRUE(o.archive);
    // Offsets in the second archive count from its own start, which lies zipA.size() bytes into
    // the file.
    EXPECT_EQ(ArchiveBytesBefore(o.archive.get()), zipA.size());
    EXPECT_EQ(CurrentName(o.archive.get()), "second.txt");
    // An end position inside the first archive finds the first one.
    Opened first(both, 0, static_cast<std::uint32_t>(zipA.size()));
    ASSERT_TRUE(first.archive);
    EXPECT_EQ(CurrentName(first.archive.get()), "first.txt");
}

TEST(ArchiveReader, EndRecordMustLieWhollyInsideTheRangeAndTheFile) {
    Entry e;
    e.name = "a.txt";
    e.data = "abc";
    std::string zip = Build({e});
    // The whole 22-byte record must lie before the end position.
    Opened exact(zip, 0, static_cast<std::uint32_t>(zip.size()));
    EXPECT_TRUE(exact.archive);
    // Each cut of 1 to 22 bytes leaves the end position inside the record.
    for (std::size_t cut = 1; cut <= 22; ++cut) {
        Opened shortEnd(zip, 0, static_cast<std::uint32_t>(zip.size() - cut));
        EXPECT_FALSE(shortEnd.archive) << "end position " << cut << " bytes short";
        // A truncated file with the length it had before: the missing bytes of the
        // record would read as zero.
        Opened truncated(zip.substr(0, zip.size() - cut), 0,
                         static_cast<std::uint32_t>(zip.size()));
        EXPECT_FALSE(truncated.archive) << cut << " bytes cut off the file";
    }
    // ZipSize 0 and an end beyond the end of the file.
    Opened zero(zip, 0, 0);
    EXPECT_FALSE(zero.archive);
    Opened beyond(zip, 0, static_cast<std::uint32_t>(zip.size() + 100000));
    EXPECT_FALSE(beyond.archive);
    // 10 + 0xFFFFFFFF is 4294967305, which wraps in 32 bits to 9; the range must be refused, not
    // read as ending at byte 9.
    Opened wrap(zip, 10, 0xFFFFFFFFu);
    EXPECT_FALSE(wrap.archive);
}

TEST(ArchiveReader, EndRecordChecks) {
    Entry e;
    e.name = "a.txt";
    e.data = "abc";
    // Each record keeps the builder's defaults except the fields named, so each case breaks a
    // single rule: one disk only, both entry counts equal, and a directory that ends within the
    // range before the end record.
    const fixture::EndRecord bad[] = {
        {.thisDisk = 1},
        {.dirDisk = 1},
        {.entriesHere = 1, .entriesTotal = 2},
        {.dirOffset = 0x7FFFFFFF}, // directory would run past the end record
        {.dirSize = 0xFFFFFFF0},   // the sum wraps in 32 bits
        {.dirSize = 2, .dirOffset = 0xFFFFFFFF},
    };
    for (const auto& end : bad) {
        Opened o(Build({e}, "", end));
        EXPECT_FALSE(o.archive);
    }
    // A missing file.
    EXPECT_FALSE(OpenArchive("/nonexistent/zipwell/archive.zip", 0, 100));
    // No end record at all, not even one read from the start of the file.
    Opened none(std::string(5000, '\0'));
    EXPECT_FALSE(none.archive);
}

TEST(ArchiveReader, ZeroEntryArchive) {
    Opened o(Build({}));
    ASSERT_TRUE(o.archive);
    std::uint32_t count = 7;
    // commentLength may be null; only the outputs that are given are written.
    EXPECT_EQ(GetArchiveInfo(o.archive.get(), &count, nullptr), ArcOk);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(GoToNextEntry(o.archive.get()), ArcEndOfList);
    EXPECT_EQ(OpenMember(o.archive.get()), ArcBadParameter);
    // With no entries the three calls fail differently: moving on is the end of the list, opening
    // has no entry, and going to the first entry is a damaged archive.
    EXPECT_EQ(GoToFirstEntry(o.archive.get()), ArcBadArchive);
}

TEST(ArchiveReader, NoArchiveGivesBadParameter) {
    ArchivePtr none;
    char buf[8];
    // An empty ArchivePtr counts as no archive, just as a null pointer does for the other calls.
    EXPECT_EQ(CloseArchive(none), ArcBadParameter);
    EXPECT_EQ(GetArchiveInfo(nullptr, nullptr, nullptr), ArcBadParameter);
    EXPECT_EQ(GoToFirstEntry(nullptr), ArcBadParameter);
    EXPECT_EQ(GoToNextEntry(nullptr), ArcBadParameter);
    EXPECT_EQ(GetEntryInfo(nullptr, nullptr, buf, sizeof buf), ArcBadParameter);
    EXPECT_EQ(OpenMember(nullptr), ArcBadParameter);
    EXPECT_EQ(ReadMember(nullptr, buf, sizeof buf), ArcBadParameter);
    EXPECT_EQ(CloseMember(nullptr), ArcBadParameter);
}

TEST(ArchiveReader, MemberOperationsWithoutAnOpenMember) {
    Entry e;
    e.name = "a.txt";
    e.data = "abc";
    Opened o(Build({e}));
    ASSERT_TRUE(o.archive);
    char buf[8];
    // Reading or closing before any OpenMember is refused, not treated as an empty member.
    EXPECT_EQ(ReadMember(o.archive.get(), buf, sizeof buf), ArcBadParameter);
    EXPECT_EQ(CloseMember(o.archive.get()), ArcBadParameter);
    // Opening twice closes the first member; the archive closes an open member.
    EXPECT_EQ(OpenMember(o.archive.get()), ArcOk);
    EXPECT_EQ(OpenMember(o.archive.get()), ArcOk);
    // A zero-length read returns 0 without error.
    EXPECT_EQ(ReadMember(o.archive.get(), buf, 0), 0);
    // The member opened last is still open here, and closing the archive still succeeds.
    EXPECT_EQ(CloseArchive(o.archive), ArcOk);
}

TEST(ArchiveReader, DataDescriptorFlagTurnsOffTheSizeAndCrcComparisons) {
    // Flag 8 announces a data descriptor; with it the zeroed local CRC and sizes are accepted,
    // without it they disagree with the central record and OpenMember fails.
    for (std::uint16_t flags : {std::uint16_t{8}, std::uint16_t{0}}) {
        Entry e;
        e.name = "described.txt";
        e.data = "data with a descriptor";
        e.flags = flags;
        e.zeroLocalCrcAndSizes = true;
        Opened o(Build({e}));
        ASSERT_TRUE(o.archive);
        if (flags == 8) {
            ASSERT_EQ(OpenMember(o.archive.get()), ArcOk);
            EXPECT_EQ(ReadAll(o.archive.get(), 100), e.data);
            // Closing succeeds after a full read even though the local header holds no CRC.
            EXPECT_EQ(CloseMember(o.archive.get()), ArcOk);
        } else {
            EXPECT_EQ(OpenMember(o.archive.get()), ArcBadArchive);
        }
    }
}

TEST(ArchiveReader, LocalHeaderMismatchesAndMethods) {
    Entry base;
    base.name = "a.txt";
    base.data = "some data for the member";
    struct Case {
        const char* what;
        Entry entry;
        ArchiveResult open;
    };
    std::vector<Case> cases;
    Entry e = base;
    e.method = 12;
    e.rawData = "whatever";
    cases.push_back({"method 12", e, ArcBadArchive});
    e = base;
    e.method = 0;
    cases.push_back({"stored", e, ArcOk});
    e = base;
    // The data starts after the local header's own 37 extra bytes, not the central record's 5;
    // using 5 would deliver 32 bytes of 'L' first.
    e.localExtra = std::string(37, 'L');
    e.centralExtra = std::string(5, 'C');
    cases.push_back({"local extra longer than central", e, ArcOk});
    e = base;
    e.localHeaderOffset = 1;
    cases.push_back({"offset not at a local header", e, ArcBadArchive});
    e = base;
    e.localHeaderOffset = 0x70000000;
    cases.push_back({"offset past the file", e, ArcBadArchive});
    e = base;
    // These damaged offsets and sizes are refused at OpenMember, although the archive itself
    // opens.
    e.compressedSize = 0x7FFFFFF0;
    cases.push_back({"compressed size past the file", e, ArcBadArchive});
    for (const Case& c : cases) {
        Opened o(Build({c.entry}));
        ASSERT_TRUE(o.archive) << c.what;
        EXPECT_EQ(OpenMember(o.archive.get()), c.open) << c.what;
        if (c.open == ArcOk) {
            // Pieces of 7 bytes make the last read shorter than a full piece.
            EXPECT_EQ(ReadAll(o.archive.get(), 7), base.data) << c.what;
            EXPECT_EQ(CloseMember(o.archive.get()), ArcOk) << c.what;
        }
    }
}

TEST(ArchiveReader, NamesAreTerminatedOnlyWhenTheyFit) {
    Entry e;
    e.name = std::string(200, 'n');
    e.data = "x";
    e.comment = "entry comment";
    e.centralExtra = "EXTRA";
    Opened o(Build({e}));
    ASSERT_TRUE(o.archive);
    char big[260];
    std::memset(big, '#', sizeof big);
    EXPECT_EQ(GetEntryInfo(o.archive.get(), nullptr, big, sizeof big), ArcOk);
    EXPECT_EQ(std::strlen(big), 200u);
    char small[101];
    std::memset(small, '#', sizeof small);
    // The size passed is 100, one below the buffer, so small[100] is a sentinel that shows whether
    // anything went past the limit.
    EXPECT_EQ(GetEntryInfo(o.archive.get(), nullptr, small, 100), ArcOk);
    EXPECT_EQ(std::string(small, 100), std::string(100, 'n'));
    EXPECT_EQ(small[100], '#'); // not terminated, nothing written past the buffer
    char extra[3];
    char comment[64];
    // Extra and comment buffers follow the name buffer, each with its size; the 3-byte extra
    // buffer gets only the first 3 bytes, unterminated.
    EXPECT_EQ(GetEntryInfo(o.archive.get(), nullptr, nullptr, 0, extra, sizeof extra, comment,
                           sizeof comment),
              ArcOk);
    EXPECT_EQ(std::string(extra, 3), "EXT");
    EXPECT_EQ(std::string(comment), "entry comment");
}

TEST(ArchiveReader, CrcIsComparedOnlyWhenReadToTheEnd) {
    Entry e;
    e.name = "wrong-crc.txt";
    e.data = std::string(100000, 'q');
    e.crc = 0x12345678;
    Opened o(Build({e}));
    ASSERT_TRUE(o.archive);
    ASSERT_EQ(OpenMember(o.archive.get()), ArcOk);
    // The wrong CRC does not stop any data from being delivered; only the close reports it.
    EXPECT_EQ(ReadAll(o.archive.get(), 65535), e.data); // written in full first
    EXPECT_EQ(CloseMember(o.archive.get()), ArcCrcMismatch);
    // Opening the same entry again starts the member from its first byte.
    ASSERT_EQ(OpenMember(o.archive.get()), ArcOk);
    char buf[10];
    EXPECT_EQ(ReadMember(o.archive.get(), buf, sizeof buf), 10);
    // Only 10 of 100000 bytes were read, so no CRC comparison takes place.
    EXPECT_EQ(CloseMember(o.archive.get()), ArcOk);
}

TEST(ArchiveReader, EmptyMember) {
    for (std::uint16_t method : {std::uint16_t{0}, std::uint16_t{8}}) {
        Entry e;
        e.name = "empty";
        e.method = method;
        Opened o(Build({e}));
        ASSERT_TRUE(o.archive);
        ASSERT_EQ(OpenMember(o.archive.get()), ArcOk);
        char buf[10];
        // The first read of an empty member already returns 0, for both methods.
        EXPECT_EQ(ReadMember(o.archive.get(), buf, sizeof buf), 0);
        EXPECT_EQ(CloseMember(o.archive.get()), ArcOk);
    }
}

TEST(ArchiveReader, DamagedDataEndsTheReadWithAnError) {
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "row " + std::to_string(i) + "\n";
    std::string deflated = fixture::Deflate(text);
    struct Case {
        const char* what;
        Entry entry;
        std::int32_t last;
    };
    std::vector<Case> cases;
    Entry e;
    e.name = "damaged";
    e.data = text;
    e.rawData = deflated;
    (*e.rawData)[0] = static_cast<char>(0xFF); // invalid block type
    cases.push_back({"damaged deflate", e, Z_DATA_ERROR});
    // Data and the declared size stay the full text; only the stored bytes change between these
    // cases.
    e.rawData = deflated.substr(0, deflated.size() / 2);
    // zlib's own negative codes are returned as they are; cutting the data short gives
    // Z_BUF_ERROR, not an archive error.
    cases.push_back({"deflate data cut short", e, Z_BUF_ERROR});
    e.rawData = fixture::Deflate(text.substr(0, 100));
    // The stream is valid but ends after 100 bytes, short of the declared size, which the reader
    // reports as ArcBadArchive.
    cases.push_back({"deflate stream ends before the size", e, ArcBadArchive});
    // Reset, because the earlier cases left rawData and the method changed on e.
    e = Entry{};
    e.name = "short-stored";
    e.method = 0;
    e.data = text;
    e.rawData = text.substr(0, 1000);
    cases.push_back({"stored data shorter than the size", e, ArcBadArchive});
    for (const Case& c : cases) {
        Opened o(Build({c.entry}));
        ASSERT_TRUE(o.archive) << c.what;
        ASSERT_EQ(OpenMember(o.archive.get()), ArcOk) << c.what;
        std::int32_t last = 0;
        ReadAll(o.archive.get(), 4096, &last);
        EXPECT_EQ(last, c.last) << c.what;
        EXPECT_EQ(CloseMember(o.archive.get()), ArcOk) << c.what; // not read to its end
    }
}

TEST(ArchiveReader, CentralRecordsMustStayInsideTheDirectory) {
    Entry a, b;
    a.name = "a.txt";
    a.data = "A";
    b.name = "b.txt";
    b.data = "B";
    // A plain two-entry archive, used further down for the damaged name length.
    std::string zip = Build({a, b});
    // Claim three entries although the directory holds two.
    fixture::EndRecord end;
    end.entriesHere = end.entriesTotal = 3;
    Opened o(Build({a, b}, "", end));
    ASSERT_TRUE(o.archive);
    EXPECT_EQ(GoToNextEntry(o.archive.get()), ArcOk);
    // The third record would lie past the directory's end, so the step to it fails.
    EXPECT_EQ(GoToNextEntry(o.archive.get()), ArcBadArchive);
    // After that failure the walk counts as ended, and the next OpenMember finds no entry.
    EXPECT_EQ(GoToNextEntry(o.archive.get()), ArcEndOfList);
    EXPECT_EQ(OpenMember(o.archive.get()), ArcBadParameter);
    // A name length that runs past the directory.
    std::size_t dir = zip.find(std::string("PK\x01\x02", 4));
    // Bytes 28 and 29 of a central record hold the name length; 0xFFFF asks for 65535 bytes, past
    // the directory.
    zip[dir + 28] = static_cast<char>(0xFF);
    zip[dir + 29] = static_cast<char>(0xFF);
    Opened longName(zip);
    ASSERT_TRUE(longName.archive);
    char name[260];
    // The archive still opens; the overrun shows only when GetEntryInfo reads the name.
    EXPECT_EQ(GetEntryInfo(longName.archive.get(), nullptr, name, sizeof name), ArcBadArchive);
}

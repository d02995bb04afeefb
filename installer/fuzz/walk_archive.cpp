/*
 * Drives an archive reader through every entry and reads each member to its end, aborting when a
 * completed read disagrees with the entry's stated size.
 */
#include "walk_archive.h"

#include <cstdlib>
#include <vector>

void WalkArchive(ArchiveReader* archive) {
    std::uint32_t entryCount = 0;
    std::uint32_t commentLength = 0;
    GetArchiveInfo(archive, &entryCount, &commentLength);

    // One 64 KiB buffer is reused for every member.
    std::vector<char> data(65536);
    char name[260];
    char extra[300];
    char comment[300];
    for (ArchiveResult step = GoToFirstEntry(archive); step == ArcOk;
         step = GoToNextEntry(archive)) {
        EntryInfo info;
        // Entries whose record cannot be read, or whose member cannot be opened, are skipped, not
        // fatal.
        if (GetEntryInfo(archive, &info, name, sizeof name, extra, sizeof extra, comment,
                         sizeof comment) != ArcOk)
            continue;
        if (OpenMember(archive) != ArcOk)
            continue;
        std::uint64_t total = 0;
        std::int32_t n;
        // The loop stops at 0 or a negative result, and only a read that ended with 0 is checked
        // against the size.
        while ((n = ReadMember(archive, data.data(), static_cast<std::uint32_t>(data.size()))) > 0)
            total += static_cast<std::uint32_t>(n);
        // A member that read to its end delivered exactly its stated size.
        if (n == 0 && total != info.uncompressedSize)
            std::abort();
        CloseMember(archive);
    }
}

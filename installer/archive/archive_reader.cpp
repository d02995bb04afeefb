#include "archive_reader.h"

struct ArchiveReader {};

void ArchiveReaderDeleter::operator()(ArchiveReader* archive) const { delete archive; }

ArchivePtr OpenArchive(const std::string&, std::uint32_t, std::uint32_t) { return nullptr; }
ArchiveResult CloseArchive(ArchivePtr& archive) {
    if (!archive) return ArcBadParameter;
    archive.reset();
    return ArcOk;
}
ArchiveResult GetArchiveInfo(ArchiveReader*, std::uint32_t*, std::uint32_t*) { return ArcBadParameter; }
ArchiveResult GoToFirstEntry(ArchiveReader*) { return ArcBadParameter; }
ArchiveResult GoToNextEntry(ArchiveReader*) { return ArcBadParameter; }
ArchiveResult GetEntryInfo(ArchiveReader*, EntryInfo*, char*, std::uint32_t, char*, std::uint32_t,
                           char*, std::uint32_t) {
    return ArcBadParameter;
}
ArchiveResult OpenMember(ArchiveReader*) { return ArcBadParameter; }
std::int32_t ReadMember(ArchiveReader*, char*, std::uint32_t) { return ArcBadParameter; }
ArchiveResult CloseMember(ArchiveReader*) { return ArcBadParameter; }
std::uint32_t ArchiveBytesBefore(const ArchiveReader*) { return 0; }

// Fuzz target: the input is a whole archive file (the archive may be preceded by
// other bytes, as in an installer). Every entry is listed and every member read.
#include "archive_reader.h"
#include "fuzz_input_file.h"
#include "walk_archive.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 0xFFFFFFFFu)
        return 0;
    static FuzzInputFile file;
    file.Write(data, size);
    ArchivePtr archive = OpenArchive(file.path(), 0, static_cast<std::uint32_t>(size));
    if (archive)
        WalkArchive(archive.get());
    return 0;
}

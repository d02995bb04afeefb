// Fuzz target: the input is an installer file from offset 20000 on (the bytes
// before the first offset the block search looks at are zeros, so the fuzzer
// spends no time on them). The configuration block is searched for and read, and
// the archive it locates is opened with the block's ZipSize and walked.
#include "archive_reader.h"
#include "exit.h"
#include "fuzz_input_file.h"
#include "install_error.h"
#include "installer_config.h"
#include "string_list.h"
#include "walk_archive.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void NoMessageBox(std::string_view, std::string_view, MessageIcon) {}

// Reads the installer file's configuration block; false when the installer
// would have stopped.
bool LoadBlock(const std::string& installerPath) {
    SetInstallerFileOverride(installerPath);
    ShortcutList().entries.clear();
    return !LoadConfigBlock().has_value();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetMessageBox(&NoMessageBox);
    setenv("TEMP", "/tmp/zipwell-fuzz", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzInputFile file;
    file.Write(data, size, kMarkerFirstOffset);
    if (LoadBlock(file.path())) {
        const InstallerConfig& config = Config();
        ArchivePtr archive = OpenArchive(config.installerPath, config.archiveOffset,
                                         static_cast<std::uint32_t>(config.ZipSize));
        if (archive)
            WalkArchive(archive.get());
    }
    return 0;
}

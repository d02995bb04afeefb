// Fuzz target: the input is a configured path ("$temp$\app", "%desktop%/x",
// environment variables...). It is expanded, cleaned up and made absolute; every
// result must respect the path limit.
#include "installer_config.h"
#include "paths.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("TEMP", "/tmp/zipwell-fuzz", 1);
    Config().targetDir = "/tmp/zipwell-fuzz/target";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string expanded;
    if (ExpandPathVariables(text, expanded)) {
        if (expanded.size() > kMaxPathText)
            std::abort();
        NormalizePath(expanded);
        std::string full;
        if (FullPath(expanded, full) && full.size() > kMaxPathText)
            std::abort();
    } else if (!expanded.empty()) {
        std::abort();
    }
    std::string raw(text);
    NormalizePath(raw);
    std::string full;
    if (FullPath(text, full) && full.size() > kMaxPathText)
        std::abort();
    return 0;
}

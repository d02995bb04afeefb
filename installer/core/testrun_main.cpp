// zipwell-testrun: runs the installer on the installer file named on the command
// line instead of its own image (for sanitizer builds, whose image is too large to
// carry a block). Not shipped.
#include "gui_image.h"
#include "gui_module.h"
#include "installer_config.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zipwell-testrun INSTALLER\n");
        return 2;
    }
    SetGuiImage(zipwell_gui_image_start,
                static_cast<std::size_t>(zipwell_gui_image_end - zipwell_gui_image_start));
    SetInstallerFileOverride(argv[1]);
    return RunInstaller();
}

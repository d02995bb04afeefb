// zipwell: the self-extracting installer. Reads the block and archive appended to
// its own file; its command line is not used.
#include "gui_image.h"
#include "gui_module.h"
#include "installer_config.h"

int main() {
    SetGuiImage(zipwell_gui_image_start,
                static_cast<std::size_t>(zipwell_gui_image_end - zipwell_gui_image_start));
    return RunInstaller();
}

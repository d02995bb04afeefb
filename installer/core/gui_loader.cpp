/*
 * Loads the GUI module from its in-memory image. The bytes are copied into an anonymous memory
 * file, dlopen opens it through its /proc/self/fd path, and the exported zipwell_gui_module entry
 * returns the table. SetGuiImage must come before the first LoadGuiModule, because call_once runs
 * Load only once and a failure is never retried.
 */
#include "gui_module.h"

#include <cstdlib>
#include <dlfcn.h>
#include <mutex>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {
const unsigned char* guiImage = nullptr;
std::size_t guiImageSize = 0;
const GuiModule* loaded = nullptr;
std::once_flag loadOnce;

bool WriteAll(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void Load() {
    if (guiImage == nullptr || guiImageSize == 0)
        return;
    int saved = errno; // loading must not change the error being reported
    int fd = memfd_create("zipwell-gui", MFD_CLOEXEC);
    if (fd >= 0) {
        if (WriteAll(fd, guiImage, guiImageSize)) {
            std::string path = "/proc/self/fd/" + std::to_string(fd);
            if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
                using Entry = const GuiModule* (*)();
                if (auto entry = reinterpret_cast<Entry>(dlsym(handle, "zipwell_gui_module")))
                    loaded = entry();
            }
        }
        // A loaded library stays mapped after its descriptor closes, so the descriptor is closed
        // whether or not loading worked.
        close(fd);
    }
    errno = saved;
}
} // namespace

void SetGuiImage(const unsigned char* image, std::size_t size) {
    guiImage = image;
    guiImageSize = size;
}

bool DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as unset.
    return (x11 != nullptr && x11[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
}

const GuiModule* LoadGuiModule() {
    std::call_once(loadOnce, Load);
    return loaded;
}

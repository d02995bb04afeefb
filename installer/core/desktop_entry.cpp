/*
 * Turns a configured shortcut into a freedesktop desktop entry on disk. DesktopEntryPath and
 * DesktopEntryName give the file and its Name. DesktopEntryText joins the key lines with each
 * value escaped: Exec is quoted first and URL is built by FileUrl. LauncherIcon looks for an icon
 * beside the target. WriteFileAtomically puts the text in place through a hidden temporary file
 * that is renamed over the final name.
 */
#include "desktop_entry.h"

#include "posix_io.h"
#include "text.h"
#include "unique_fd.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string DesktopEntryPath(std::string_view link) {
    std::string path(link);
    if (CompareNoCase(RightOf(link, 4), ".lnk") == 0)
        path.replace(path.size() - 4, 4, ".desktop");
    return path;
}

// Both '/' and '\' separate folders, and only the last dot counts: "C:\Apps\My.Tool.lnk" gives
// "My.Tool". A dot at index 0 is kept, so ".hidden" stays ".hidden".
std::string DesktopEntryName(std::string_view link) {
    std::size_t slash = link.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? link : link.substr(slash + 1);
    std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0)
        name = name.substr(0, dot);
    return std::string(name);
}

// Only a space at index 0 becomes "\s", so " a b" gives "\sa b". Every other byte, non-ASCII ones
// included, passes through unchanged.
std::string EscapeDesktopValue(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case ' ':
            out += i == 0 ? "\\s" : " ";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string QuoteExecArgument(std::string_view argument) {
    // Quoted as a whole; inside the quotes '"', '`', '$' and '\' take a
    // backslash, and '%' is doubled (a single one starts a field code).
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted += '"';
    // This outer escaping doubles the backslashes added above: a$b becomes "a\$b" and then "a\\$b"
    // in the file. The text always starts with a quote, so the leading-space rule never applies
    // here.
    return EscapeDesktopValue(quoted);
}

std::string FileUrl(std::string_view path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (char c : path) {
        auto byte = static_cast<unsigned char>(c);
        bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                     (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                     c == '/';
        if (plain) {
            url += c;
        } else {
            url += '%';
            // Each byte outside the set becomes two uppercase hex digits, high nibble first: a
            // space gives %20 and the byte 0xC3 gives %C3.
            url += hex[byte >> 4];
            url += hex[byte & 0xF];
        }
    }
    return url;
}

std::string DesktopEntryText(std::string_view name, std::string_view target,
                             std::string_view workingFolder, bool executable,
                             std::string_view icon) {
    // No Version key: it is optional, the entry uses only keys every version has,
    // and older validators reject versions they do not know.
    std::string text = "[Desktop Entry]\n";
    text += executable ? "Type=Application\n" : "Type=Link\n";
    text += "Name=" + EscapeDesktopValue(name) + "\n";
    if (executable) {
        text += "Exec=" + QuoteExecArgument(target) + "\n";
        if (!workingFolder.empty())
            text += "Path=" + EscapeDesktopValue(workingFolder) + "\n";
    } else {
        text += "URL=" + EscapeDesktopValue(FileUrl(target)) + "\n";
    }
    if (!icon.empty())
        text += "Icon=" + EscapeDesktopValue(icon) + "\n";
    return text;
}

std::string LauncherIcon(const std::string& target) {
    // ".png" is tried before ".svg". stat follows symbolic links, so a link to a regular file is
    // accepted too.
    for (const char* ending : {".png", ".svg"}) {
        std::string icon = target + ending;
        struct stat st {};
        if (stat(icon.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            return icon;
    }
    return {};
}

namespace {
// A name for the new file that no other writer picks at the same time.
std::string TemporaryName(std::string_view base) {
    static std::atomic<unsigned> counter{0};
    auto ticks = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    // The leading dot hides the file in ordinary listings. Process id, counter and clock reading
    // together make a clash between concurrent writers unlikely.
    return "." + std::string(base) + "." + std::to_string(getpid()) + "-" +
           std::to_string(counter++) + "-" + std::to_string(ticks % 1000000007ULL);
}

} // namespace

bool WriteFileAtomically(const std::string& path, std::string_view text) {
    std::size_t slash = path.find_last_of('/');
    // The folder keeps its trailing slash: "/usr/share/x.desktop" gives "/usr/share/" and
    // "x.desktop". A bare name uses the current folder.
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.empty() || base == "." || base == "..")
        return false;
    UniqueFd dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        return false;
    std::string temporary;
    UniqueFd file;
    // O_EXCL makes openat fail when the name already exists. Only that case (EEXIST) draws a fresh
    // name, for up to 16 tries; any other error ends the call at once.
    for (int attempt = 0; attempt < 16 && file.get() < 0; ++attempt) {
        temporary = TemporaryName(base);
        file.reset(openat(dir.get(), temporary.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (file.get() < 0 && errno != EEXIST)
            return false;
    }
    if (file.get() < 0)
        return false;
    // The file is created 0600 and becomes 0755 only once its content is complete. The close
    // result is checked as well, since close can report a failed write.
    bool written = WriteFully(file.get(), text.data(), text.size()) &&
                   fchmod(file.get(), 0755) == 0 && file.close();
    // If writing or renaming fails, the temporary is unlinked through the same directory
    // descriptor. A failed rename therefore leaves whatever was at path untouched.
    if (!written || renameat(dir.get(), temporary.c_str(), dir.get(), base.c_str()) != 0) {
        unlinkat(dir.get(), temporary.c_str(), 0);
        return false;
    }
    return true;
}

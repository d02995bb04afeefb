/*
 * Renders the loaded configuration as an INI-style [ZW] listing, with comment lines showing how
 * values resolve. These cover the exit-code meaning, the default folder, and paths expanded as the
 * finishing actions would expand them. The global targetDir is changed while expanding and
 * restored before returning.
 */
#include "config_listing.h"

#include "desktop_entry.h"
#include "finishing_actions.h"
#include "installer_config.h"
#include "paths.h"
#include "string_list.h"

namespace {

// Turns line feeds into backslash-n so a multi-line Intro stays on one listing line.
std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// A path as the finishing actions expand it; a note when it cannot be.
std::string Expanded(std::string_view path) {
    std::string out;
    // A failed expansion is shown as this note in place of a path.
    if (!ExpandPathVariables(path, out))
        return "(longer than 259 bytes: refused)";
    NormalizePath(out);
    return out;
}

std::string Line(std::string_view key, std::string_view value) {
    return std::string(key) + "=" + std::string(value) + "\n";
}

} // namespace

std::string ConfigurationListing(std::string_view rawDefaultPath) {
    InstallerConfig& c = Config();
    std::string out = "[ZW]\n";
    out += Line("ZipSize", std::to_string(c.ZipSize));
    out += Line("Delete", std::to_string(c.Delete));
    out += Line("NoGUI", std::to_string(c.NoGUI));
    out += Line("Debug", std::to_string(c.Debug));
    out += Line("ExitStatus", c.ExitStatus ? "1" : "0");
    out += c.ExitStatus ? "; exit code: 0 finished, 2 cancelled, 1 failed\n"
                        : "; exit code: 1 on every path\n";
    out += Line("Name", c.Name);
    out += Line("Version", c.Version);
    out += Line("Intro", Escaped(c.Intro));
    out += Line("URL", c.URL);
    out += Line("Author", c.Author);
    out += Line("AutoExtract", c.AutoExtract ? "1" : "0");
    out += Line("OpenFolder", c.OpenFolder ? "1" : "0");

    std::string defaultPath(rawDefaultPath);
    // With no configured DefaultPath the listing shows the effective one: $temp$ with AutoExtract,
    // $curdir$ otherwise.
    if (defaultPath.empty())
        defaultPath = c.AutoExtract ? "$temp$" : "$curdir$";
    out += Line("DefaultPath", defaultPath);
    out += "; extraction folder: " + c.targetDir;
    // A folder not starting with '/' is relative.
    out += !c.targetDir.empty() && c.targetDir.front() == '/'
               ? "\n"
               : " (relative: below the folder the installer is started in)\n";

    // From here on paths expand as in the finishing actions: $targetdir$ is the
    // extraction folder.
    const std::string folder = c.targetDir;
    // The trailing slash makes $targetdir$ expand as in the finishing actions for every path
    // expanded until the restore below.
    c.targetDir = folder + "/";
    out += Line("Exec", c.Exec);
    if (!c.Exec.empty())
        out += "; program: " + Expanded(c.Exec) + "\n";
    out += Line("Comm", c.Comm);

    const StringList& shortcuts = ShortcutList();
    for (std::size_t i = 0; i < shortcuts.entries.size(); ++i) {
        const std::string& entry = shortcuts.entries[i];
        out += Line("Shortcut" + std::to_string(i), entry);
        std::string link, target;
        // ShortcutFields splits the entry into LINK and TARGET; an entry it rejects is listed with
        // a skip note.
        if (ShortcutFields(entry, link, target))
            out += "; shortcut " + std::to_string(i) + ": " + DesktopEntryPath(Expanded(link)) +
                   " -> " + Expanded(target) + "\n";
        else
            out += "; shortcut " + std::to_string(i) + ": skipped (not LINK|TARGET|)\n";
    }
    // Restores the global targetDir; this must stay paired with the change above, with no return
    // in between.
    c.targetDir = folder;
    return out;
}

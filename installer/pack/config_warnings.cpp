/*
 * Turns a configuration block into warnings about values that the installer would read differently
 * from how they look. ConfigWarnings parses the block's ZW section once and checks the integer
 * keys and the on/off keys. It runs DefaultPath, Exec and both fields of each read shortcut
 * through CheckPathForms, and compares targets below $targetdir$ with the archive's entry names
 * through CheckPayloadPath. Components splits paths at both "/" and "\", and each check only
 * appends to the shared output vector, so warnings come out in the order the keys are checked.
 * Shortcuts are read in sequence from Shortcut0, and every other Shortcut key is compared with
 * where that sequence stopped.
 */
#include "config_warnings.h"

#include "finishing_actions.h"
#include "profile.h"
#include "text.h"

#include <algorithm>
#include <map>

namespace {

// Letters, digits, underscore and parentheses are the characters allowed between a variable's two
// delimiters, both here and in CheckPathForms.
bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '(' || c == ')';
}

// A whole component counts as a variable when it has at least three characters, opens and closes
// with "$" or "%", and holds only name characters in between. The two ends need not match, so
// "$home%" passes, while "$$" is too short.
bool IsVariable(std::string_view component) {
    if (component.size() < 3)
        return false;
    char open = component.front();
    if ((open != '$' && open != '%') || (component.back() != '$' && component.back() != '%'))
        return false;
    std::string_view name = component.substr(1, component.size() - 2);
    return std::all_of(name.begin(), name.end(), IsNameCharacter);
}

// Splits at every "/" or "\" and drops empty pieces, so "/a//b\c" gives a, b, c and an empty path
// gives none. Every returned component is non-empty, which the callers' front() reads depend on.
std::vector<std::string_view> Components(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Running until start passes the end, with end set to the size when no separator is left,
    // picks up the last piece; start = end + 1 then ends the loop.
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    quoted.append(text);
    quoted += '"';
    return quoted;
}

// "$" and "%" start a variable only as a pair around a name ($home$, %TEMP%); the
// installer keeps any other one as a plain character. "~" is no variable at all.
void CheckPathForms(const std::string& what, std::string_view path, std::vector<std::string>& out) {
    // Walks delimiter pairs from left to right: "%a%b%" accepts "%a%", then finds the last "%"
    // with no partner and warns about it. Only the first bad delimiter is reported, and a path
    // that fails here is not checked for "~".
    for (std::size_t i = 0; i < path.size();) {
        std::size_t open = path.find_first_of("$%", i);
        if (open == std::string_view::npos)
            break;
        std::size_t close = path.find_first_of("$%", open + 1);
        // With no later delimiter the name is empty, so "$HOME/x" (open at 0, no further "$" or
        // "%") draws the warning at once.
        std::string_view name = close == std::string_view::npos
                                    ? std::string_view()
                                    : path.substr(open + 1, close - open - 1);
        if (!name.empty() && std::all_of(name.begin(), name.end(), IsNameCharacter)) {
            i = close + 1;
            continue;
        }
        out.push_back(what + " " + Quoted(path) + ": the \"" + path[open] +
                      "\" starts no variable and is taken literally; write variables as "
                      "$NAME$ or %NAME%, for example $home$");
        return;
    }
    for (std::string_view component : Components(path)) {
        // Only a "~" at the start of a component is reported, so "a~b" passes while "/opt/~x" does
        // not.
        if (component.front() == '~') {
            out.push_back(what + " " + Quoted(path) +
                          ": \"~\" is not expanded and is taken literally; write $home$");
            return;
        }
    }
}

// The payload path that a path below $targetdir$ names, or false when it does not
// point into the extraction folder.
bool PathBelowTargetDir(std::string_view path, std::string& inside) {
    // The last $targetdir$ or %targetdir% component counts, compared without regard to case, and
    // the pieces after it are joined with "/". For example, "$home$/$TargetDir$/bin\app" gives
    // "bin/app", and a path that ends in the variable gives an empty string.
    std::vector<std::string_view> parts = Components(path);
    auto isTarget = [](std::string_view c) {
        return CompareNoCase(c, "$targetdir$") == 0 || CompareNoCase(c, "%targetdir%") == 0;
    };
    auto last = std::find_if(parts.rbegin(), parts.rend(), isTarget);
    if (last == parts.rend())
        return false;
    inside.clear();
    // last.base() is the forward position just after the matched component, so the copy starts at
    // the first piece below it.
    for (auto it = last.base(); it != parts.end(); ++it) {
        if (!inside.empty())
            inside += '/';
        inside.append(*it);
    }
    return true;
}

void CheckPayloadPath(const std::string& what, std::string_view path,
                      const std::vector<std::string>& entryNames, std::vector<std::string>& out) {
    std::string inside;
    if (!PathBelowTargetDir(path, inside))
        return;
    // Each entry name is copied so that its backslashes can become "/" before the exact,
    // case-sensitive comparison; a path not below $targetdir$ is never compared.
    for (std::string name : entryNames) {
        std::replace(name.begin(), name.end(), '\\', '/');
        if (name == inside)
            return;
    }
    out.push_back(what + " " + Quoted(path) + " names " +
                  (inside.empty() ? std::string("the extraction folder itself")
                                  : Quoted(inside) + ", which is not a file of the payload"));
}

// Only one or more digits pass: "+5", " 5" and "-1" do not.
bool IsPlainNumber(std::string_view value) {
    return !value.empty() &&
           std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::vector<std::string> ConfigWarnings(std::string_view block,
                                        const std::vector<std::string>& entryNames) {
    std::vector<std::string> out;
    const ProfileSection keys = ParseProfileSection(block, "ZW");
    std::string value;

    // Empty values are passed over for these keys. The non-number warning quotes what
    // ReadProfileInt makes of the text, so the message names the value the installer uses.
    for (const char* key : {"Delete", "NoGUI", "Debug"}) {
        if (!FindProfileValue(keys, key, value) || value.empty())
            continue;
        if (!IsPlainNumber(value))
            out.push_back(std::string(key) + "=" + Quoted(value) +
                          " is not a number; the installer reads it as " +
                          std::to_string(ReadProfileInt(keys, key)));
        else if (value.size() > 10 || std::stoull(value) > 2147483647ULL)
            out.push_back(std::string(key) + "=" + Quoted(value) +
                          " is larger than 2147483647, which the installer reads instead");
    }
    // Values such as "yes", "true" or "2" each draw this warning; empty values are passed over.
    for (const char* key : {"AutoExtract", "OpenFolder", "ExitStatus"}) {
        if (FindProfileValue(keys, key, value) && !value.empty() && value != "1" && value != "0")
            out.push_back(std::string(key) + "=" + Quoted(value) +
                          " counts as off: only \"1\" turns it on (and \"0\" off)");
    }

    if (FindProfileValue(keys, "DefaultPath", value) && !value.empty()) {
        std::size_t before = out.size();
        CheckPathForms("DefaultPath", value, out);
        std::vector<std::string_view> parts = Components(value);
        // A path is absolute when it starts with "/" or "\", or when its first component is a
        // whole variable. "$home$/app" is absolute; "app" and "C:/app" are not.
        bool absolute = value.front() == '/' || value.front() == '\\' ||
                        (!parts.empty() && IsVariable(parts.front()));
        if (!absolute && out.size() == before) // "$HOME/x" and "~/x" are told above
            out.push_back("DefaultPath " + Quoted(value) +
                          " is relative: the installer would extract below whatever folder it "
                          "is started from; begin it with a variable such as $home$, or with /");
    }
    if (FindProfileValue(keys, "Exec", value) && !value.empty()) {
        CheckPathForms("Exec", value, out);
        CheckPayloadPath("Exec", value, entryNames, out);
    }

    // Shortcuts: read from 0 up to the first missing or empty number.
    std::multimap<long, std::string> numbered; // every Shortcut<n> key of the block
    // Collects every key made of "SHORTCUT" followed only by digits, so that keys the sequence
    // below never reaches can be named. Numbers of more than nine digits map to -1 instead of
    // going through stol.
    for (const auto& [key, text] : keys.values) {
        if (key.size() > 8 && key.compare(0, 8, "SHORTCUT") == 0 &&
            std::all_of(key.begin() + 8, key.end(), [](char c) { return c >= '0' && c <= '9'; }))
            numbered.emplace(key.size() - 8 > 9 ? -1 : std::stol(key.substr(8)), key);
    }
    long end = 0;
    // Counts up until a number is missing or empty. A value that is too long or of the wrong form
    // is warned about but still advances the count, so it does not end the sequence.
    for (;; ++end) {
        std::string name = "Shortcut" + std::to_string(end);
        if (!FindProfileValue(keys, name, value) || value.empty())
            break;
        if (value.size() > 255) {
            out.push_back(name + " is longer than 255 bytes; the installer leaves it out");
            continue;
        }
        std::string link, target;
        if (!ShortcutFields(value, link, target)) {
            out.push_back(name + "=" + Quoted(value) +
                          " is not of the form LINK|TARGET| with both fields closed by \"|\"; "
                          "the installer skips it");
            continue;
        }
        CheckPathForms(name + " link", link, out);
        CheckPathForms(name + " target", target, out);
        CheckPayloadPath(name + " target", target, entryNames, out);
    }
    // With Shortcut0, Shortcut1 and Shortcut3, the loop above stops with end 2, so Shortcut3 is
    // reported. Also reported are the -1 of an overlong number and a key with leading zeros such
    // as Shortcut01, whose name differs from Shortcut1. The multimap yields these in numeric
    // order.
    for (const auto& [number, key] : numbered) {
        std::string name = "Shortcut" + key.substr(8);
        if (number < 0 || number > end || name != "Shortcut" + std::to_string(number))
            out.push_back(name + " is never read: the shortcuts end at Shortcut" +
                          std::to_string(end) + ", which is missing or empty");
    }
    return out;
}

// Values of a configuration block that will not do what their author means.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One line each for: an integer key (Delete, NoGUI, Debug) that is not a plain
// number; AutoExtract, OpenFolder or ExitStatus set to anything but "1" or "0";
// a path (DefaultPath, Exec, both fields of a shortcut) with a "$" or "%" that
// starts no variable ($HOME/x) or a component beginning with "~"; a relative
// DefaultPath; a Shortcut<n> whose fields are not both closed by "|", or too
// long to be kept; Shortcut<n> keys after a gap, which are never read; an Exec or
// shortcut target below $targetdir$ that names no file of the payload.
// block is the block's text; entryNames are the archive's entry names.
std::vector<std::string> ConfigWarnings(std::string_view block,
                                        const std::vector<std::string>& entryNames);

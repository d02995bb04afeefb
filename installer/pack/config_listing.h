// What zipwell-pack --list prints about an installer's configuration.
#pragma once

#include <string>
#include <string_view>

// The configuration as the installer read it into Config() and ShortcutList(),
// defaults applied, one "Key=value" line each (Intro's line breaks shown as
// "\n"); below DefaultPath, Exec and each shortcut a "; " line with what they
// expand to on this machine: the extraction folder, the program, and the desktop
// entry's file and its target. rawDefaultPath is DefaultPath as written in the
// block (empty when absent). Config().targetDir is set as the finishing actions
// see it.
std::string ConfigurationListing(std::string_view rawDefaultPath);

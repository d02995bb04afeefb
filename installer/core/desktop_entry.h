// Shortcuts as desktop entries (the freedesktop Desktop Entry format, 1.5).
#pragma once

#include <string>
#include <string_view>

// The file to write for a configured shortcut path: a name ending in ".lnk" (any
// case) gets ".desktop" in its place, so that configurations made for the other
// platform still give a launcher; any other name is used unchanged.
std::string DesktopEntryPath(std::string_view link);

// The entry's Name: the file name of link without its folder and extension.
std::string DesktopEntryName(std::string_view link);

// A string value escaped for the file: "\\", "\n", "\t", "\r", and "\s" for a
// leading space.
std::string EscapeDesktopValue(std::string_view text);

// One Exec argument, quoted by the format's rules and escaped for the file.
std::string QuoteExecArgument(std::string_view argument);

// A "file://" URL for an absolute path, bytes outside the unreserved set and "/"
// percent-encoded.
std::string FileUrl(std::string_view path);

// The entry's text: Type=Application with Exec and Path when the target is an
// executable file, else Type=Link with URL; Icon when icon is not empty.
std::string DesktopEntryText(std::string_view name, std::string_view target,
                             std::string_view workingFolder, bool executable,
                             std::string_view icon = {});

// The launcher's icon for a target: a regular file beside it named after it with
// ".png" or ".svg" added ("/opt/app/tool.png" for "/opt/app/tool"), as a program
// on the other platform carries its icon in its own file; empty when there is none.
std::string LauncherIcon(const std::string& target);

// Writes text to path with mode 0755, atomically: a new file beside it, then a
// rename over path. A link at path is replaced, never written through. False
// (nothing left behind) on failure.
bool WriteFileAtomically(const std::string& path, std::string_view text);

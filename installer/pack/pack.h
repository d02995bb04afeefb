// zipwell-pack's three jobs.
#pragma once

#include "block_text.h"

#include <string>
#include <vector>

struct PackOptions {
    std::string config; // setup.ini
    std::string dir;    // folder to pack, or
    std::string zip;    // an existing zip archive
    std::string output;
    std::string stub;                   // empty: the zipwell beside the tool
    std::vector<KeyOverride> overrides; // --set KEY=VALUE, in order
    bool strict = false;                // warnings refuse the build
};

// Writes the installer; 0, or 2 after a one-line message on stderr. Warnings
// about the configuration go to stderr; with strict they refuse the build (2).
int Pack(const PackOptions& options);
// Prints the configuration as the installer reads it and every entry; 0 or 1.
int ListInstaller(const std::string& installer);
// Reads every member and checks its CRC-32; 1 on any fault.
int TestInstaller(const std::string& installer);

// zipwell-pack: makes a zipwell installer, or lists or tests one.
#include "pack.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr char kUsage[] =
    "usage: zipwell-pack --config setup.ini (--dir FOLDER | --zip FILE) -o OUT [--stub FILE]\n"
    "                    [--set KEY=VALUE]... [--strict]\n"
    "       zipwell-pack --list INSTALLER\n"
    "       zipwell-pack --test INSTALLER\n";

// Every usage error prints the problem and then the usage text on stderr, and exits with 2.
int Usage(const char* problem) {
    std::fprintf(stderr, "zipwell-pack: %s\n%s", problem, kUsage);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // --help or -h is honoured only as the sole argument.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // --list and --test are recognised only as the sole option followed by the installer; with
    // anything else on the line, the loop below reports them as unknown arguments.
    if (argc == 3 && std::strcmp(argv[1], "--list") == 0)
        return ListInstaller(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--test") == 0)
        return TestInstaller(argv[2]);

    PackOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string* target = nullptr;
        if (arg == "--strict") {
            options.strict = true;
            continue;
        }
        // Each --set is parsed at once and kept in command-line order; a bad one ends the run with
        // its problem as the usage message.
        if (arg == "--set") {
            if (i + 1 >= argc)
                return Usage("--set needs KEY=VALUE");
            KeyOverride override;
            std::string problem;
            if (!ParseKeyOverride(argv[++i], override, problem))
                return Usage(problem.c_str());
            options.overrides.push_back(override);
            continue;
        }
        if (arg == "--config")
            target = &options.config;
        else if (arg == "--dir")
            target = &options.dir;
        else if (arg == "--zip")
            target = &options.zip;
        else if (arg == "-o" || arg == "--output")
            target = &options.output;
        else if (arg == "--stub")
            target = &options.stub;
        else
            return Usage(("unknown argument \"" + arg + "\"").c_str());
        // Each valued option takes the next argument, which must exist and be non-empty; a value
        // beginning with "-" is taken as given.
        if (i + 1 >= argc || argv[i + 1][0] == '\0')
            return Usage((arg + " needs a value").c_str());
        // A repeated option is refused instead of the last one winning; --set is the only option
        // that may repeat.
        if (!target->empty())
            return Usage((arg + " given twice").c_str());
        *target = argv[++i];
    }
    if (options.config.empty())
        return Usage("--config is missing");
    // This is true when both or neither are given.
    if (options.dir.empty() == options.zip.empty())
        return Usage("give exactly one of --dir and --zip");
    if (options.output.empty())
        return Usage("-o is missing");
    return Pack(options);
}

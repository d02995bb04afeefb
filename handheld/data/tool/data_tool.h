// hooplane-data: checks and shows the league data files the way Hoop Lane
// reads them.
#pragma once

#include <QStringList>
#include <ostream>

// Runs the tool with its arguments (without the program name). Writes the
// output to `out` and errors to `err`; returns the process exit code:
// 0 success, 1 problems found by "check", 2 usage errors and missing files.
int RunDataTool(const QStringList& args, std::ostream& out, std::ostream& err);

/*
 * Drops the program name, sends "fetch" commands to RunFetchCommand, everything else to
 * RunDataTool, and returns their exit code.
 */
#include <QCoreApplication>
#include <iostream>

#include "data_tool.h"
#include "fetch_command.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    if (!args.isEmpty() && args.front() == QLatin1String("fetch"))
        return RunFetchCommand(args, std::cerr);
    return RunDataTool(args, std::cout, std::cerr);
}

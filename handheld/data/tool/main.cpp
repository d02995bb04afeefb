#include <QCoreApplication>
#include <iostream>

#include "data_tool.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    return RunDataTool(args, std::cout, std::cerr);
}

// Prints the help address the window would open when run from the given folder of executables.
#include "default_settings.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    std::puts(catena::DefaultSettings(folder).HelpSiteBase.c_str());
    return 0;
}

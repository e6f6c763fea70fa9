#include <QApplication>
#include <cstdio>
#include <cstring>

#include "config/program_data.h"
#include "lumivex_version.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/qt_translations.h"

// The viewer: the main window f over the program-wide data. Its start-up
// reads the project database beside the program and shows the project
// selection before the main window appears.
int main(int argc, char** argv) {
    // Answered without a display, before Qt looks for one.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("lumivex %s\n", LUMIVEX_VERSION);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::printf("Usage: lumivex\n"
                    "Shows the minute data of environmental monitoring stations as line diagrams\n"
                    "and value lists, prints them and recomputes derived wind and dust channels.\n"
                    "At start it reads the project database ZEK.ini beside the program and shows\n"
                    "the project selection; \"Manuell suchen\" there opens a project folder anywhere.\n"
                    "\n"
                    "Options:\n"
                    "  --help     show this help\n"
                    "  --version  show the version\n");
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumivex"));
    QApplication::setApplicationVersion(QStringLiteral(LUMIVEX_VERSION));
    lumivex::installQtTranslations(app);
    lumivex::ProgramData data;
    lumivex::MainWindow f(data);
    f.formLoad();
    f.show();
    return QApplication::exec();
}

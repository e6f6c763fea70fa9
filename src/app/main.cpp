#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <cstdio>
#include <cstring>

#include "config/program_data.h"
#include "config/user_files.h"
#include "lumivex_version.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/qt_translations.h"
#include "ui/main_window/session_memory.h"
#include "ui/main_window/viewer_settings.h"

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
        std::printf(
            "Usage: lumivex\n"
            "Shows the minute data of environmental monitoring stations as line diagrams\n"
            "and value lists, prints them and recomputes derived wind and dust channels.\n"
            "At start it reads the project database ZEK.ini beside the program and shows\n"
            "the project selection; \"Manuell suchen\" there opens a project folder anywhere.\n"
            "Without a ZEK.ini beside the program it opens the database last opened in the\n"
            "menu \"Datei\", else the one named by the line database=PATH in\n"
            "/etc/lumivex/lumivex.conf (e.g. database=/srv/messnetz/ZEK.ini).\n"
            "\n"
            "Files of each user, in ~/.config/Lumivex: lumivex.ini (the viewer's settings and,\n"
            "with \"Ansicht\" -> \"Sitzung merken\", the last project, channel, view, interval\n"
            "and period) and Sammeldruck.cfg (the batch print settings). A correction\n"
            "appends one line to Korrekturen.log beside the project's ZEK.ini.\n"
            "\n"
            "Options:\n"
            "  --help     show this help\n"
            "  --version  show the version\n");
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumivex"));
    QApplication::setApplicationVersion(QStringLiteral(LUMIVEX_VERSION));
    // Ties the windows to the menu entry (and its icon) of the package.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.lumivex.Lumivex"));
    // The icon theme's icon where the desktop has one, else the built-in PNGs.
    QIcon icon;
    for (int n : {16, 22, 24, 32, 48, 64, 128, 256}) icon.addFile(QStringLiteral(":/icons/%1.png").arg(n));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.lumivex.Lumivex"), icon));
    lumivex::installQtTranslations(app);
    lumivex::ProgramData data;
    lumivex::MainWindow f(data);
    // On a small screen (a 1366 x 768 laptop) the window starts as large as
    // the screen allows, its frame included; the control column scrolls.
    if (const QScreen* screen = f.screen()) {
        const QSize room = screen->availableGeometry().size() - QSize(16, 48);
        if (f.width() > room.width() || f.height() > room.height()) f.resize(f.size().boundedTo(room));
    }
    lumivex::installSessionMemory(f);
    f.formLoad(QString(),
               lumivex::startDatabase(QCoreApplication::applicationDirPath(), lumivex::storedLastDatabase(),
                                      lumivex::systemDatabase(lumivex::systemConfigFile())));
    f.show();
    return QApplication::exec();
}

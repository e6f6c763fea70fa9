#include <QApplication>

#include "config/program_data.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/qt_translations.h"

// The viewer: the main window f over the program-wide data. Its start-up
// reads the project database beside the program and shows the project
// selection before the main window appears.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumivex"));
    lumivex::installQtTranslations(app);
    lumivex::ProgramData data;
    lumivex::MainWindow f(data);
    f.formLoad();
    f.show();
    return QApplication::exec();
}

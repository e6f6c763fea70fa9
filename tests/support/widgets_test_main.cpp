#include <gtest/gtest.h>
#include <QApplication>
#include <QTemporaryDir>
#include <clocale>

// Window and printing tests: a QApplication on the offscreen platform.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The C library's locale comes from the environment, as in the
    // application (whose application object sets it the same way): tests
    // run under LANG=de_DE.UTF-8 see the decimal comma a user's run sees.
    std::setlocale(LC_ALL, "");
    // The viewer's settings file goes into a folder of the run, never into
    // the user's configuration.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

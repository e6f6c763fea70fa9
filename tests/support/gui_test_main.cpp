#include <gtest/gtest.h>
#include <QGuiApplication>
#include <clocale>

// Core and drawing tests: fonts and images need a QGuiApplication; the
// offscreen platform is set here because test discovery runs the binary
// without the CTest environment.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The C library's locale comes from the environment, as in the
    // application (whose application object sets it the same way): tests
    // run under LANG=de_DE.UTF-8 see the decimal comma a user's run sees.
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

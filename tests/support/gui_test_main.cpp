#include <QGuiApplication>
#include <gtest/gtest.h>

// Core and drawing tests: fonts and images need a QGuiApplication; the
// offscreen platform is set here because test discovery runs the binary
// without the CTest environment.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

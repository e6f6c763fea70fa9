#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

#include "config/program_data.h"
#include "support/file_fixture.h"
#include "ui/main_window/main_window.h"
#include "ui/project_selection/form1.h"

namespace lumivex::testing {

// A main window under the German locale on a database with one project,
// Data/P1. A test writes the project's ini and channel files into
// projectFolder() and then calls openProject(), which starts the window and
// chooses the project in the project selection. The working folder (the
// window makes the program folder current) is restored after each test,
// also when an assertion ends it early.
class ProjectWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        previousCwd = QDir::currentPath();
        writeFile(tmp.path() + "/ZEK.ini", "");
    }
    void TearDown() override {
        Form1::setModalHook(nullptr);
        w.reset();
        QDir::setCurrent(previousCwd);
        QLocale::setDefault(QLocale::c());
    }
    QString projectFolder() const { return tmp.path() + "/Data/P1/"; }
    void writeProjectIni(const QByteArray& ini) { writeFile(projectFolder() + "ZEK.ini", ini); }
    void openProject() {
        w = std::make_unique<MainWindow>(pd);
        w->show();
        Form1::setModalHook([](Form1& f) {
            if (f.Button(0) && !f.Button(0)->isHidden()) f.Button(0)->click();
        });
        w->formLoad(tmp.path());
        QApplication::processEvents();
    }

    QTemporaryDir tmp;
    ProgramData pd;
    std::unique_ptr<MainWindow> w;
    QString previousCwd;
};

}  // namespace lumivex::testing

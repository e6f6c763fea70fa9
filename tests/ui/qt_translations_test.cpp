#include "ui/main_window/qt_translations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

namespace lumivex {
namespace {

// Qt's standard buttons and dialogs speak German like the rest of the program.
TEST(QtTranslations, StandardButtonsSpeakGerman) {
    QTranslator* t = installQtTranslations(*QCoreApplication::instance());
    ASSERT_NE(t, nullptr) << "Qt's translations are installed by scripts/install-deps.sh (qt6-translations-l10n)";
    QDialogButtonBox box(QDialogButtonBox::Save | QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    // Mnemonic marks depend on the platform theme.
    auto text = [&box](QDialogButtonBox::StandardButton b) { return box.button(b)->text().remove(QLatin1Char('&')); };
    const QString save = text(QDialogButtonBox::Save);
    const QString cancel = text(QDialogButtonBox::Cancel);
    const QString open = text(QDialogButtonBox::Open);
    QCoreApplication::removeTranslator(t);
    delete t;
    EXPECT_EQ(save, QStringLiteral("Speichern"));
    EXPECT_EQ(cancel, QStringLiteral("Abbrechen"));
    EXPECT_EQ(open, QStringLiteral("Öffnen"));
}

}  // namespace
}  // namespace lumivex

/*
 * Drives the dialog that recomputes a corrected channel with a typed factor. CorrFactor in
 * ProgramData fills the field, CorrKind decides whether WindFactor or DustFactor takes the new
 * value, and a press on Berechnen leads through refusal or question to the channel file, the
 * journal line and the load callback. The tests follow that path with files in temporary folders.
 * Where Berechnen is pressed, the confirmation is replaced beforehand, since nobody is there to
 * answer a question; the menu tests reach the open dialog through a timer.
 */
#include "ui/main_window/fchange.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "config/program_data.h"
#include "data/correction.h"
#include "support/chn_fixture.h"
#include "ui/main_window/correction_menu.h"
#include "ui/main_window/main_window.h"
#include "util/day_number.h"

namespace lumivex {
namespace {

// m_old is initialised before the constructor's body runs, and a default-constructed QLocale is a
// copy of the default at that moment, so it holds the previous locale. The tests declare the guard
// ahead of the dialog: destruction in reverse order then restores the locale after the dialog has
// gone.
class LocaleGuard {
public:
    explicit LocaleGuard(const QLocale& l) { QLocale::setDefault(l); }
    ~LocaleGuard() { QLocale::setDefault(m_old); }

private:
    QLocale m_old;
};

// "Berechnen" is enabled exactly when the typed factor differs from the one
// in force; "," and "." are the same decimal separator.
struct FactorCase {
    const char* name;
    QLocale::Language language;
    double corrFactor;
    const char* shown;  // what Text1 shows when the dialog opens
    const char* typed;  // nullptr: the field is left as it is
    bool enabled;
};
void PrintTo(const FactorCase& row, std::ostream* os) {
    *os << row.name;
}

class BerechnenEnabled : public ::testing::TestWithParam<FactorCase> {};

TEST_P(BerechnenEnabled, ExactlyWhenTheFactorDiffers) {
    const FactorCase& r = GetParam();
    LocaleGuard locale{QLocale(r.language)};
    ProgramData pd;
    pd.CorrFactor = r.corrFactor;
    fChange dialog(pd, {});
    EXPECT_EQ(dialog.Text1()->text(), QString::fromUtf8(r.shown));
    EXPECT_FALSE(dialog.OKButton()->isEnabled());
    // The shown number is cleared and the new one typed key by key, so the button has to follow
    // the field as a user edits it.
    if (r.typed) {
        dialog.Text1()->clear();
        QTest::keyClicks(dialog.Text1(), QString::fromUtf8(r.typed));
    }
    EXPECT_EQ(dialog.OKButton()->isEnabled(), r.enabled);
    EXPECT_EQ(dialog.OKButton()->text(), QStringLiteral("Berechnen"));
    EXPECT_EQ(dialog.CancelButton()->text(), QStringLiteral("Abbrechen"));
}

// 0.1 + 0.2 is not exactly 0.3, so all 17 digits are shown; a field rounded to 0,3 would read back
// as another factor and enable the button untouched. A grouping dot in 12345,5 would clash with
// the rule that a dot is a decimal separator too. Text that is no number counts as 0: abc equals a
// factor of 0 but differs from 1.2.
INSTANTIATE_TEST_SUITE_P(
    Factors, BerechnenEnabled,
    ::testing::Values(FactorCase{"unchanged_factor_German", QLocale::German, 1.5, "1,5", nullptr, false},
                      FactorCase{"unchanged_factor_English", QLocale::English, 1.5, "1.5", nullptr, false},
                      FactorCase{"unchanged_long_factor", QLocale::German, 0.1 + 0.2, "0,30000000000000004",
                                 nullptr, false},
                      FactorCase{"same_factor_with_point", QLocale::German, 1.5, "1,5", "1.5", false},
                      FactorCase{"same_factor_with_comma", QLocale::English, 1.5, "1.5", "1,5", false},
                      FactorCase{"other_factor", QLocale::German, 1.5, "1,5", "1,6", true},
                      FactorCase{"large_factor_shown_without_grouping", QLocale::German, 12345.5, "12345,5",
                                 nullptr, false},
                      FactorCase{"no_number_equals_factor_0", QLocale::German, 0.0, "0", "abc", false},
                      FactorCase{"no_number_differs_from_1_2", QLocale::German, 1.2, "1,2", "abc", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Berechnen: the files are recomputed with the typed factor, a failure is
// told with the file and the year, and LoadData runs afterwards either way.
struct BerechnenCase {
    const char* name;
    // A folder with the target file's name makes the write fail.
    bool targetIsFolder;
};
void PrintTo(const BerechnenCase& row, std::ostream* os) {
    *os << row.name;
}

class BerechnenRecomputes : public ::testing::TestWithParam<BerechnenCase> {};

TEST_P(BerechnenRecomputes, ThenLoads) {
    const BerechnenCase& r = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString src = dir.filePath(QStringLiteral("Kanal07_2024.chn"));
    const QString target = dir.filePath(QStringLiteral("Kanal15_2024.chn"));
    // Ten minute values of 3.0 in channel 07, the source for dust; channel 15 is written from it.
    ASSERT_TRUE(testing::writeChn(src, 10, {}, 3.0));
    if (r.targetIsFolder) ASSERT_TRUE(QDir().mkpath(target));

    ProgramData pd;
    pd.ConfType = 1;
    pd.DataFolder = dir.path() + QStringLiteral("/");
    // The fourth argument is the minute, so the period runs from 00:00 to 00:09, both included.
    pd.TimeFrom = dayNumberOf(2024, 1, 1, 0);
    pd.TimeTo = dayNumberOf(2024, 1, 1, 9);
    pd.DustFactor = 1;
    pd.CorrFactor = 1;
    pd.CorrKind = kCorrKindDust;

    int loads = 0;
    QStringList reported;
    fChange dialog(pd, [&] { ++loads; });
    dialog.setSyncToDisk(false);
    dialog.setFailureReporter([&](const QString& m) { reported << m; });
    dialog.setConfirmation([](const QString&) { return true; });
    dialog.show();
    QTest::keyClicks(dialog.Text1(), QStringLiteral("5"));  // "15"
    ASSERT_TRUE(dialog.OKButton()->isEnabled());
    QTest::mouseClick(dialog.OKButton(), Qt::LeftButton);

    // Holds for both rows: a failed write neither skips the load nor keeps the new factor out of
    // DustFactor.
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(pd.DustFactor, 15.0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Label2()->text(), QStringLiteral("Bitte warten - Berechnung wird durchgeführt!"));
    if (r.targetIsFolder) {
        ASSERT_EQ(reported.size(), 1);
        EXPECT_TRUE(reported[0].contains(QStringLiteral("Kanal15_2024.chn")));
        EXPECT_TRUE(reported[0].contains(QStringLiteral("2024")));
    } else {
        EXPECT_TRUE(reported.isEmpty());
        // Minute 9 is the last of the period: 3.0 * 15 = 45.
        EXPECT_EQ(testing::chnValue(testing::readBytes(target), 9), 45.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, BerechnenRecomputes,
                         ::testing::Values(BerechnenCase{"success", false},
                                           BerechnenCase{"target_is_a_folder", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The source file is there and 15 is typed, so there would be something to compute; the absent
// target file shows that Abbrechen started nothing.
TEST(fChangeTest, AbbrechenChangesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(testing::writeChn(dir.filePath(QStringLiteral("Kanal07_2024.chn")), 10, {}, 3.0));
    ProgramData pd;
    pd.DataFolder = dir.path() + QStringLiteral("/");
    pd.TimeFrom = dayNumberOf(2024, 1, 1, 0);
    pd.TimeTo = dayNumberOf(2024, 1, 1, 9);
    pd.DustFactor = pd.CorrFactor = 1;
    pd.CorrKind = kCorrKindDust;
    int loads = 0;
    fChange dialog(pd, [&] { ++loads; });
    dialog.show();
    QTest::keyClicks(dialog.Text1(), QStringLiteral("5"));
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(pd.DustFactor, 1.0);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Kanal15_2024.chn"))));
}

// The menu entries open the dialog for their kind with the factor in force;
// "Berechnen" ends in the main window's LoadData, "Abbrechen" does not.
struct MenuCase {
    const char* name;
    void (*handler)(MainWindow&);
    bool compute;
    const char* caption;
    const char* shown;
    int32_t kind;
    double factorAfter;  // WindFactor for wind, DustFactor for dust
};
void PrintTo(const MenuCase& row, std::ostream* os) {
    *os << row.name;
}

class CorrectionMenuEntries : public ::testing::TestWithParam<MenuCase> {};

TEST_P(CorrectionMenuEntries, OpenTheDialogForTheirKind) {
    const MenuCase& r = GetParam();
    LocaleGuard locale{QLocale(QLocale::German)};
    QTemporaryDir dir;  // an empty data folder: the computation finds no source
    ASSERT_TRUE(dir.isValid());
    ProgramData pd;
    pd.DataFolder = dir.path() + QStringLiteral("/");
    pd.WindFactor = 1.2;
    pd.DustFactor = 3.0;
    MainWindow w(pd);
    QString caption, label, shown;
    // The handler blocks while its dialog is open. The timer is therefore queued beforehand and
    // fires inside the dialog's own event loop, where it reads the texts and presses a button,
    // which lets the handler return.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<fChange*>(QApplication::activeModalWidget());
        // Without an open dialog the strings stay empty and the comparisons below fail, instead of
        // a null pointer being used.
        if (!d) return;
        // The texts are copied out before the click, because the dialog need not outlive the
        // handler that opened it.
        caption = d->windowTitle();
        label = d->Label1()->text();
        shown = d->Text1()->text();
        if (r.compute) {
            d->setSyncToDisk(false);
            d->setConfirmation([](const QString&) { return true; });
            d->Text1()->setText(QStringLiteral("1,25"));
            d->OKButton()->click();
        } else {
            d->CancelButton()->click();
        }
    });
    // Loads from building the window must not count, so the difference is compared.
    const int loadsBefore = w.loadCount();
    r.handler(w);
    EXPECT_EQ(caption, QString::fromUtf8(r.caption));
    EXPECT_EQ(label, QString::fromUtf8(r.caption) + QStringLiteral(":"));
    EXPECT_EQ(shown, QString::fromUtf8(r.shown));
    EXPECT_EQ(pd.CorrKind, r.kind);
    // The factor belonging to the row's kind; 1,25 set in place of 1,2 ends up in WindFactor
    // although no channel file was there to compute.
    EXPECT_EQ(r.kind == kCorrKindWind ? pd.WindFactor : pd.DustFactor, r.factorAfter);
    EXPECT_EQ(w.loadCount() - loadsBefore, r.compute ? 1 : 0);
    // No channel file; a computation leaves its journal line.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              r.compute ? QStringList{QStringLiteral("Korrekturen.log")} : QStringList());
}

INSTANTIATE_TEST_SUITE_P(Entries, CorrectionMenuEntries,
                         ::testing::Values(MenuCase{"Wind_Abbrechen", menWind_Click, false,
                                                    "Korrekturfaktor Wind", "1,2", kCorrKindWind, 1.2},
                                           MenuCase{"Staub_Abbrechen", menStaub_Click, false,
                                                    "Korrekturfaktor Staub", "3", kCorrKindDust, 3.0},
                                           MenuCase{"Wind_Berechnen", menWind_Click, true,
                                                    "Korrekturfaktor Wind", "1,2", kCorrKindWind, 1.25}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumivex

namespace lumivex {
namespace {

// "Berechnen" refuses a slip with a message and asks before it rewrites;
// a "Nein" or a refused factor writes nothing, not even the journal.
struct GuardCase {
    const char* name;
    const char* typed;
    // True even in the refused rows, so a file left unwritten there is due to the refusal and not
    // to a "Nein".
    bool answer;   // the answer to the question, when it is asked
    bool refused;  // the factor is refused (no question)
    bool written;  // the target file is rewritten
};
void PrintTo(const GuardCase& row, std::ostream* os) {
    *os << row.name;
}
class BerechnenGuards : public ::testing::TestWithParam<GuardCase> {};

// One flag, written, drives the four checks at the end: target file, journal, load and factor
// change together or not at all.
TEST_P(BerechnenGuards, RefuseAskThenJournal) {
    const GuardCase& r = GetParam();
    LocaleGuard locale{QLocale(QLocale::German)};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(testing::writeChn(dir.filePath(QStringLiteral("Kanal07_2024.chn")), 10, {}, 3.0));
    ProgramData pd;
    pd.ConfType = 1;
    // Sixteen entries make index 15, the target channel, valid; its name is part of the question.
    pd.IniChan.resize(16);
    pd.IniChan[15].Name = QStringLiteral("Staub korrigiert");
    pd.DataFolder = dir.path() + QStringLiteral("/");
    pd.ProjectFolder = dir.path() + QStringLiteral("/");
    pd.TimeFrom = dayNumberOf(2024, 1, 1, 0);
    pd.TimeTo = dayNumberOf(2024, 1, 1, 9);
    pd.DustFactor = pd.CorrFactor = 1;
    pd.CorrKind = kCorrKindDust;
    QStringList reported, asked;
    int loads = 0;
    fChange dialog(pd, [&] { ++loads; });
    dialog.setSyncToDisk(false);
    dialog.setFailureReporter([&](const QString& m) { reported << m; });
    // Records the question before answering, so its exact wording and the number of times it was
    // asked can be checked.
    dialog.setConfirmation([&](const QString& q) {
        asked << q;
        return r.answer;
    });
    dialog.show();
    // setText replaces the shown 1 in one step; the text must differ from 1 as a factor, or the
    // button asserted below would stay disabled.
    dialog.Text1()->setText(QString::fromUtf8(r.typed));
    ASSERT_TRUE(dialog.OKButton()->isEnabled());
    QTest::mouseClick(dialog.OKButton(), Qt::LeftButton);

    // A declined question is no failure, so nothing is reported for it.
    EXPECT_EQ(reported.size(), r.refused ? 1 : 0) << reported.join(QLatin1Char('|')).toStdString();
    if (r.refused) {
        EXPECT_TRUE(asked.isEmpty());
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open for a corrected factor";
    } else {
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0], QStringLiteral("Kanal 15 (Staub korrigiert), Datei 2024, 01.01.2024 00:00 – "
                                           "01.01.2024 00:09 werden neu berechnet."));
    }
    EXPECT_EQ(QFileInfo::exists(dir.filePath(QStringLiteral("Kanal15_2024.chn"))), r.written);
    EXPECT_EQ(QFileInfo::exists(dir.filePath(QStringLiteral("Korrekturen.log"))), r.written);
    EXPECT_EQ(loads, r.written ? 1 : 0);
    EXPECT_EQ(pd.DustFactor, r.written ? 0.5 : 1.0);
}

// Zero, abc (read as 0) and -0,5 all differ from 1, which enables the button; the refusal comes
// with the press. 0,5 passes, and the answer then decides whether DustFactor becomes 0.5.
INSTANTIATE_TEST_SUITE_P(Factors, BerechnenGuards,
                         ::testing::Values(GuardCase{"zero_refused", "0", true, true, false},
                                           GuardCase{"no_number_refused", "abc", true, true, false},
                                           GuardCase{"negative_refused", "-0,5", true, true, false},
                                           GuardCase{"answered_no", "0,5", false, false, false},
                                           GuardCase{"answered_yes", "0,5", true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The factor applied last, from the journal, where it differs from the one in force.
TEST(fChangeTest, ShowsTheFactorAppliedLast) {
    LocaleGuard locale{QLocale(QLocale::German)};
    QTemporaryDir dir;
    ProgramData pd;
    pd.ProjectFolder = dir.path() + QStringLiteral("/");
    pd.CorrKind = kCorrKindWind;
    pd.CorrFactor = 1;
    QFile journal(dir.filePath(QStringLiteral("Korrekturen.log")));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    // Tab-separated fields: the kind is third, matching CorrKind above, and the fifth, 0.9, is the
    // factor the dialog reports, along with the date from the first field. 2026-12-18 becomes
    // 18.12.2026.
    journal.write(
        "2026-12-18T14:05:00\tmueller\twind\t1\t0.9\t2025-01-01T00:00/2026-12-31T23:59\t"
        "Kanal06_2025.chn,Kanal06_2026.chn\tok\n");
    // Closing flushes the line to disk before a dialog reads it.
    journal.close();
    {
        // The label is filled on construction; the dialog is not shown. CorrFactor is 1 here, so
        // 0.9 counts as different.
        fChange dialog(pd, {});
        EXPECT_EQ(dialog.Label2()->text(), QStringLiteral("zuletzt angewendet: 0,9 am 18.12.2026"));
    }
    pd.CorrFactor = 0.9;
    fChange same(pd, {});
    EXPECT_EQ(same.Label2()->text(), QString()) << "the factor in force is the one applied last";
}

}  // namespace
}  // namespace lumivex

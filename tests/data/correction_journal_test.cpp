/*
 * Checks what surrounds a correction run: the typed factor is accepted or refused, the question
 * names the channel, files and period about to be rewritten, and the outcome goes into a journal
 * from which the last applied factor is read back. The question and journal tests take their
 * project from windProject() and change only the fields they are about. Journal lines are built by
 * correctionJournalEntry, appended to a file in a temporary folder, then read both as raw bytes
 * and through lastAppliedCorrection. The last test hands bad factors straight to
 * RecomputeCorrection, which has to refuse them itself.
 */
#include "data/correction_journal.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "config/program_data.h"
#include "data/correction.h"
#include "support/unwritable_folder.h"

namespace lumivex {
namespace {

// The factor a user types: one number, finite, above 0; a slip is refused
// with a message (the dialog shows it, the command line exits with 2).
struct FactorCase {
    const char* name;
    const char* text;
    double factor;  // 0: refused
};
// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in a
// failure instead of the struct's bytes.
void PrintTo(const FactorCase& row, std::ostream* os) {
    *os << row.name;
}
class CheckCorrFactor : public ::testing::TestWithParam<FactorCase> {};

TEST_P(CheckCorrFactor, RefusesSlips) {
    const FactorCase& r = GetParam();
    const Result<double> f = checkCorrFactor(QString::fromUtf8(r.text));
    // An accepted factor is above 0, so 0 is free to mark the refused rows, which must give both
    // the error code and a text to show.
    if (r.factor > 0) {
        ASSERT_TRUE(f.ok()) << f.error().message.toStdString();
        EXPECT_EQ(f.value(), r.factor);
    } else {
        ASSERT_FALSE(f.ok());
        EXPECT_TRUE(f.error().is(kCorrBadFactor));
        EXPECT_FALSE(f.error().message.isEmpty());
    }
}

// The whole text has to be a number: "0,9x" is refused here, while parseCorrFactor takes the
// number in front and ignores the rest. 1e999 is well formed but beyond a double's range, so it
// falls under the finite rule.
INSTANTIATE_TEST_SUITE_P(
    Texts, CheckCorrFactor,
    ::testing::Values(FactorCase{"comma", "0,9", 0.9}, FactorCase{"point", "0.9", 0.9},
                      FactorCase{"blanks_around", " 1,25 ", 1.25}, FactorCase{"empty", "", 0},
                      FactorCase{"letters", "abc", 0}, FactorCase{"zero", "0", 0},
                      FactorCase{"zero_with_comma", "0,0", 0}, FactorCase{"negative", "-0,9", 0},
                      FactorCase{"number_then_letters", "0,9x", 0}, FactorCase{"overflow", "1e999", 0},
                      FactorCase{"nan", "nan", 0}, FactorCase{"infinity", "inf", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CheckCorrFactor, ZeroIsToldWhyItIsRefused) {
    const Result<double> f = checkCorrFactor(QStringLiteral("0"));
    ASSERT_FALSE(f.ok());
    EXPECT_TRUE(f.error().message.contains(QStringLiteral("größer als 0")))
        << f.error().message.toStdString();
}

// Sixteen channels make index 15, the dust target, valid beside index 6, the wind target. The
// period runs from the first minute of 2025 to the last of 2026 (23 * 60 + 59 = 1439), so it
// touches exactly two year files.
ProgramData windProject() {
    ProgramData pd;
    pd.ConfType = 1;
    pd.IniChan.resize(16);
    pd.IniChan[6].Name = QStringLiteral("Windlast korrigiert");
    pd.IniChan[15].Name = QStringLiteral("Staub korrigiert");
    pd.TimeFrom = dayNumberOf(2025, 1, 1, 0);
    pd.TimeTo = dayNumberOf(2026, 12, 31, 23 * 60 + 59);
    return pd;
}

TEST(CorrectionQuestion, NamesChannelFilesAndPeriod) {
    ProgramData pd = windProject();
    EXPECT_EQ(correctionQuestion(pd, kCorrKindWind),
              QStringLiteral("Kanal 6 (Windlast korrigiert), Dateien 2025 und 2026, 01.01.2025 00:00 – "
                             "31.12.2026 23:59 werden neu berechnet."));
    pd.TimeFrom = dayNumberOf(2024, 3, 15, 0);
    EXPECT_EQ(correctionQuestion(pd, kCorrKindDust),
              QStringLiteral("Kanal 15 (Staub korrigiert), Dateien 2024, 2025 und 2026, 15.03.2024 00:00 – "
                             "31.12.2026 23:59 werden neu berechnet."));
    // A period inside one year changes the wording to the singular "Datei", and a channel without
    // a name loses its brackets too.
    pd.TimeFrom = dayNumberOf(2026, 3, 15, 0);
    pd.IniChan[6].Name.clear();
    EXPECT_EQ(
        correctionQuestion(pd, kCorrKindWind),
        QStringLiteral("Kanal 6, Datei 2026, 15.03.2026 00:00 – 31.12.2026 23:59 werden neu berechnet."));
}

TEST(CorrectionJournal, OneTabSeparatedLinePerRunAndTheLastAppliedFactor) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ProgramData pd = windProject();
    // The folder ends in a backslash, yet the journal path must come out with the separators Qt
    // uses.
    pd.ProjectFolder = dir.path() + QStringLiteral("\\");
    const QString path = correctionJournalPath(pd);
    EXPECT_EQ(path, dir.filePath(QStringLiteral("Korrekturen.log")));

    CorrectionJournalEntry e = correctionJournalEntry(pd, kCorrKindWind, 1.0, 0.9, Status());
    // Time and user are overwritten with fixed values so that the whole line can be compared.
    e.when = QDateTime(QDate(2026, 12, 18), QTime(14, 5, 0));
    e.user = QStringLiteral("mueller");
    EXPECT_EQ(correctionJournalLine(e).toStdString(),
              "2026-12-18T14:05:00\tmueller\twind\t1\t0.9\t2025-01-01T00:00/2026-12-31T23:59\t"
              "Kanal06_2025.chn,Kanal06_2026.chn\tok");
    ASSERT_TRUE(appendCorrectionJournal(path, e).ok());
    // A failed run is kept too, but is not the factor applied last.
    CorrectionJournalEntry failed = correctionJournalEntry(
        pd, kCorrKindWind, 0.9, 0.8, Error(kCorrTargetUnwritable, QStringLiteral("voll\tx")));
    ASSERT_TRUE(appendCorrectionJournal(path, failed).ok());
    CorrectionJournalEntry dust = correctionJournalEntry(pd, kCorrKindDust, 1.0, 2.0, Status());
    ASSERT_TRUE(appendCorrectionJournal(path, dust).ok());

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    // Three entries make four pieces, since the last line also ends in a newline and leaves an
    // empty piece behind it.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1].split('\t').size(), 8) << "a tab in the message must not add a column";
    EXPECT_TRUE(lines[1].endsWith("Fehler: voll x"));

    // The failed wind run with 0.8 and the dust run with 2.0 come later in the file, but neither
    // may replace the 0.9.
    const auto wind = lastAppliedCorrection(path, kCorrKindWind);
    ASSERT_TRUE(wind.has_value());
    EXPECT_EQ(wind->factor, 0.9);
    EXPECT_EQ(wind->when.date(), QDate(2026, 12, 18));
    // The default locale decides between "0,9" and "0.9" and holds for the whole process, so it is
    // set back right after the check.
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(lastAppliedText(*wind), QStringLiteral("zuletzt angewendet: 0,9 am 18.12.2026"));
    QLocale::setDefault(QLocale::c());
    const auto dustLast = lastAppliedCorrection(path, kCorrKindDust);
    ASSERT_TRUE(dustLast.has_value());
    EXPECT_EQ(dustLast->factor, 2.0);
    EXPECT_FALSE(lastAppliedCorrection(dir.filePath(QStringLiteral("fehlt.log")), kCorrKindWind).has_value());
}

TEST(CorrectionJournal, AFolderThatCannotBeWrittenIsAnErrorNamingTheFile) {
    testing::UnwritableFolder locked;
    const QString path = locked.filePath(QStringLiteral("Korrekturen.log"));
    const Status s = appendCorrectionJournal(path, CorrectionJournalEntry{});
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.error().is(kCorrJournalUnwritable));
    EXPECT_EQ(s.error().file, path);
    EXPECT_TRUE(locked.entries().isEmpty());
}

TEST(RecomputeCorrection, RefusesAFactorThatWouldEmptyTheChannel) {
    QTemporaryDir dir;
    ProgramData pd = windProject();
    pd.DataFolder = dir.path() + QStringLiteral("/");
    pd.WindFactor = 1.2;
    for (double f : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
        const Status s = RecomputeCorrection(pd, kCorrKindWind, f);
        ASSERT_FALSE(s.ok()) << f;
        EXPECT_TRUE(s.error().is(kCorrBadFactor));
        EXPECT_EQ(pd.WindFactor, 1.2) << "the factor in force stays";
    }
    // A refusal comes before any output: no target file and no leftover may appear in the data
    // folder.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace lumivex

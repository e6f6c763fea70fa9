/*
 * Checks a typed factor, words the question put to the user, and keeps a tab-separated journal of
 * correction runs. An entry is filled by correctionJournalEntry after the run, turned into text by
 * correctionJournalLine and added by appendCorrectionJournal. lastAppliedCorrection reads the same
 * file back by column position, so the writer's field order and the reader's indexes must change
 * together. The question and the entry both take their years from periodYears, so they name the
 * same span of files.
 */
#include "data/correction_journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cmath>

#include "config/program_data.h"
#include "data/channel_file.h"
#include "data/correction.h"
#include "util/machine_number.h"
#include "util/windows_path.h"

namespace lumivex {

namespace {

const QString kJournalName = QStringLiteral("Korrekturen.log");

// These words are also what lastAppliedCorrection compares with; changing one would hide the lines
// already in a journal.
QString kindName(int32_t kind) {
    return kind == kCorrKindDust ? QStringLiteral("dust") : QStringLiteral("wind");
}

QString isoMinute(DayNumber t) {
    return toQDateTime(t).toString(QStringLiteral("yyyy-MM-ddTHH:mm"));
}

QString germanMinute(DayNumber t) {
    return toQDateTime(t).toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

QList<int> periodYears(const ProgramData& pd) {
    QList<int> years;
    for (int y = civilDateOf(pd.TimeFrom).year; y <= civilDateOf(pd.TimeTo).year; ++y) years << y;
    return years;
}

}  // namespace

Result<double> checkCorrFactor(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    t = t.trimmed();
    const std::optional<double> v = machineNumber(t);
    // The finite test has to come before the sign test: a NaN would pass *v <= 0 as false and be
    // returned as a factor. The message quotes the text as typed, with its comma, not the
    // converted copy.
    if (!v || !std::isfinite(*v))
        return Error(kCorrBadFactor,
                     QStringLiteral("„%1“ ist kein Korrekturfaktor. Bitte eine Zahl größer als 0 eingeben.")
                         .arg(text.trimmed()));
    if (*v <= 0)
        return Error(kCorrBadFactor, *v == 0 ? QStringLiteral("Der Korrekturfaktor muss größer als 0 sein; "
                                                              "0 würde jeden Wert des Zeitraums löschen.")
                                             : QStringLiteral("Der Korrekturfaktor muss größer als 0 sein."));
    return *v;
}

QString correctionQuestion(const ProgramData& pd, int32_t corrKind) {
    const std::optional<CorrectionChannels> chans = correctionChannels(corrKind);
    const int32_t target = chans ? chans->target : 0;
    QString channel = QStringLiteral("Kanal %1").arg(target);
    // The name is optional: a target of 0 (unknown kind), one beyond the channel table or one
    // without a name leaves just the number.
    if (target > 0 && size_t(target) < pd.IniChan.size() && !pd.IniChan[size_t(target)].Name.isEmpty())
        channel += QStringLiteral(" (%1)").arg(pd.IniChan[size_t(target)].Name);
    const QList<int> years = periodYears(pd);
    QString files;
    if (years.size() == 1) {
        files = QStringLiteral("Datei %1").arg(years.front());
    } else {
        QStringList front;
        // Collects all years but the last, which is joined with "und": 2024 to 2026 gives "Dateien
        // 2024, 2025 und 2026".
        for (qsizetype i = 0; i + 1 < years.size(); ++i) front << QString::number(years[i]);
        files = QStringLiteral("Dateien %1 und %2").arg(front.join(QStringLiteral(", "))).arg(years.back());
    }
    // The arg overload with several strings fills all places in one pass, so a "%1" inside a
    // channel name is not replaced again.
    return QStringLiteral("%1, %2, %3 – %4 werden neu berechnet.")
        .arg(channel, files, germanMinute(pd.TimeFrom), germanMinute(pd.TimeTo));
}

QString correctionJournalLine(const CorrectionJournalEntry& e) {
    QStringList fields;
    // The shortest text that reads back as the same number, "." as decimal point.
    const auto number = [](double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); };
    // Eight fields in fixed order. The reader uses index 0 (time), 2 (kind), 4 (new factor) and 7
    // (result), so a new field may only go at the end.
    fields << e.when.toString(Qt::ISODate) << e.user << kindName(e.kind) << number(e.oldFactor)
           << number(e.newFactor) << isoMinute(e.timeFrom) + QLatin1Char('/') + isoMinute(e.timeTo)
           << e.files.join(QLatin1Char(',')) << e.result;
    // A field must not break the line or the columns.
    for (QString& f : fields) {
        f.replace(QLatin1Char('\t'), QLatin1Char(' '));
        f.replace(QLatin1Char('\n'), QLatin1Char(' '));
        f.replace(QLatin1Char('\r'), QLatin1Char(' '));
    }
    return fields.join(QLatin1Char('\t'));
}

QString correctionJournalPath(const ProgramData& pd) {
    const QString folder = !pd.ProjectFolder.isEmpty() ? pd.ProjectFolder
                           : !pd.ConfFolder.isEmpty()  ? pd.ConfFolder
                                                       : ChannelFolder(pd);
    // With no folder to resolve, the bare name is returned, which is then relative to the working
    // directory.
    const QString local = resolvePath(folder);
    return local.isEmpty() ? kJournalName : QDir(local).filePath(kJournalName);
}

CorrectionJournalEntry correctionJournalEntry(const ProgramData& pd, int32_t corrKind, double oldFactor,
                                              double newFactor, const Status& result) {
    CorrectionJournalEntry e;
    e.when = QDateTime::currentDateTime();
    // Drops the milliseconds, so the entry holds the same time that its Qt::ISODate text gives
    // when read back.
    e.when.setTime(QTime(e.when.time().hour(), e.when.time().minute(), e.when.time().second()));
    e.user = currentUserName();
    e.kind = corrKind;
    e.oldFactor = oldFactor;
    e.newFactor = newFactor;
    e.timeFrom = pd.TimeFrom;
    e.timeTo = pd.TimeTo;
    // Lists the target file of every year in the period, also years the run skipped or did not
    // reach; an unknown kind leaves the list empty.
    if (const std::optional<CorrectionChannels> chans = correctionChannels(corrKind))
        for (int y : periodYears(pd)) e.files << ChannelFileName(chans->target, y);
    // A successful run keeps the default "ok" of the struct, the exact text lastAppliedCorrection
    // looks for.
    if (!result.ok()) e.result = QStringLiteral("Fehler: ") + result.error().message;
    return e;
}

Status appendCorrectionJournal(const QString& path, const CorrectionJournalEntry& e) {
    const QByteArray line = (correctionJournalLine(e) + QLatin1Char('\n')).toUtf8();
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return Error(kCorrJournalUnwritable, f.errorString(), path);
    const qint64 before = f.size();
    // write may only fill QFile's buffer, so a full disk can first show up in flush; both must
    // succeed.
    if (f.write(line) != line.size() || !f.flush()) {
        // The error is taken before the resize, which could replace errorString with its own
        // outcome.
        const Error err(kCorrJournalUnwritable, f.errorString(), path);
        // A part of a line would spoil the next one: the file is cut back.
        f.resize(before);
        return err;
    }
    return {};
}

std::optional<AppliedCorrection> lastAppliedCorrection(const QString& path, int32_t corrKind) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    std::optional<AppliedCorrection> last;
    const QString kind = kindName(corrKind);
    while (!f.atEnd()) {
        const QStringList fields = QString::fromUtf8(f.readLine()).trimmed().split(QLatin1Char('\t'));
        // The size test must come first, as it guards the indexes after it. Failed runs are
        // skipped: an "ok" line with 0.9 followed by a "Fehler: " line with 1.2 still yields 0.9.
        if (fields.size() < 8 || fields[2] != kind || fields[7] != QLatin1String("ok")) continue;
        const std::optional<double> factor = machineNumber(fields[4]);
        const QDateTime when = QDateTime::fromString(fields[0], Qt::ISODate);
        if (!factor || !when.isValid()) continue;
        // Lines are appended in order of time, so the last match wins and the scan goes on to the
        // end of the file.
        last = AppliedCorrection{*factor, when};
    }
    return last;
}

QString lastAppliedText(const AppliedCorrection& a) {
    const QLocale locale;
    QLocale plain = locale;
    // Without group separators a German locale shows 1234.5 as "1234,5", which checkCorrFactor
    // accepts; "1.234,5" would turn into "1.234.5" and be refused.
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return QStringLiteral("zuletzt angewendet: %1 am %2")
        .arg(plain.toString(a.factor, 'g', QLocale::FloatingPointShortest),
             a.when.date().toString(QStringLiteral("dd.MM.yyyy")));
}

QString currentUserName() {
    // The first variable that is set and not empty wins; the "?" below keeps the journal column
    // filled.
    for (const char* var : {"USER", "USERNAME", "LOGNAME"}) {
        const QString v = qEnvironmentVariable(var);
        if (!v.isEmpty()) return v;
    }
    return QStringLiteral("?");
}

}  // namespace lumivex

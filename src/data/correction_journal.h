#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "util/day_number.h"
#include "util/result.h"

namespace lumivex {

struct ProgramData;

// The guards and the record around a correction run (runCorrection): the
// factor is checked before anything is written, the user is told what will
// be rewritten, and each run leaves one line in the project's journal
// "Korrekturen.log" beside its ini.

// The factor typed into the dialog or given to the command line: every ","
// read as ".", blanks removed at both ends, then the whole text must be one
// number, finite and greater than 0. A slip ("", "abc", "0", "-1", "1e999")
// is refused with a German message for the user; nothing may be written then.
Result<double> checkCorrFactor(const QString& text);

// "Kanal 6 (Windlast korrigiert), Dateien 2025 und 2026, 01.01.2025 00:00 –
// 31.12.2026 23:59 werden neu berechnet.": the target channel with its name
// from the channel table, the years of its yearly files, the project period.
QString correctionQuestion(const ProgramData& pd, int32_t corrKind);

// One line of the journal (UTF-8, tab-separated, no line end): ISO time of
// the end of the run, user name, kind ("wind"/"dust"), old factor, new
// factor (numbers as machine text, "." as decimal point), the period
// (ISO start "/" ISO end), the target files (names, "," between them), and
// the result ("ok", or "Fehler: " and the message).
struct CorrectionJournalEntry {
    QDateTime when;
    QString user;
    int32_t kind = 0;
    double oldFactor = 0;
    double newFactor = 0;
    DayNumber timeFrom = 0;
    DayNumber timeTo = 0;
    QStringList files;
    QString result = QStringLiteral("ok");
};
QString correctionJournalLine(const CorrectionJournalEntry& e);

// The journal of the loaded project: Korrekturen.log in its project folder
// (ProjectFolder; ConfFolder for a project ini opened by itself; else the
// data folder), local path.
QString correctionJournalPath(const ProgramData& pd);

// The entry for a run of corrKind with the given factors over the project's
// period, at the current time by the current user.
CorrectionJournalEntry correctionJournalEntry(const ProgramData& pd, int32_t corrKind, double oldFactor,
                                              double newFactor, const Status& result);

// Appends the line and its line end in one write; the file is created when
// missing, its folder is not. On failure the Error names the file.
Status appendCorrectionJournal(const QString& path, const CorrectionJournalEntry& e);

// The last successful run of corrKind in the journal at path: its new factor
// and its time; nullopt when there is none (or no journal).
struct AppliedCorrection {
    double factor = 0;
    QDateTime when;
};
std::optional<AppliedCorrection> lastAppliedCorrection(const QString& path, int32_t corrKind);

// "zuletzt angewendet: 0,9 am 18.12.2026" in the user's locale.
QString lastAppliedText(const AppliedCorrection& a);

// The name of the user running the program, for the journal.
QString currentUserName();

}  // namespace lumivex

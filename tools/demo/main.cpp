/*
 * Turns the command line into a folder, a day and a refresh flag, then leaves the writing to
 * writeDemoDatabase. All arguments are parsed before that call, so a wrong one ends the program
 * with code 2 and nothing written. Code 1 means that a file failed, 0 that the database was
 * written or a refresh found it current.
 */
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <cstring>

#include "demo_database.h"
#include "lumivex_version.h"

static const char kUsage[] = "Usage: lumivex-demo FOLDER [--today YYYY-MM-DD] [--refresh]\n";

// lumivex-demo <folder> [--today YYYY-MM-DD] [--refresh]
// Writes the demo project database into the folder. --today fixes the day the
// data runs up to (default: the current date). --refresh writes nothing when
// the folder already holds the database of that day from this writer.
int main(int argc, char** argv) {
    // Answered only as the sole argument; next to others, --version and --help end in code 2 from
    // the loop below.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("lumivex-demo %s\n", LUMIVEX_VERSION);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::printf(
            "%s"
            "Writes the demo project database of the Lumivex viewer into FOLDER (made when\n"
            "missing): ZEK.ini, faktoren.cfg, the projects under Data/ and a station\n"
            "under Station/, with minute data up to today.\n"
            "\n"
            "Options:\n"
            "  --today YYYY-MM-DD  the last day of data (default: the current date)\n"
            "  --refresh           write nothing when FOLDER already holds the database of\n"
            "                      that day from this program\n"
            "  --help              show this help\n"
            "  --version           show the version\n",
            kUsage);
        return 0;
    }
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    QDate today = QDate::currentDate();
    QString folder;
    bool refresh = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // ++i consumes the date, so the loop does not take it for the folder. A trailing --today
        // has no value, fails this test and ends in the usage branch.
        if (args[i] == QLatin1String("--today") && i + 1 < args.size()) {
            today = QDate::fromString(args[++i], QStringLiteral("yyyy-MM-dd"));
            // Also catches well-formed text that names no real day, such as 2023-02-30.
            if (!today.isValid()) {
                std::fprintf(stderr, "lumivex-demo: --today needs a date YYYY-MM-DD\n");
                return 2;
            }
        } else if (args[i] == QLatin1String("--refresh")) {
            refresh = true;
        } else if (folder.isEmpty() && !args[i].startsWith(QLatin1String("--"))) {
            folder = args[i];
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (folder.isEmpty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // The program's own file time serves as writerTime, so a rebuilt program outdates an older
    // database.
    if (refresh && lumivex::demo::demoDatabaseIsCurrent(
                       folder, today, QFileInfo(QCoreApplication::applicationFilePath()).lastModified()))
        return 0;
    const QString failed = lumivex::demo::writeDemoDatabase(folder, today);
    if (!failed.isEmpty()) {
        // The temporary byte array lives until the call ends, so constData() stays valid.
        std::fprintf(stderr, "lumivex-demo: cannot write %s\n", failed.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

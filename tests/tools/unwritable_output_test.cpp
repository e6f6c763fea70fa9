// Every writer of the command line, into a folder it may not write: one
// line on stderr that names the file, exit status 1, nothing left behind.
// Each writer runs twice: into a folder mounted read-only (root) or without
// write permission (any other user), and as an unprivileged user into a
// folder of another user (as root the programs run as "nobody"), so that a
// permission fault fails here also when the suite runs as root.
#include <gtest/gtest.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/program_run.h"
#include "support/unwritable_folder.h"

namespace lumivex {
namespace {

using testing::ProgramRun;
using testing::runProgram;
using testing::RunSettings;

enum class Folder { ReadOnly, OtherUsers };

struct WriterCase {
    const char* name;
    Folder folder;
    // The command's arguments; "@OUT" stands for the file written, "@PROJECT"
    // for the project folder (Nordhafen of the demo database).
    QStringList args;
    const char* file;  // the file's name in the folder; nullptr: written into the project
};
void PrintTo(const WriterCase& row, std::ostream* os) {
    *os << row.name;
}

// One demo database for the suite, readable by every user; for the
// correction a second one whose data folder the program may not write.
class UnwritableOutput : public ::testing::TestWithParam<WriterCase> {
protected:
    static void SetUpTestSuite() {
        s_root = new QTemporaryDir;
        ASSERT_TRUE(s_root->isValid());
        QFile::setPermissions(s_root->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                  QFile::ExeOther);
        const ProgramRun r = runProgram(QStringLiteral("lumivex-demo"),
                                        {s_root->filePath(QStringLiteral("Demo")), QStringLiteral("--today"),
                                         QStringLiteral("2024-03-15")});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        // The scratch home of the unprivileged user (its runtime, cache and
        // configuration folders), owned by that user.
        s_home = s_root->filePath(QStringLiteral("home"));
        QDir().mkpath(s_home + QStringLiteral("/runtime"));
        if (testing::runningAsRoot())
            ASSERT_TRUE(testing::runQuietly(QStringLiteral("chown"),
                                            {QStringLiteral("-R"), QStringLiteral("nobody:"), s_home}));
        QFile::setPermissions(s_home + QStringLiteral("/runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    static void TearDownTestSuite() {
        delete s_root;
        s_root = nullptr;
    }

    static QString project() { return s_root->filePath(QStringLiteral("Demo/Data/Nordhafen")); }

    // Runs lumivex-cli; as the unprivileged user when asked and running as root.
    static ProgramRun cli(const QStringList& args, bool unprivileged) {
        RunSettings how;
        how.lang = QStringLiteral("de_DE.UTF-8");
        if (unprivileged && testing::runningAsRoot()) {
            how.asUser = QStringLiteral("nobody");
            how.extra.insert(QStringLiteral("HOME"), s_home);
            how.extra.insert(QStringLiteral("XDG_RUNTIME_DIR"), s_home + QStringLiteral("/runtime"));
            how.extra.insert(QStringLiteral("XDG_CACHE_HOME"), s_home + QStringLiteral("/cache"));
            how.extra.insert(QStringLiteral("XDG_CONFIG_HOME"), s_home + QStringLiteral("/config"));
        }
        return runProgram(QStringLiteral("lumivex-cli"), args, how);
    }

    static QTemporaryDir* s_root;
    static QString s_home;
};
QTemporaryDir* UnwritableOutput::s_root = nullptr;
QString UnwritableOutput::s_home;

TEST_P(UnwritableOutput, OneLineExitOneNothingLeft) {
    const WriterCase& r = GetParam();
    testing::UnwritableFolder readOnly;
    testing::FolderNobodyCannotWrite othersFolder;
    const bool other = r.folder == Folder::OtherUsers;
    QString folder = other ? othersFolder.path() : readOnly.path();
    QString projectFolder = project();
    if (!r.file) {
        // The correction writes into the project's data folder: a copy of the
        // database lies in the other user's folder, its files that user's.
        ASSERT_TRUE(othersFolder.copyIn(s_root->filePath(QStringLiteral("Demo")), QStringLiteral("Demo")));
        projectFolder = folder + QStringLiteral("/Demo/Data/Nordhafen");
        folder = projectFolder + QStringLiteral("/Messwerte");
    }
    const QString out = r.file ? QDir(folder).filePath(QString::fromUtf8(r.file)) : QString();
    const auto listing = [&folder] {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };
    const QStringList before = listing();
    QStringList args;
    for (QString a : r.args)
        args << a.replace(QStringLiteral("@OUT"), out).replace(QStringLiteral("@PROJECT"), projectFolder);

    const ProgramRun run = cli(args, other);
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << run.err.toStdString();
    EXPECT_TRUE(lines[0].contains(r.file ? out : QStringLiteral("Kanal06_"))) << run.err.toStdString();
    EXPECT_EQ(listing(), before) << "a file was left behind";
    if (!r.file)
        EXPECT_FALSE(QFile::exists(projectFolder + QStringLiteral("/Korrekturen.log")))
            << "the journal of a run that could not write";
}

std::vector<WriterCase> writerCases() {
    const QStringList period{QStringLiteral("--from"), QStringLiteral("2024-03-14"), QStringLiteral("--to"),
                             QStringLiteral("2024-03-15")};
    const auto channel = [&period](const char* n) {
        return QStringList{QStringLiteral("--project"), QStringLiteral("@PROJECT"), QStringLiteral("--chan"),
                           QString::fromLatin1(n)} +
               period;
    };
    const QStringList out{QStringLiteral("@OUT")};
    struct Writer {
        const char* name;
        QStringList args;
        const char* file;
    };
    const std::vector<Writer> writers = {
        {"render_picture",
         QStringList{QStringLiteral("render"), QStringLiteral("--out")} + out + channel("4"), "bild.png"},
        {"rose_picture", QStringList{QStringLiteral("rose"), QStringLiteral("--out")} + out + channel("8"),
         "rose.png"},
        {"rose_pdf", QStringList{QStringLiteral("rose"), QStringLiteral("--out")} + out + channel("8"),
         "rose.pdf"},
        {"report_pdf", QStringList{QStringLiteral("report"), QStringLiteral("--pdf")} + out + channel("4"),
         "bericht.pdf"},
        {"wind_rose_picture",
         QStringList{QStringLiteral("windrose"), QStringLiteral("--out")} + out + channel("8"), "rose.png"},
        {"list_csv", QStringList{QStringLiteral("list"), QStringLiteral("--csv")} + out + channel("4"),
         "liste.csv"},
        {"diagram_pdf", QStringList{QStringLiteral("print"), QStringLiteral("--pdf")} + out + channel("4"),
         "diagramm.pdf"},
        {"list_pdf",
         QStringList{QStringLiteral("print"), QStringLiteral("--list"), QStringLiteral("--pdf")} + out +
             channel("4"),
         "liste.pdf"},
        {"batch_pdf",
         QStringList{QStringLiteral("batch"), QStringLiteral("--pdf")} + out +
             QStringList{QStringLiteral("--project"), QStringLiteral("@PROJECT"),
                         QStringLiteral("--channels"), QStringLiteral("4,5")} +
             period,
         "sammeldruck.pdf"},
        // Into the project's own data folder, which is not the user's: only
        // as the unprivileged user.
        {"correction",
         {QStringLiteral("correct"), QStringLiteral("--project"), QStringLiteral("@PROJECT"),
          QStringLiteral("--kind"), QStringLiteral("wind"), QStringLiteral("--factor"),
          QStringLiteral("0.9")},
         nullptr},
    };
    static std::vector<std::string> names;  // the rows' names live as long as the rows
    std::vector<std::pair<const Writer*, Folder>> rows;
    for (const Writer& w : writers)
        for (Folder f : {Folder::ReadOnly, Folder::OtherUsers})
            if (w.file || f == Folder::OtherUsers) rows.emplace_back(&w, f);
    names.clear();
    for (const auto& [w, f] : rows)
        names.push_back(std::string(w->name) +
                        (f == Folder::ReadOnly ? "_read_only_folder" : "_other_users_folder"));
    std::vector<WriterCase> cases;
    for (size_t k = 0; k < rows.size(); ++k)
        cases.push_back(
            WriterCase{names[k].c_str(), rows[k].second, rows[k].first->args, rows[k].first->file});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Writers, UnwritableOutput, ::testing::ValuesIn(writerCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumivex

// A kill of "lumivex-cli correct" in the middle of a multi-year run leaves
// every year file of the target channel either byte-identical to before or
// complete: never a half-written year.
#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <map>
#include <thread>

#include "support/chn_fixture.h"

namespace {

using lumivex::testing::writeChnWith;

constexpr int kFirstYear = 2018;
constexpr int kLastYear = 2020;

QString cli() {
    return QStringLiteral(LUMIVEX_BIN_DIR "/lumivex-cli");
}

QString chn(const QString& root, int chan, int year) {
    return root + QStringLiteral("/Daten/Kanal%1_%2.chn").arg(chan, 2, 10, QLatin1Char('0')).arg(year);
}

// Content hash of each target year file; an empty entry for a missing file.
std::map<int, QByteArray> targetHashes(const QString& root) {
    std::map<int, QByteArray> hashes;
    for (int y = kFirstYear; y <= kLastYear; ++y) {
        QFile f(chn(root, 6, y));
        if (!f.open(QIODevice::ReadOnly)) {
            hashes[y] = QByteArray();
            continue;
        }
        QCryptographicHash h(QCryptographicHash::Sha1);
        h.addData(&f);
        hashes[y] = h.result();
    }
    return hashes;
}

bool copyFolder(const QString& from, const QString& to) {
    if (!QDir().mkpath(to)) return false;
    for (const QFileInfo& e : QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString dst = to + QLatin1Char('/') + e.fileName();
        if (e.isDir() ? !copyFolder(e.filePath(), dst) : !QFile::copy(e.filePath(), dst)) return false;
    }
    return true;
}

QStringList correctArgs(const QString& root) {
    return {QStringLiteral("correct"),        QStringLiteral("--kind"), QStringLiteral("wind"),
            QStringLiteral("--factor"),       QStringLiteral("2,5"),    QStringLiteral("--config"),
            root + QStringLiteral("/ZEK.ini")};
}

TEST(CorrectKillTest, EveryYearFileOldOrComplete) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString run = tmp.filePath(QStringLiteral("run"));
    const QString oracle = tmp.filePath(QStringLiteral("oracle"));
    ASSERT_TRUE(QDir().mkpath(run + QStringLiteral("/Daten")));
    {
        QFile ini(run + QStringLiteral("/ZEK.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(
            "PROJEKTNAME=Kill\r\nDATAFOLDER=Daten\r\nZEITVON=01.01.2018 00:00\r\nZEITBIS=31.12.2020 23:59\r\n"
            "WINDFAKTOR=1\r\nSTAUBFAKTOR=1\r\n");
    }
    // Full years of both sources; old targets in every year but one.
    for (int y = kFirstYear; y <= kLastYear; ++y) {
        const qint64 minutes = (QDate::isLeapYear(y) ? 366 : 365) * 1440;
        ASSERT_TRUE(
            writeChnWith(chn(run, 4, y), minutes, [y](qint64 m) { return 1.0 + double((m + y) % 50); }));
        ASSERT_TRUE(writeChnWith(chn(run, 5, y), minutes, [](qint64 m) { return double(m % 360); }));
        if (y != kLastYear)
            ASSERT_TRUE(writeChnWith(
                chn(run, 6, y), minutes, [](qint64) { return -1.0; }, 'O'));
    }
    const auto before = targetHashes(run);
    const QString pristine = tmp.filePath(QStringLiteral("pristine"));
    ASSERT_TRUE(copyFolder(run, pristine));

    // What a complete run writes, from an uninterrupted run on a copy.
    ASSERT_TRUE(copyFolder(run, oracle));
    {
        QProcess p;
        p.start(cli(), correctArgs(oracle));
        ASSERT_TRUE(p.waitForFinished(120000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    const auto complete = targetHashes(oracle);
    for (int y = kFirstYear; y <= kLastYear; ++y) ASSERT_NE(complete.at(y), before.at(y)) << y;

    // The same run, killed after it has reported its first year, with a
    // delay that grows from kill to kill so that the kills sweep over the
    // reading, computing, writing and flushing of the second year (a year
    // takes a few tens of milliseconds here).
    for (int delayMs = 0; delayMs <= 40; delayMs += 2) {
        SCOPED_TRACE(delayMs);
        QProcess p;
        p.setReadChannel(QProcess::StandardError);  // so that waitForReadyRead wakes on stderr
        p.start(cli(), correctArgs(run));
        ASSERT_TRUE(p.waitForStarted());
        const QByteArray reportLine = "lumivex-cli: " + QByteArray::number(kFirstYear) + ":";
        QByteArray err;
        bool reported = false;
        while (!reported && p.state() != QProcess::NotRunning) {
            p.waitForReadyRead(100);
            err += p.readAllStandardError();
            for (const QByteArray& line : err.split('\n')) reported |= line.startsWith(reportLine);
        }
        ASSERT_TRUE(reported) << err.toStdString();
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        p.kill();
        p.waitForFinished(10000);

        const auto after = targetHashes(run);
        for (int y = kFirstYear; y <= kLastYear; ++y) {
            SCOPED_TRACE(y);
            EXPECT_TRUE(after.at(y) == complete.at(y) || after.at(y) == before.at(y));
        }
        EXPECT_EQ(after.at(kFirstYear), complete.at(kFirstYear));  // reported, so in place
        // Put the old files back, so that every kill starts from the same state.
        for (int y = kFirstYear; y <= kLastYear; ++y) {
            QFile::remove(chn(run, 6, y));
            if (QFileInfo::exists(chn(pristine, 6, y)))
                ASSERT_TRUE(QFile::copy(chn(pristine, 6, y), chn(run, 6, y)));
        }
    }

    // A complete run afterwards writes what an uninterrupted one does and
    // clears the new files the killed runs left beside the year files.
    {
        QProcess p;
        p.start(cli(), correctArgs(run));
        ASSERT_TRUE(p.waitForFinished(120000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    EXPECT_EQ(targetHashes(run), complete);
    EXPECT_EQ(QDir(run + QStringLiteral("/Daten")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QDir(oracle + QStringLiteral("/Daten")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot));
}

}  // namespace

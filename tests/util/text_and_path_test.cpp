/*
 * Fixes the behaviour of the Windows text and path helpers: converting between Windows-1252 bytes
 * and QString, telling absolute paths from relative ones, and finding a file whose name is written
 * in another case.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "util/cp1252.h"
#include "util/windows_path.h"

namespace lumivex {
namespace {

TEST(Cp1252, DecodesUmlautsAndTheEuroRangeAndRoundTrips) {
    // Bytes 80, 84 and 93 (hex) are €, „ and “ in Windows-1252, while Latin-1 has control
    // characters there.
    const std::string bytes =
        "M\xFC"
        "ller \x80 \x84x\x93";
    const QString text = decodeCp1252(bytes);
    EXPECT_EQ(text, QString::fromUtf8("Müller € „x“"));
    EXPECT_EQ(encodeCp1252(text), bytes);
    // A character outside the code page becomes one question mark, not one per UTF-8 byte.
    EXPECT_EQ(encodeCp1252(QString::fromUtf8("日")), "?");
}

TEST(WindowsPath, AbsoluteForms) {
    EXPECT_TRUE(isAbsoluteWindowsPath("\\\\server\\share"));
    EXPECT_TRUE(isAbsoluteWindowsPath("D:\\Messdaten\\"));
    EXPECT_TRUE(isAbsoluteWindowsPath("/srv/data"));
    EXPECT_FALSE(isAbsoluteWindowsPath("Daten\\"));
    // A single leading backslash still depends on the current drive, so it does not count as
    // absolute.
    EXPECT_FALSE(isAbsoluteWindowsPath("\\Daten"));
    EXPECT_FALSE(isAbsoluteWindowsPath(""));
}

TEST(WindowsPath, ResolvesEachLevelIgnoringCase) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QDir(tmp.path()).mkpath("Data/Proj1");
    QFile f(tmp.path() + "/Data/Proj1/Kanal04_2024.chn");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    EXPECT_EQ(resolvePath(tmp.path() + "\\data\\PROJ1\\kanal04_2024.CHN"), f.fileName());
    // An existing name is kept as it is.
    EXPECT_EQ(resolvePath(f.fileName()), f.fileName());
    // A missing level stops the look-up; the rest stays as written.
    EXPECT_EQ(resolvePath(tmp.path() + "/data/Nope/x.chn"), tmp.path() + "/Data/Nope/x.chn");
}

}  // namespace
}  // namespace lumivex

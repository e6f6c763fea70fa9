/*
 * Checks the angle normalisation of PolarSys, the letters used in temporary file names, and the
 * export of the component's picture to an image file. The export tests run inside a temporary
 * folder made the working folder, because the export first writes a bitmap there and removes it
 * again. They compare the returned status or error code, the target file and the bitmaps left
 * behind. The working folder belongs to the whole process, so the fixture restores it after each
 * test.
 */
#include "diagram/polar_sys_picture.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

#include "diagram/polar_sys.h"
#include "drawing/painter_surface.h"
#include "drawing/recording_surface.h"
#include "polar_test_host.h"
#include "util/diag_data.h"

namespace lumivex {
namespace {

using testing_support::RecordingHost;

// An angle and its place within one turn. The default tolerance suits small angles; a row with a
// large angle sets a wider one.
struct NormCase {
    const char* name;
    double angle;
    double expected;
    double tolerance = 1e-13;
};
void PrintTo(const NormCase& row, std::ostream* os) {
    *os << row.name;
}

class NormWinkelLoop : public ::testing::TestWithParam<NormCase> {};

TEST_P(NormWinkelLoop, BringsTheAngleIntoOneTurn) {
    const double w = PolarSys::NormWinkel(GetParam().angle);
    EXPECT_NEAR(w, GetParam().expected, GetParam().tolerance);
    // The range is half open: exactly one full turn must come back as 0, not as the turn itself.
    EXPECT_GE(w, 0.0);
    EXPECT_LT(w, PolarSys::kFullTurn);
}

// Traced for -12.6: two added turns give about -0.0336, still negative, so a third is needed and
// yields 6.24955592153877. For 7 one turn is taken away, leaving 0.71681469282041.
INSTANTIATE_TEST_SUITE_P(Angles, NormWinkelLoop,
                         ::testing::Values(NormCase{"minus_half", -0.5, 5.78318530717959},
                                           NormCase{"seven", 7, 0.71681469282041}, NormCase{"zero", 0, 0},
                                           NormCase{"one_full_turn", 6.28318530717959, 0},
                                           NormCase{"three_turns_added", -12.6, 6.24955592153877},
                                           // Adding a turn rounds to the turn itself; one more step gives 0.
                                           NormCase{"tiny_negative", -1e-300, 0},
                                           // Beyond the looping range: the exact remainder.
                                           NormCase{"million", 1e6, 1e6 - 159154 * 6.28318530717959, 1e-8}),
                         [](const auto& info) { return std::string(info.param.name); });

// Near 1e17 neighbouring doubles lie 16 apart, so adding or subtracting 6.28 rounds back to the
// same number and stepping turn by turn would never end.
TEST(NormWinkel, EndsForAnglesTheLoopCouldNotLeave) {
    for (double huge : {1e17, -1e17, 1e300, -std::numeric_limits<double>::max()}) {
        const double w = PolarSys::NormWinkel(huge);
        // Written as one condition, which is also false for NaN, so a NaN result fails here.
        EXPECT_TRUE(w >= 0 && w < PolarSys::kFullTurn) << huge << " gave " << w;
    }
    // Infinity and NaN have no place within a turn; the answer is NaN, and the call must return.
    for (double none : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::quiet_NaN()})
        EXPECT_TRUE(std::isnan(PolarSys::NormWinkel(none))) << none;
}

// A number from 0 up to but not including 1, and the letter it must give.
struct LetterCase {
    const char* name;
    double r;
    char letter;
};
void PrintTo(const LetterCase& row, std::ostream* os) {
    *os << row.name;
}

class TempBitmapLetters : public ::testing::TestWithParam<LetterCase> {};

TEST_P(TempBitmapLetters, LetterIsTheRoundedCode) {
    EXPECT_EQ(TempBitmapLetter(GetParam().r), QChar(GetParam().letter));
}

INSTANTIATE_TEST_SUITE_P(Codes, TempBitmapLetters,
                         ::testing::Values(LetterCase{"lowest", 0.0, 'B'},
                                           LetterCase{"half_code_to_even_down", 0.5 / 23, 'B'},  // 66.5
                                           LetterCase{"half_code_to_even_up", 1.5 / 23, 'D'},    // 67.5
                                           LetterCase{"middle", 0.5, 'N'},                       // 77.5
                                           LetterCase{"just_below_one", 0.9999999, 'Y'}),
                         [](const auto& info) { return std::string(info.param.name); });

// A component on a 120 x 80 screen picture with a yellow-ish background, in
// a temporary working folder.
class SavePicFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion in SetUp keeps the test body from running, so no export writes into
        // the real working folder.
        ASSERT_TRUE(m_dir.isValid());
        m_oldCwd = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
        m_host.picture = &m_picture;
        m_sys.setHost(&m_host);
        // Written straight into the stored properties, past the setter, so the picture is given
        // the colour separately below, before it is painted.
        m_sys.stored().BgCol = 0x80FFFF;
        m_sys.setDiagTyp(1);
        m_sys.stored().HeadLine = "Test";
        m_picture.SetBackColor(m_sys.BgCol());
        m_sys.Paint(m_picture);
    }
    // Runs before m_dir is destroyed, so the process has left the folder by the time it is
    // deleted; some systems refuse to remove a current folder.
    void TearDown() override { QDir::setCurrent(m_oldCwd); }

    // Lists what an export left behind: the temporary bitmap is written here, so a forgotten one
    // shows up.
    QStringList bitmapsInWorkingFolder() const {
        return QDir(m_dir.path()).entryList({"*.bmp"}, QDir::Files);
    }

    // m_sys stands last because it refers to the data and, after SetUp, to the host and its
    // picture; it is destroyed before them.
    QTemporaryDir m_dir;
    QString m_oldCwd;
    DiagData m_data;
    PainterSurface m_picture{120, 80};
    RecordingHost m_host;
    PolarSys m_sys{m_data};
};

TEST_F(SavePicFixture, CreatesTheMissingFolderChainAndRemovesTheTemporaryBitmap) {
    const QString target = m_dir.filePath("a/b/c/rose.png");
    QString temp;
    const Status st = SavePicture(m_sys, target, std::chrono::milliseconds(2000), &temp);
    // The streamed part is evaluated only when the assertion fails, so error() is not called on a
    // successful status.
    ASSERT_TRUE(st.ok()) << st.error().message.toStdString();
    QImage saved(target);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(120, 80));
    // PNG loses nothing, so a pixel of the file must equal the same pixel of the screen picture.
    EXPECT_EQ(saved.pixel(60, 70), m_picture.image().pixel(60, 70));
    EXPECT_EQ(QFileInfo(temp).absolutePath(), QFileInfo(m_dir.path()).absoluteFilePath());
    // Eight letters from the range of TempBitmapLetter. The path is reported even though the file
    // is already gone, which the next check confirms.
    EXPECT_TRUE(QRegularExpression("^[B-Y]{8}\\.bmp$").match(QFileInfo(temp).fileName()).hasMatch())
        << temp.toStdString();
    EXPECT_FALSE(QFile::exists(temp));
    EXPECT_TRUE(bitmapsInWorkingFolder().isEmpty());
}

// A working folder that takes no new file (installed, the program's folder
// is read-only for users; here one that was removed, which holds for root
// too): the temporary bitmap goes to the system's temporary folder and the
// picture is still written.
TEST_F(SavePicFixture, WorkingFolderWithoutWriteAccessUsesTheTemporaryFolder) {
    // The target needs a folder of its own, since the working folder is about to disappear.
    QTemporaryDir targetDir;
    ASSERT_TRUE(targetDir.isValid());
    QTemporaryDir gone;
    ASSERT_TRUE(gone.isValid());
    ASSERT_TRUE(QDir::setCurrent(gone.path()));
    ASSERT_TRUE(QDir(gone.path()).removeRecursively());
    const QString target = targetDir.filePath("rose.png");
    QString temp;
    const Status st = SavePicture(m_sys, target, std::chrono::milliseconds(2000), &temp);
    // Back to an existing folder before the first assertion that could leave the test early.
    QDir::setCurrent(m_dir.path());
    ASSERT_TRUE(st.ok()) << st.error().message.toStdString();
    EXPECT_FALSE(QImage(target).isNull());
    EXPECT_EQ(QFileInfo(temp).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_FALSE(QFile::exists(temp));
}

// A file name and the leading bytes by which the written format is recognised.
struct FormatCase {
    const char* name;
    const char* file;
    QByteArray magic;
};
void PrintTo(const FormatCase& row, std::ostream* os) {
    *os << row.name;
}

class SavePicFormats : public SavePicFixture, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(SavePicFormats, TargetFormatFollowsTheExtension) {
    const QString target = m_dir.filePath(GetParam().file);
    // An older file already lies at the target. Its text matches none of the expected leading
    // bytes, so the test fails unless the export replaces it.
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older picture");
    old.close();
    m_sys.SavePic(target);
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(GetParam().magic.size()), GetParam().magic);
    // For p.bmp the target itself is a bitmap in the working folder, so an empty list cannot be
    // demanded there.
    EXPECT_TRUE(bitmapsInWorkingFolder().isEmpty() || QString(GetParam().file).endsWith(".bmp"));
}

INSTANTIATE_TEST_SUITE_P(Extensions, SavePicFormats,
                         ::testing::Values(FormatCase{"png", "p.png", QByteArray("\x89PNG", 4)},
                                           FormatCase{"jpg", "p.jpg", QByteArray("\xFF\xD8\xFF", 3)},
                                           FormatCase{"jpeg_upper", "p.JPEG", QByteArray("\xFF\xD8\xFF", 3)},
                                           FormatCase{"bmp", "p.bmp", QByteArray("BM", 2)},
                                           FormatCase{"other_is_jpeg", "p.bild",
                                                      QByteArray("\xFF\xD8\xFF", 3)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SavePicFixture, EmptyTargetWritesNoBitmap) {
    const Status st = SavePicture(m_sys, QString());
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().code, static_cast<int>(SavePicError::EmptyTarget));
    EXPECT_TRUE(bitmapsInWorkingFolder().isEmpty());
}

TEST_F(SavePicFixture, FolderThatCannotBeCreatedEndsWithoutLeftovers) {
    // A plain file stands where the path needs a folder, so creating the missing chain has to
    // fail.
    QFile blocker(m_dir.filePath("plain_file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const Status st = SavePicture(m_sys, m_dir.filePath("plain_file/sub/rose.png"));
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().code, static_cast<int>(SavePicError::Directory));
    EXPECT_TRUE(bitmapsInWorkingFolder().isEmpty());
}

TEST_F(SavePicFixture, AFolderNamedAsTheTargetIsKept) {
    const QString target = m_dir.filePath("rose.png");
    // The target name is taken by a folder. The export must report this and neither remove nor
    // replace the folder.
    ASSERT_TRUE(QDir().mkdir(target));
    const Status st = SavePicture(m_sys, target, std::chrono::milliseconds(50));
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().code, static_cast<int>(SavePicError::TargetBusy));
    EXPECT_TRUE(QFileInfo(target).isDir());
    EXPECT_TRUE(bitmapsInWorkingFolder().isEmpty());
}

TEST_F(SavePicFixture, ComponentWithoutPictureWritesNothing) {
    // The host stays connected but returns no picture, so there is nothing to export and no target
    // file may appear.
    m_host.picture = nullptr;
    const QString target = m_dir.filePath("rose.png");
    const Status st = SavePicture(m_sys, target);
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().code, static_cast<int>(SavePicError::NoPicture));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(bitmapsInWorkingFolder().isEmpty());
}

TEST_F(SavePicFixture, ANonImagePictureIsDrawnAfreshAtItsSize) {
    // A host surface that holds no pixels: the export runs the paint
    // dispatch on an image of the same size instead.
    RecordingSurface recorder(64, 48);
    RecordingHost other;
    other.picture = &recorder;
    // Replaces the fixture's host, so the size of the saved file must be 64 x 48 and not the 120 x
    // 80 of the fixture's picture.
    m_sys.setHost(&other);
    const QString target = m_dir.filePath("rose.bmp");
    ASSERT_TRUE(SavePicture(m_sys, target).ok());
    const QImage saved(target);
    EXPECT_EQ(saved.size(), QSize(64, 48));
    // The title band in the frame colour (navy) proves the rose was drawn.
    EXPECT_EQ(QColor(saved.pixel(32, 2)), QColor(0, 0, 0x80));
}

}  // namespace
}  // namespace lumivex

#include "diagram/polar_sys_picture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <cmath>
#include <filesystem>
#include <limits>
#include <random>
#include <system_error>

#include "diagram/polar_sys.h"
#include "drawing/painter_surface.h"
#include "util/rounding.h"

namespace lumivex {

namespace {

constexpr double kTurn = PolarSys::kFullTurn;
// Within this many turns the angle is normalised by the plain loop, whose
// rounding the wind rose's sector boundaries rely on.
constexpr double kLoopTurns = 64;

Error saveError(SavePicError code, const char* stage, const QString& detail) {
    return Error(code, QString::fromLatin1(stage) + QStringLiteral(": ") + detail);
}

std::filesystem::path toFsPath(const QString& s) {
#ifdef _WIN32
    return std::filesystem::path(s.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(s).toStdString());
#endif
}

bool targetExists(const QString& target) {
    std::error_code ec;
    return std::filesystem::exists(toFsPath(target), ec);
}

// Deletes a file; folders are never touched (an empty folder named as the
// target must not vanish).
void removeQuietly(const QString& path) {
    std::error_code ec;
    const std::filesystem::path p = toFsPath(path);
    if (std::filesystem::is_directory(std::filesystem::symlink_status(p, ec))) return;
    std::filesystem::remove(p, ec);
}

// Waits until the target is gone, letting the window system run meanwhile.
bool waitUntilGone(const QString& target, std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    while (targetExists(target)) {
        if (std::chrono::steady_clock::now() >= until) return false;
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

const char* formatFor(const QString& target) {
    const QString ext = QFileInfo(target).suffix().toLower();
    if (ext == QLatin1String("png")) return "PNG";
    if (ext == QLatin1String("bmp")) return "BMP";
    return "JPEG";
}

}  // namespace

double PolarSys::NormWinkel(double w) {
    // No direction at all: the loop below would never end for these.
    if (!std::isfinite(w)) return std::numeric_limits<double>::quiet_NaN();
    // Far outside the turn, adding a turn at a time would take ages or, past
    // 2^53 turns, change nothing; the exact remainder lands within one turn.
    if (std::fabs(w) > kLoopTurns * kTurn) w = std::fmod(w, kTurn);
    while (!(w >= 0 && w < kTurn)) {
        if (w < 0)
            w += kTurn;
        else
            w -= kTurn;
    }
    return w;
}

QChar TempBitmapLetter(double r) {
    return QChar(static_cast<char16_t>(roundHalfEven(r * 23 + 66)));
}

QString NextTempBitmapName() {
    // minstd_rand's fixed default seed gives the same names at every start;
    // its values 1 .. 2^31 - 2 map to [0, 1).
    static std::minstd_rand generator;
    QString name;
    for (int i = 0; i < 8; ++i) {
        const double r = static_cast<double>(generator() - std::minstd_rand::min()) /
                         static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min() + 1);
        name += TempBitmapLetter(r);
    }
    return name + QStringLiteral(".bmp");
}

QImage CurrentPicture(PolarSys& sys) {
    PolarSysHost* host = sys.host();
    DrawingSurface* pb = host ? host->Picture() : nullptr;
    if (!pb) return {};
    if (auto* screen = dynamic_cast<PainterSurface*>(pb)) return screen->image();
    const int w = static_cast<int>(roundHalfEven(pb->SurfaceWidth()));
    const int h = static_cast<int>(roundHalfEven(pb->SurfaceHeight()));
    if (w <= 0 || h <= 0) return {};
    PainterSurface picture(w, h);
    picture.SetBackColor(sys.BgCol());
    sys.Paint(picture);
    return picture.image();
}

Status SavePicture(PolarSys& sys, const QString& target, std::chrono::milliseconds wait, QString* tempPath) {
    if (tempPath) tempPath->clear();
    if (target.isEmpty())
        return saveError(SavePicError::EmptyTarget, " checking path", QStringLiteral("no file name"));

    removeQuietly(target);
    if (!waitUntilGone(target, wait))
        return saveError(SavePicError::TargetBusy, " checking path",
                         target + QStringLiteral(" cannot be replaced"));

    // A fresh name: the names repeat between runs, and a bitmap left behind
    // by an earlier run, or a user's file of that name, must not be
    // overwritten and then deleted.
    // The working folder is the program's folder; installed, a user may not
    // write there, and the picture would fail for a file it never keeps.
    const QFileInfo working(QDir::currentPath());
    const QDir folder = working.isDir() && working.isWritable() ? QDir::current() : QDir::temp();
    QString temp;
    for (int tries = 0; tries < 1000; ++tries) {
        const QString candidate = folder.absoluteFilePath(NextTempBitmapName());
        if (!targetExists(candidate)) {
            temp = candidate;
            break;
        }
    }
    if (tempPath) *tempPath = temp;

    std::error_code ec;
    const std::filesystem::path parent = toFsPath(QFileInfo(target).absolutePath());
    std::filesystem::create_directories(parent, ec);
    if (ec || !std::filesystem::is_directory(parent, ec))
        return saveError(SavePicError::Directory, " checking path",
                         QFileInfo(target).absolutePath() + QStringLiteral(" cannot be created"));

    const QImage picture = CurrentPicture(sys);
    if (picture.isNull())
        return saveError(SavePicError::NoPicture, " can't write bmp-file", QStringLiteral("nothing to save"));
    if (temp.isEmpty() || !picture.save(temp, "BMP")) {
        if (!temp.isEmpty()) removeQuietly(temp);
        return saveError(SavePicError::Bitmap, " can't write bmp-file", temp);
    }

    Status result;
    {
        const QImage bitmap(temp, "BMP");
        QImageWriter writer(target, formatFor(target));
        if (QByteArray(formatFor(target)) == "JPEG") writer.setQuality(92);
        if (bitmap.isNull() || !writer.write(bitmap)) {
            result = saveError(SavePicError::Convert, " converting bmp to jpg",
                               target + QStringLiteral(": ") + writer.errorString());
            removeQuietly(target);  // no half-written picture left behind
        }
    }
    removeQuietly(temp);
    return result;
}

void PolarSys::SavePic(const QString& target) {
    // Failures end the export without a message; SavePicture reports them
    // to callers that want to know.
    (void)SavePicture(*this, target);
}

}  // namespace lumivex

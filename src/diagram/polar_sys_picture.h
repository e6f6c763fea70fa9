#pragma once

#include <QString>
#include <chrono>

#include "util/result.h"

class QImage;

namespace lumivex {

class PolarSys;

// Where a picture export failed; the texts name the stage as the component
// reports it (" checking path", " can't write bmp-file",
// " converting bmp to jpg").
enum class SavePicError {
    EmptyTarget = 1,  // no target path given
    TargetBusy,       // an old target file could not be removed in time
    Directory,        // the target's folder chain could not be created
    NoPicture,        // the component has no picture surface to save
    Bitmap,           // the temporary bitmap could not be written
    Convert,          // the target could not be written from the bitmap
};
constexpr ErrorDomain errorDomainOf(SavePicError) {
    return ErrorDomain::SavePic;
}

// One letter of a temporary bitmap name from a pseudo-random r in [0, 1):
// the character whole(r x 23 + 66), "B" to "Y" (halves to the even code).
QChar TempBitmapLetter(double r);
// The next temporary bitmap name, eight letters and ".bmp", no folder. The
// generator is seeded the same at every program start, so the names repeat
// from one run to the next.
QString NextTempBitmapName();

// The picture the component shows: its host's screen picture when that is an
// image, otherwise the paint dispatch run on an image of the picture
// surface's size. Null when the component has no picture surface.
QImage CurrentPicture(PolarSys& sys);

// SavePic with its outcome: deletes an old target, creates the target's
// folder chain, writes the current picture as a temporary bitmap (a fresh
// name in the current working folder, never an existing file; in the
// system's temporary folder when the working folder takes no new file, as
// the installed program's folder does for a user), writes the
// target from it by the target's extension (".png" PNG, ".bmp" BMP, ".jpg",
// ".jpeg" and anything else JPEG) and removes the temporary bitmap in every
// case. Waits for an old target to disappear at most `wait`, letting the
// event loop run meanwhile. `tempPath`, when given, receives the absolute
// path the temporary bitmap had (empty when none was chosen).
Status SavePicture(PolarSys& sys, const QString& target,
                   std::chrono::milliseconds wait = std::chrono::milliseconds(2000),
                   QString* tempPath = nullptr);

}  // namespace lumivex

#pragma once

#include <QString>
#include <cstdint>

#include "util/result.h"

namespace lumivex {

// Why a data file cannot be read as one, told apart so that the user learns
// what to mend: Missing (nothing under the path), NotAFile (a folder, a
// pipe, a device, or a link that leads to no file), Unreadable (no
// permission for the file or its folder, or the open fails), HeaderCut (shorter than its header; an
// empty file too) and PartialValue (the bytes after the header are not a
// whole number of values: the file was cut inside a value). A file that is
// merely shorter than a year but ends after a whole value is sound: its
// missing minutes read as gaps. Messages name the file with one kind of
// separator: "PATH: reason".
//
// localPath: the resolved local path (ChannelFileRef::localPath); shown: the
// path as the message names it. headerSize, valueSize in bytes (yearly
// files: 1024 and 8). Opens a regular file once to see that it can be read;
// never opens anything else (a pipe would block).
Status CheckDataFile(const QString& localPath, const QString& shown, int64_t headerSize, int64_t valueSize);

// Whether e is one of CheckDataFile's errors: a data file that is missing or
// cannot be read as one, which the views pass on for the shells to say.
bool IsDataFileProblem(const Error& e);

// The reason of a CheckDataFile error in the viewer's words, for the status
// line and the message box ("ist keine Datei", ...); empty for other errors.
QString DataFileProblemText(const Error& e);

}  // namespace lumivex

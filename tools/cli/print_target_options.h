#pragma once

#include <QStringList>
#include <optional>

#include "printing/print_job.h"

namespace lumivex::cli {

// Takes --pdf FILE or --printer NAME (exactly one) out of args, so that the
// rest can go to the parsers of the diagram and series options. With
// --printer the printer check runs first: no printer installed gives
// "Driver missing" (the viewer's message), an unknown name names it.
// A PDF file must lie in an existing folder (checkOutputPath).
// Returns the target, or nullopt after one line on stderr; rc is then the
// exit status (kExitUsage for options, kExitFailure for printers and for a
// PDF path that cannot be written).
std::optional<PrintTarget> takePrintTarget(QStringList& args, int& rc);

// Takes a flag (--name) out of args; true when it was there.
bool takeFlag(QStringList& args, const QString& name);

}  // namespace lumivex::cli

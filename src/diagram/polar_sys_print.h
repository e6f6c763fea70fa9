#pragma once

#include <functional>

#include "util/result.h"

namespace lumivex {

class DrawingSurface;

// The printer that PolarSys::PrintDiag prints on: the program's one printer
// surface, set by the printing layer while a print job is open (a printer
// queue or a PDF file). Not owned. Null: PrintDiag finds no usable printer.
void SetDiagramPrinter(DrawingSurface* printer);
DrawingSurface* DiagramPrinter();

// Where PrintDiag reports a failure before its page is drawn (the shell shows
// a message box with the message as text and the code as title). Without a
// handler the failure is dropped. The last failure is also kept until the
// next PrintDiag, so that a caller without windows can see it.
void SetDiagramPrintErrorHandler(std::function<void(const Error&)> handler);
// The failure of the last PrintDiag call, if it failed; code 0 otherwise.
Error LastDiagramPrintError();

}  // namespace lumivex

#pragma once

class QPrinter;

namespace lumivex {

class MainWindow;
class Status;
struct PrintTarget;

// Handlers of the print entries of the menu "Datei" (menPrint "Drucken",
// menSelP "Drucker einrichten", menCPrint "Sammeldruck", "Als PDF speichern ...").
void menPrint_Click(MainWindow& w);
void menSelP_Click(MainWindow& w);
void menCPrint_Click(MainWindow& w);
void menPdf_Click(MainWindow& w);

// True while a value list is being printed. Its progress dialog processes
// pending events; the print entries do nothing meanwhile.
bool ListPrintRunning();

// What "Drucken" prints, on any target (a printer queue or a PDF file): the
// diagram page in the view "Liniendiagramm", the value list otherwise. The
// shell shows a failure as a message box (its text, its number as title).
// A long list shows a progress dialog "Liste wird gedruckt ..." meanwhile.
Status PrintCurrentView(MainWindow& w, const PrintTarget& target);

// Where "Drucker einrichten" sends the print after the dialog was confirmed:
// the PDF file when the user chose printing into a file (the dialog then
// names no printer, and the system's default printer must not receive it),
// else the chosen printer, which also receives the following prints.
PrintTarget DialogPrintTarget(const QPrinter& printer);

}  // namespace lumivex

#pragma once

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

// What "Drucken" prints, on any target (a printer queue or a PDF file): the
// diagram page in the view "Liniendiagramm", the value list otherwise. The
// shell shows a failure as a message box (its text, its number as title).
Status PrintCurrentView(MainWindow& w, const PrintTarget& target);

}  // namespace lumivex

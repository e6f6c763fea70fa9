#pragma once

namespace lumivex {

class MainWindow;

// Handlers of the print entries of the menu "Datei" (menPrint "Drucken",
// menSelP "Drucker einrichten", menCPrint "Sammeldruck", "Als PDF speichern ...").
void menPrint_Click(MainWindow& w);
void menSelP_Click(MainWindow& w);
void menCPrint_Click(MainWindow& w);
void menPdf_Click(MainWindow& w);

}  // namespace lumivex

#include "ui/main_window/print_menu.h"

namespace lumivex {

// Placeholders until the print commands are built: the entries exist and do nothing.
void menPrint_Click(MainWindow&) {}
void menSelP_Click(MainWindow&) {}
void menCPrint_Click(MainWindow&) {}
void menPdf_Click(MainWindow&) {}

}  // namespace lumivex

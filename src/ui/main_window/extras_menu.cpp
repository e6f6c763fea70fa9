#include "ui/main_window/extras_menu.h"

namespace lumivex {

// Placeholders until the exports, the wind rose and the readout are built.
void menSavePic_Click(MainWindow&) {}
void menExportList_Click(MainWindow&) {}
void menWindrose_Click(MainWindow&) {}
void installDiagramReadout(MainWindow&) {}

}  // namespace lumivex

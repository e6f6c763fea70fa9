#pragma once

namespace lumivex {

class MainWindow;

// "Bild speichern ..." and "Liste exportieren ..." in the menu "Datei",
// "Windrose" in the menu "Ansicht", and the readout under the diagram.
void menSavePic_Click(MainWindow& w);
void menExportList_Click(MainWindow& w);
void menWindrose_Click(MainWindow& w);
// Called once by the main window after its widgets exist.
void installDiagramReadout(MainWindow& w);

}  // namespace lumivex

#include "ui/main_window/correction_menu.h"

namespace lumivex {

// Placeholders until the correction dialog is built.
void menWind_Click(MainWindow&) {}
void menStaub_Click(MainWindow&) {}

}  // namespace lumivex

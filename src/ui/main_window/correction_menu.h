#pragma once

namespace lumivex {

class MainWindow;

// Handlers of the menu "Korrekturfaktoren": menWind "Wind" and menStaub "Staub"
// open the correction dialog fChange for the wind or the dust factor.
void menWind_Click(MainWindow& w);
void menStaub_Click(MainWindow& w);

}  // namespace lumivex

#pragma once

namespace lumivex {

class MainWindow;

// Zoom and pan with the mouse on the main window's diagram: a left-button
// drag marks a new period (a translucent band while dragging), the wheel
// shifts the period, Ctrl+wheel zooms around the time under the pointer, the
// right button goes back to the previous period. The arithmetic lives in
// period_navigation; this only turns mouse events into it.
void installDiagramNavigation(MainWindow& w);

}  // namespace lumivex

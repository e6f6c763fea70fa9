#pragma once

#include "series/capture_view.h"
#include "ui/main_window/chart_window.h"

namespace lumivex {

struct ProgramData;

// The "Datenerfassung" window: the capture of every channel of the
// configuration over the days (months beyond 92 days) of the main window's
// period. A click on a cell shows that channel and day (month) in the main
// window; the overview follows the main window's other loads.
class CaptureWindow : public ChartWindow {
    Q_OBJECT
public:
    explicit CaptureWindow(MainWindow* parent);

    void load(const ProgramData& pd, const CaptureRequest& request);
    void follow(MainWindow& w) override;
    const CaptureView& view() const { return m_view; }

    // The cell under a point of the canvas (row, cell), if any.
    std::optional<std::pair<size_t, size_t>> cellAt(double x, double y);
    // Shows channel row `row` over cell `cell` in the main window.
    void showInMainWindow(size_t row, size_t cell);

protected:
    void drawPage(DrawingSurface& s, int page) const override;

private:
    MainWindow* m_main;
    bool m_showingCell = false;  // while a click's load runs
    CaptureView m_view;
    CaptureChart m_chart;
};

// "Datenerfassung ..." in the menu "Ansicht": asks first for a period longer
// than ten years, then opens the window (one for the main window).
void menDatenerfassung_Click(MainWindow& w);

}  // namespace lumivex

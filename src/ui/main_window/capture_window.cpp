/*
 * Shows the capture of the channels over a period and turns a click on a cell into a navigation of
 * the main window. The canvas reports the click, cellAt finds the cell, and showInMainWindow moves
 * the main window to its channel and days. That load comes back through follow, where
 * m_showingCell keeps the overview as it is.
 */
#include "ui/main_window/capture_window.h"

#include <QListWidget>
#include <QScopeGuard>

#include "drawing/painter_surface.h"
#include "ui/main_window/main_window.h"

namespace lumivex {

CaptureWindow::CaptureWindow(MainWindow* parent)
    : ChartWindow(QStringLiteral("Datenerfassung"), QStringLiteral("Datenerfassung"), parent),
      m_main(parent) {
    connect(canvas(), &ChartCanvas::clicked, this, [this](double x, double y) {
        if (const auto cell = cellAt(x, y)) showInMainWindow(cell->first, cell->second);
    });
}

void CaptureWindow::load(const ProgramData& pd, const CaptureRequest& request) {
    m_view = BuildCaptureView(pd, request);
    m_chart = CaptureChartOf(m_view);
    showResult(CaptureTableOf(m_view));
}

void CaptureWindow::follow(MainWindow& w) {
    CaptureRequest r;
    r.start = w.period().start();
    r.end = w.period().end();
    // The load a click on a cell causes shows one day: the overview stays.
    if (m_showingCell) return;
    load(w.programData(), r);
}

std::optional<std::pair<size_t, size_t>> CaptureWindow::cellAt(double x, double y) {
    // The layout is computed again on a surface of the canvas's size, the size paintEvent draws
    // at, so the cells found are those on the screen.
    PainterSurface s(canvas()->width(), canvas()->height());
    return CaptureCellAt(LayoutCaptureChart(s, m_chart), x, y);
}

void CaptureWindow::showInMainWindow(size_t row, size_t cell) {
    if (row >= m_view.chans.size() || cell >= m_view.cells.size()) return;
    QListWidget* list = m_main->selChan();
    int listRow = -1;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toInt() == m_view.chans[row]) listRow = i;
    // A channel that is not in the main window's list leaves everything as it was.
    if (listRow < 0) return;
    m_showingCell = true;
    // Cleared on both ways out below; if it stayed set, follow would ignore later loads too.
    const auto done = qScopeGuard([this] { m_showingCell = false; });
    const double day = static_cast<double>(m_view.cells[cell].firstDay);
    // A one-day cell with firstDay 45000 gives the period 45000 to 45001, midnight to midnight.
    const Period period{day, day + static_cast<double>(m_view.cells[cell].days)};
    // Setting the row that is already current would signal no change and so load nothing, hence
    // the direct navigation.
    if (list->currentRow() == listRow) {
        m_main->navigateTo(period);
        return;
    }
    // The period first, without a load; selecting the channel loads it.
    m_main->setPeriod(PickerValues{period.start, 0, period.end, 0});
    list->setCurrentRow(listRow);
}

void CaptureWindow::drawPage(DrawingSurface& s, int) const {
    DrawCaptureChart(s, m_chart);
}

void menDatenerfassung_Click(MainWindow& w) {
    if (!ConfirmLongPeriod(&w, w.period().start(), w.period().end())) return;
    CaptureWindow* c = w.findChild<CaptureWindow*>();
    if (!c) c = new CaptureWindow(&w);
    CaptureRequest r;
    r.start = w.period().start();
    r.end = w.period().end();
    c->load(w.programData(), r);
    c->show();
    c->raise();
    c->activateWindow();
}

}  // namespace lumivex

/*
 * Copies channel, period and interval from the main window into a request, builds a view from the
 * data and derives the chart and the table from that view. The view is the shared state: load()
 * replaces it, while a new band choice only changes the flag in its request and derives both
 * again, without another BuildProfileView().
 */
#include "ui/main_window/profile_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "ui/main_window/main_window.h"

namespace lumivex {

ProfileWindow::ProfileWindow(QWidget* parent)
    : ChartWindow(QStringLiteral("Tagesgang"), QStringLiteral("Tagesgang"), parent) {
    choices()->addWidget(new QLabel(QStringLiteral("Band:"), this));
    m_band = new QComboBox(this);
    m_band->addItems({QStringLiteral("25. bis 75. Perzentil"), QStringLiteral("5. bis 95. Perzentil")});
    choices()->addWidget(m_band);
    choices()->addStretch(1);
    connect(m_band, &QComboBox::currentIndexChanged, this, [this](int) {
        m_view.request.wideBand = m_band->currentIndex() == 1;
        rebuild();
    });
}

void ProfileWindow::load(const ProgramData& pd, const ProfileRequest& request, bool acrossYears) {
    ProfileRequest r = request;
    // The combo box overrides the band in the caller's request, so the user's choice survives
    // every new load.
    r.wideBand = m_band->currentIndex() == 1;
    m_view = BuildProfileView(pd, r, acrossYears);
    rebuild();
}

void ProfileWindow::rebuild() {
    m_chart = ProfileChartOf(m_view);
    showResult(ProfileTableOf(m_view));
}

void ProfileWindow::follow(MainWindow& w) {
    ProfileRequest r;
    // With no channel selected the request carries -1 and the load still runs.
    r.chan = w.selectedChannel().value_or(-1);
    r.start = w.period().start();
    r.end = w.period().end();
    r.interval = w.IntervalMinutes();
    r.intervalText = w.intervalText();
    load(w.programData(), r, w.ReadAcrossYears());
}

void ProfileWindow::drawPage(DrawingSurface& s, int) const {
    DrawProfileChart(s, m_chart);
}

void menTagesgang_Click(MainWindow& w) {
    // The window is a child of the main window, so a second click finds it again and only refills
    // it.
    ProfileWindow* p = w.findChild<ProfileWindow*>();
    if (!p) p = new ProfileWindow(&w);
    p->follow(w);
    p->show();
    p->raise();
    p->activateWindow();
}

}  // namespace lumivex

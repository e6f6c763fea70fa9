#pragma once

#include "series/profile_view.h"
#include "ui/main_window/chart_window.h"

class QComboBox;

namespace lumivex {

struct ProgramData;

// The "Tagesgang" window: the profiles by hour, weekday and month of the
// main window's channel over its period and interval, with the band from
// the 25th to the 75th percentile or, by choice, from the 5th to the 95th.
class ProfileWindow : public ChartWindow {
    Q_OBJECT
public:
    explicit ProfileWindow(QWidget* parent = nullptr);

    // acrossYears: "Über Jahresgrenzen lesen", as the main window reads.
    void load(const ProgramData& pd, const ProfileRequest& request, bool acrossYears);
    void follow(MainWindow& w) override;
    const ProfileView& view() const { return m_view; }
    // The band choice: 0 the 25th to 75th, 1 the 5th to 95th percentile.
    QComboBox* bandChoice() { return m_band; }

protected:
    void drawPage(DrawingSurface& s, int page) const override;

private:
    void rebuild();

    ProfileView m_view;
    ProfileChart m_chart;
    QComboBox* m_band = nullptr;
};

// "Tagesgang ..." in the menu "Ansicht": opens the window (one for the main
// window) with the main window's channel, period and interval.
void menTagesgang_Click(MainWindow& w);

}  // namespace lumivex

/*
 * Lets the user pick the number of decimals for the selected channel and works out what the
 * diagram and the value list show. A menu pick goes through choose(), which stores it for the
 * channel and calls refresh(). refresh() reads the choice back and derives the decimals of both
 * diagram series and of the list columns. decimals() answers from these stored results, so
 * refresh() has to run after the channel or its data change.
 */
#include "ui/main_window/precision_menu.h"

#include <QActionGroup>
#include <QMenu>

#include "config/program_data.h"
#include "data/channel_source.h"
#include "data/display_precision.h"
#include "data/value_list.h"
#include "diagram/polar_sys.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/statistics_window.h"
#include "ui/main_window/value_list_model.h"
#include "ui/main_window/viewer_settings.h"
#include "util/diag_data.h"

namespace lumivex {

// The window is the QObject parent: it deletes this object, and precisionControl() finds it among
// the window's children.
PrecisionControl::PrecisionControl(MainWindow& w, QMenu* ansicht)
    : QObject(&w), m_w(w), m_choice(kAutomaticDecimals) {
    QMenu* menu = ansicht->addMenu(QStringLiteral("&Nachkommastellen"));
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    for (int d = kAutomaticDecimals; d <= kMostDecimals; ++d) {
        QAction* a = menu->addAction(d < 0 ? QStringLiteral("&Automatisch") : QString::number(d));
        a->setCheckable(true);
        a->setChecked(d == m_choice);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, d] { choose(d); });
        m_actions.push_back(a);
    }
}

void PrecisionControl::refresh() {
    const ProgramData& pd = m_w.programData();
    const std::optional<int32_t> chan = m_w.selectedChannel();
    m_choice = chan ? storedDecimals(pd.ConfFolder, *chan) : kAutomaticDecimals;
    // Action 0 stands for -1, automatic, so action i stands for i - 1 decimals. setChecked does
    // not emit triggered, so choose() is not run from here.
    for (size_t i = 0; i < m_actions.size(); ++i) m_actions[i]->setChecked(int(i) - 1 == m_choice);

    const PolarSys& KS = m_w.KS();
    const DiagData& data = KS.diagData();
    // A negative count becomes 0 and a large one is cut to the columns present, so the spans stay
    // within their rows.
    const size_t rows = std::min<size_t>(size_t(std::max(0, KS.mDataCount())), data.columns());
    m_diagramDecimals = DisplayDecimals(m_choice, std::span<const double>(data.row(1), rows));
    // The user's choice does not apply to the second series; its decimals follow its values.
    m_secondDecimals = AutomaticDecimals(std::span<const double>(data.row(2), rows));
    m_columns = decimalsFor(m_w.valueList());
    if (ValueListModel* model = m_w.valueListModel()) model->setDecimals(m_columns);
}

std::vector<int> PrecisionControl::decimalsFor(const ValueList& list) const {
    std::vector<int> out = list.automaticDecimals();
    // An empty list has no front() to write to, and an automatic choice leaves the computed
    // decimals as they are.
    if (m_choice < 0 || out.empty()) return out;
    if (!ConventionsOf(m_w.programData()).listsRecords)
        out.front() = m_choice;
    else
        for (int& d : out) d = m_choice;
    return out;
}

int PrecisionControl::decimals() const {
    // The list of a project channel holds that channel alone; the diagram
    // is not built while the list is shown.
    const ChannelConventions conv = ConventionsOf(m_w.programData());
    // The column decimals count only when all of these conditions hold; in the other cases the
    // diagram's number is used.
    if (m_w.listViewShown() && !conv.listsRecords && !conv.buildsEveryView && !m_columns.empty())
        return m_columns.front();
    return m_diagramDecimals;
}

void PrecisionControl::choose(int decimals) {
    // With no channel selected nothing is stored, and refresh() puts the tick back on automatic.
    if (const std::optional<int32_t> chan = m_w.selectedChannel())
        storeDecimals(m_w.programData().ConfFolder, *chan, decimals);
    refresh();
    // An open Statistik window reads with the new decimals at once.
    followLoadInStatisticsWindow(m_w);
}

PrecisionControl* precisionControl(MainWindow& w) {
    // Returns null when the window has no such child.
    return w.findChild<PrecisionControl*>();
}

}  // namespace lumivex

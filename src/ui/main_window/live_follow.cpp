/*
 * Keeps the shown period at the newest data while a menu action is checked. The action's state is
 * the only on/off switch; its toggling, a finished load and a changed file lead to follow(), which
 * moves the period and loads the view again. The watched file list is compared after each load, so
 * following restarts only when other files are shown.
 */
#include "ui/main_window/live_follow.h"

#include <QAction>
#include <algorithm>
#include <memory>

#include "config/program_data.h"
#include "data/channel_source.h"
#include "data/data_extent.h"
#include "ui/main_window/channel_file_watcher.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/period_navigation.h"
#include "ui/main_window/second_channel_control.h"
#include "util/day_seconds.h"

namespace lumivex {

PickerValues followedPeriod(const PickerValues& current, DayNumber last, int intervalMinutes) {
    const int64_t grid = static_cast<int64_t>(std::max(intervalMinutes, 1)) * 60;
    // An empty or reversed period is widened to one interval; the lower bound of one minute above
    // keeps the grid from being zero in the division.
    const int64_t length =
        std::max<int64_t>(wholeSecondsOf(current.end()) - wholeSecondsOf(current.start()), grid);
    // The end of the minute of the newest value, up to the interval grid.
    const int64_t newest = wholeSecondsOf(last) + 60;
    // Rounds up: on a 60-minute grid a newest value at 10:07 gives 10:08 and the end 11:00; one at
    // 10:59 gives 11:00, which stays.
    const int64_t end = (newest + grid - 1) / grid * grid;
    return pickersOf(Period{static_cast<double>(end - length) / 86400.0, static_cast<double>(end) / 86400.0});
}

LiveFollow::LiveFollow(MainWindow& w, QAction* toggle)
    : QObject(&w), m_w(w), m_toggle(toggle), m_watcher(new ChannelFileWatcher(this)) {
    setObjectName(QStringLiteral("LiveFollow"));
    m_toggle->setCheckable(true);
    m_toggle->setChecked(false);
    connect(m_toggle, &QAction::toggled, this, [this](bool checked) {
        if (checked) {
            (void)watchShownFiles();
            follow();
        } else {
            m_watcher->watch({});
        }
    });
    // Another channel shown (or the period's end in another year's file):
    // its files are watched, and its newest data are followed at once.
    connect(&w, &MainWindow::dataLoaded, this, [this] {
        // A load started by follow() finds its files already watched, so it does not set off
        // another one.
        if (on() && watchShownFiles()) follow();
    });
    connect(&w, &MainWindow::periodNavigated, this, [this] { setOn(false); });
    connect(m_watcher, &ChannelFileWatcher::changed, this, [this] {
        if (on()) follow();
    });
}

bool LiveFollow::on() const {
    return m_toggle->isChecked();
}

void LiveFollow::setOn(bool on) {
    // Goes through the action, so that the menu mark and the toggled handler keep in step; an
    // unchanged state triggers nothing.
    m_toggle->setChecked(on);
}

bool LiveFollow::watchShownFiles() {
    QStringList files;
    if (const std::optional<int32_t> chan = m_w.selectedChannel()) {
        const std::unique_ptr<ChannelSource> source = OpenChannelSource(m_w.programData());
        const Period shown{m_w.period().start(), m_w.period().end()};
        files << source->watchedFiles(*chan, shown);
        if (const SecondChannelControl* second = secondChannelControl(m_w))
            if (const std::optional<int32_t> chan2 = second->channelInWindow())
                files << source->watchedFiles(*chan2, shown);
    }
    if (files == m_watcher->files()) return false;
    m_watcher->watch(files);
    return true;
}

void LiveFollow::follow() {
    const ProgramData& pd = m_w.programData();
    const std::optional<int32_t> chan = m_w.selectedChannel();
    if (!chan) return;
    // Without a known extent the period stays as it is, and the view is still loaded again.
    if (const Result<DataExtent> extent = ChannelDataExtent(pd, *chan))
        m_w.setPeriod(followedPeriod(m_w.period(), extent.value().last, m_w.IntervalMinutes()));
    m_w.LoadData();
}

LiveFollow* liveFollow(MainWindow& w) {
    return w.findChild<LiveFollow*>(QStringLiteral("LiveFollow"), Qt::FindDirectChildrenOnly);
}

void installLiveFollow(MainWindow& w, QAction* toggle) {
    // The window owns the object as its parent; a second call keeps the existing one and ignores
    // the new action.
    if (!liveFollow(w)) new LiveFollow(w, toggle);
}

}  // namespace lumivex

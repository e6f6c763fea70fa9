#include "ui/main_window/live_follow.h"

#include <QAction>
#include <cmath>

#include "config/program_data.h"
#include "data/channel_file.h"
#include "data/data_extent.h"
#include "data/station_file.h"
#include "ui/main_window/channel_file_watcher.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/period_navigation.h"
#include "ui/main_window/second_channel_control.h"
#include "util/day_seconds.h"
#include "util/windows_path.h"

namespace lumivex {

PickerValues followedPeriod(const PickerValues& current, DayNumber last, int intervalMinutes) {
    const int64_t grid = static_cast<int64_t>(std::max(intervalMinutes, 1)) * 60;
    const int64_t length =
        std::max<int64_t>(wholeSecondsOf(current.end()) - wholeSecondsOf(current.start()), grid);
    // The end of the minute of the newest value, up to the interval grid.
    const int64_t newest = wholeSecondsOf(last) + 60;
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
    m_toggle->setChecked(on);
}

bool LiveFollow::watchShownFiles() {
    const ProgramData& pd = m_w.programData();
    const std::optional<int32_t> chan = m_w.selectedChannel();
    QStringList files;
    if (chan && pd.ConfType == 1) {
        const int year = civilDateOf(m_w.period().end()).year;
        files << ResolveChannelFile(pd, *chan, year).localPath;
        if (const SecondChannelControl* second = secondChannelControl(m_w))
            if (const std::optional<int32_t> chan2 = second->channelInWindow())
                files << ResolveChannelFile(pd, *chan2, year).localPath;
    } else if (chan && pd.ConfType == 2) {
        // The day file the period ends in, and the next day's, where new
        // records go after midnight.
        const double day = std::floor(m_w.period().end() - 1.0 / 86400);
        files << resolvePath(DayFilePath(pd, day)) << resolvePath(DayFilePath(pd, day + 1));
    }
    if (files == m_watcher->files()) return false;
    m_watcher->watch(files);
    return true;
}

void LiveFollow::follow() {
    const ProgramData& pd = m_w.programData();
    const std::optional<int32_t> chan = m_w.selectedChannel();
    if (!chan) return;
    if (const Result<DataExtent> extent = ChannelDataExtent(pd, *chan))
        m_w.setPeriod(followedPeriod(m_w.period(), extent.value().last, m_w.IntervalMinutes()));
    m_w.LoadData();
}

LiveFollow* liveFollow(MainWindow& w) {
    return w.findChild<LiveFollow*>(QStringLiteral("LiveFollow"), Qt::FindDirectChildrenOnly);
}

void installLiveFollow(MainWindow& w, QAction* toggle) {
    if (!liveFollow(w)) new LiveFollow(w, toggle);
}

}  // namespace lumivex

#pragma once

#include <QObject>

#include "ui/main_window/period_logic.h"
#include "util/day_number.h"

class QAction;

namespace lumivex {

class ChannelFileWatcher;
class MainWindow;

// The period "Live verfolgen" shows once the data reach `last` (the time of
// the newest value): as long as `current`, ending at the end of the interval
// (on the grid from midnight) that holds the newest value.
PickerValues followedPeriod(const PickerValues& current, DayNumber last, int intervalMinutes);

// "Ansicht" → "Live verfolgen": while on, the window's period keeps its
// length and its end follows the newest data of the shown channel; the view
// loads again when the channel's file (or the second channel's) changes,
// with its interval, scaling and second channel as they are. Off by
// default, and turned off by any move of the period the user makes. A child
// of the main window.
class LiveFollow : public QObject {
    Q_OBJECT
public:
    LiveFollow(MainWindow& w, QAction* toggle);

    bool on() const;
    void setOn(bool on);
    ChannelFileWatcher& watcher() { return *m_watcher; }

private:
    // After each load: the files of what is shown are the ones watched.
    // True when they are other files than before.
    bool watchShownFiles();
    // A watched file changed (or following was turned on): the period to the
    // newest data, and the view loaded again.
    void follow();

    MainWindow& m_w;
    QAction* m_toggle;
    ChannelFileWatcher* m_watcher;
};

// The main window's live following, null before installLiveFollow.
LiveFollow* liveFollow(MainWindow& w);
void installLiveFollow(MainWindow& w, QAction* toggle);

}  // namespace lumivex

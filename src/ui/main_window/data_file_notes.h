#pragma once

#include <QString>
#include <set>

#include "util/result.h"

class QStatusBar;
class QWidget;

namespace lumivex {

// What the main window says about a data file it could not read (missing, no
// file, unreadable, damaged; data/data_file_check.h): the file and the reason
// in the status line after every load that met it, and, for a file that is
// there but cannot be read as one, once per file and session in a box when
// the user opened the channel. A load that read its file takes the note away
// again.
class DataFileNotes {
public:
    // After a load: read is the load's status; channelOpened whether the
    // user chose the channel (not a period change or a reload).
    void afterLoad(const Status& read, bool channelOpened, QWidget* parent, QStatusBar* statusBar);

    // The note the status line shows; empty when none.
    const QString& shown() const { return m_shown; }

private:
    std::set<QString> m_boxed;  // files said in a box this session
    QString m_shown;
};

}  // namespace lumivex

#include "ui/main_window/data_file_notes.h"

#include <QStatusBar>

#include "data/channel_file.h"
#include "data/data_file_check.h"
#include "ui/widgets/error_report.h"

namespace lumivex {

void DataFileNotes::afterLoad(const Status& read, bool channelOpened, QWidget* parent,
                              QStatusBar* statusBar) {
    const QString text = read ? QString() : DataFileProblemText(read.error());
    if (text.isEmpty()) {
        // Only the note this class put there goes; another message stays.
        if (!m_shown.isEmpty() && statusBar->currentMessage() == m_shown) statusBar->clearMessage();
        m_shown.clear();
        return;
    }
    m_shown = text;
    statusBar->showMessage(text);
    // A missing file is no damage (a channel without data in that year) and
    // is only noted; the loads while a project opens also look into the
    // folder of the one before, where its files are missing.
    if (read.error().is(DataFileError::Missing)) return;
    if (channelOpened && m_boxed.insert(read.error().file).second) ShowErrorBox(parent, text + u'.');
}

}  // namespace lumivex

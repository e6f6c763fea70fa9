/*
 * Puts a checkable entry into the view menu and, while it is checked, writes what the window shows
 * to the settings after a load and brings it back when the same project is opened again. The
 * stored session is read once, at construction, and kept in m_stored. From there projectAtStart
 * hands the window a folder to open, and projectOpened restores the session or shows a first look.
 * m_restoring and m_opened hold save back until the opening has ended, so that a half-restored
 * view does not replace the stored one.
 */
#include "ui/main_window/session_memory.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>

#include "config/program_data.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/session_state.h"
#include "ui/main_window/viewer_settings.h"
#include "util/day_number.h"
#include "util/windows_path.h"

namespace lumivex {

namespace {

const QString kEnabledKey = QStringLiteral("Ansicht/SitzungMerken");

// The opened project folder as a local path without its trailing separator.
QString projectFolder(const ProgramData& pd) {
    // Absolute and cleaned, so that save can compare the result with m_opened as plain strings.
    return QDir::cleanPath(QFileInfo(toLocalSeparators(pd.ProjectFolder)).absoluteFilePath());
}

class SessionMemory : public QObject {
public:
    explicit SessionMemory(MainWindow& w) : QObject(&w), m_w(w) {
        m_action = w.viewMenu()->addAction(QStringLiteral("Sitzung &merken"));
        m_action->setCheckable(true);
        // Set before the connect below: taking over the stored value must neither write it back
        // nor start a save.
        m_action->setChecked(storedSetting(kEnabledKey, true).toBool());
        connect(m_action, &QAction::toggled, this, [this](bool on) {
            storeSettings({{kEnabledKey, on}});
            if (on) save();
        });
        m_stored = sessionFromValues([](const QString& key) { return storedSetting(key); });
        // The geometry depends only on the menu entry, not on which database is opened later.
        if (on() && m_stored && !m_stored->geometry.isEmpty()) w.restoreGeometry(m_stored->geometry);
        w.setSessionHooks(
            {[this](const QString& base) { return projectAtStart(base); }, [this] { projectOpened(); }});
        connect(&w, &MainWindow::dataLoaded, this, [this] { save(); });
    }

private:
    bool on() const { return m_action->isChecked(); }

    double now() const { return fromQDateTime(QDateTime::currentDateTime()); }

    QString database() const {
        const QString file = m_w.configFile();
        return file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath();
    }

    // The remembered project of the database being opened, when it still exists.
    QString projectAtStart(const QString&) const {
        if (!on() || !m_stored || !sameDatabase(m_stored->database, database())) return {};
        // A folder that is gone since the last session gives an empty string, the same as no
        // session.
        return QFileInfo(m_stored->project).isDir() ? m_stored->project : QString();
    }

    void projectOpened() {
        if (!on()) return;
        const ProgramData& pd = m_w.programData();
        if (pd.ConfType != 1) return;
        const QString project = projectFolder(pd);
        // A load set off by the steps below reaches save through dataLoaded; the flag keeps these
        // in-between states out of the settings.
        m_restoring = true;
        if (m_stored && sameDatabase(m_stored->database, database()) &&
            QDir(m_stored->project) == QDir(project)) {
            restore(*m_stored);
        } else {
            selectInterval(kFirstLookInterval);
            m_w.navigateTo(firstLookPeriod(now(), pd.TimeFrom, pd.TimeTo));
        }
        m_restoring = false;
        // Must come before save, which stores nothing unless the open folder equals m_opened.
        m_opened = project;
        save();
    }

    void selectInterval(int32_t minutes) {
        // findData gives -1 for an interval the box does not offer; the current selection then
        // stays.
        const int k = m_w.selInterval()->findData(minutes);
        if (k >= 0) m_w.selInterval()->setCurrentIndex(k);
    }

    void restore(const SessionState& s) {
        QListWidget* list = m_w.selChan();
        for (int k = 0; k < list->count(); ++k) {
            // Found by the item data, not by the row; a channel that is no longer listed leaves
            // the selection as it is.
            if (list->item(k)->data(Qt::UserRole).toInt() == s.channel) {
                list->setCurrentRow(k);
                break;
            }
        }
        m_w.optView(s.view)->setChecked(true);
        selectInterval(s.intervalMinutes);
        const ProgramData& pd = m_w.programData();
        // Uses the window's interval, which may differ from the stored one, so selectInterval has
        // to run first.
        m_w.navigateTo(recallPeriod(s.period, now(), pd.TimeFrom, pd.TimeTo, m_w.IntervalMinutes()));
    }

    void save() {
        if (!on() || m_restoring) return;
        const ProgramData& pd = m_w.programData();
        const std::optional<int32_t> chan = m_w.selectedChannel();
        // Loads while a project is being opened (its first channel) are not
        // yet what the user looks at.
        if (pd.ConfType != 1 || pd.ProjectFolder.isEmpty() || !chan || database().isEmpty() ||
            projectFolder(pd) != m_opened)
            return;
        SessionState s;
        s.database = database();
        s.project = projectFolder(pd);
        s.channel = *chan;
        s.view = m_w.view();
        s.intervalMinutes = m_w.IntervalMinutes();
        const Period shown{m_w.period().start(), m_w.period().end()};
        s.period = rememberPeriod(shown, now(), pd.TimeFrom, pd.TimeTo, s.intervalMinutes);
        s.geometry = m_w.saveGeometry();
        if (m_stored && *m_stored == s) return;
        // m_stored follows only a successful write, so after a failed one the next load tries
        // again.
        if (storeSettings(sessionValues(s))) m_stored = s;
    }

    MainWindow& m_w;
    QAction* m_action = nullptr;
    std::optional<SessionState> m_stored;
    QString m_opened;  // the project whose opening has ended
    bool m_restoring = false;
};

}  // namespace

void installSessionMemory(MainWindow& w) {
    // The window owns the object as its QObject parent and deletes it.
    new SessionMemory(w);
}

}  // namespace lumivex

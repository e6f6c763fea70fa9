#include "ui/main_window/channel_file_watcher.h"

#include <QFileInfo>

namespace lumivex {

ChannelFileWatcher::ChannelFileWatcher(QObject* parent) : QObject(parent) {
    m_poll.setInterval(kPollMs);
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] { noticed(); });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { noticed(); });
    connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
    connect(&m_settle, &QTimer::timeout, this, [this] {
        // Told only when a watched file differs from what was seen last
        // (another file of the folder changing does not count); what is
        // seen now is what the next notice or poll compares with.
        bool differs = false;
        for (const QString& f : m_files) {
            const Seen now = seenOf(f);
            differs = differs || !(now == m_seen[f]);
            m_seen[f] = now;
        }
        if (differs) emit changed();
    });
}

ChannelFileWatcher::Seen ChannelFileWatcher::seenOf(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists()) return {};
    return {info.size(), info.lastModified()};
}

void ChannelFileWatcher::watch(const QStringList& files) {
    if (files == m_files) return;
    if (!m_watcher.files().isEmpty()) m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty()) m_watcher.removePaths(m_watcher.directories());
    m_files = files;
    m_seen.clear();
    m_settle.stop();
    for (const QString& f : m_files) m_seen[f] = seenOf(f);
    setNotifications(m_notifications);
    if (m_files.isEmpty()) {
        m_poll.stop();
        m_settle.stop();
    } else {
        m_poll.start();
    }
}

void ChannelFileWatcher::setNotifications(bool on) {
    m_notifications = on;
    if (!m_watcher.files().isEmpty()) m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty()) m_watcher.removePaths(m_watcher.directories());
    if (!on) return;
    for (const QString& f : m_files) {
        if (QFileInfo::exists(f)) m_watcher.addPath(f);
        const QString folder = QFileInfo(f).absolutePath();
        if (QFileInfo(folder).isDir() && !m_watcher.directories().contains(folder)) m_watcher.addPath(folder);
    }
}

void ChannelFileWatcher::noticed() {
    // A file replaced as a whole leaves the watch: it is watched again.
    for (const QString& f : m_files)
        if (m_notifications && QFileInfo::exists(f) && !m_watcher.files().contains(f)) m_watcher.addPath(f);
    m_settle.start();
}

void ChannelFileWatcher::poll() {
    // A change already waits to settle.
    if (m_settle.isActive()) return;
    for (const QString& f : m_files) {
        if (!(seenOf(f) == m_seen[f])) {
            noticed();
            return;
        }
    }
}

}  // namespace lumivex

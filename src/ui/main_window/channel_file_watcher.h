#pragma once

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <map>

namespace lumivex {

// Tells when data files change: the files given (and the folders that hold
// them, where a file not there yet will appear) through the file system's
// change notices, and by a poll of their size and time of change, for
// network folders where notices do not arrive. A burst of changes (a file
// written in pieces) is told once, after it settles.
class ChannelFileWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int kPollMs = 60000;
    static constexpr int kSettleMs = 300;

    explicit ChannelFileWatcher(QObject* parent = nullptr);

    // Watches exactly these files (local paths); an empty list stops.
    void watch(const QStringList& files);
    const QStringList& files() const { return m_files; }
    // The poll's period (kPollMs unless a test shortens it).
    void setPollInterval(int ms) { m_poll.setInterval(ms); }
    // Off: only the poll notices changes (as on a network folder).
    void setNotifications(bool on);

signals:
    void changed();

private:
    struct Seen {
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const Seen&) const = default;
    };
    static Seen seenOf(const QString& file);
    void noticed();
    void poll();

    QStringList m_files;
    std::map<QString, Seen> m_seen;
    QFileSystemWatcher m_watcher;
    QTimer m_poll;
    QTimer m_settle;
    bool m_notifications = true;
};

}  // namespace lumivex

#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace lumivex {

// The channel list selChan as the readers see it. Entries are appended in
// ascending channel order; the item data is the channel number (project ini)
// or the channel index 0..33 (station configuration).
class ChannelListSink {
public:
    virtual ~ChannelListSink() = default;
    virtual void clear() = 0;
    virtual void addEntry(const QString& text, int32_t itemData) = 0;
    // Selects entry k (0-based). Selecting an entry runs what a user's
    // selection runs (in the viewer: LoadData), before this returns.
    virtual void select(int k) = 0;
};

// The time column every layout of the list view starts with: title, key and
// width in the main window's units.
inline const QString kListTimeColumnTitle = QStringLiteral("Uhrzeit");
inline const QString kListTimeColumnKey = QStringLiteral("st");
constexpr int kListTimeColumnWidth = 140;
// The value column of a project's list before a channel names it, and its
// width.
inline const QString kProjectValueColumnTitle = QStringLiteral("Wert");
constexpr int kProjectValueColumnWidth = 100;

// The column operations of the list view lView that a station configuration
// read needs. Widths are in the main window's units (pixels); 0 asks for
// the list view's default width.
class ListViewColumnsSink {
public:
    virtual ~ListViewColumnsSink() = default;
    virtual void removeAllColumnsAndRows() = 0;
    virtual void addColumn(const QString& text, const QString& key, int width) = 0;
};

// Shows the project selection for a data root (BaseFolder, e.g.
// "C:\Mess\Data\") modally and returns when it has closed. The viewer builds
// Form1 here (scan with scanProjects, open with OpenF); a command-line run
// or a test passes none or a recorder.
class ProjectSelectionHost {
public:
    virtual ~ProjectSelectionHost() = default;
    virtual void showProjectSelection(const QString& BaseFolder) = 0;
};

// The sinks a reader writes to. Any may be null: that hand-over is skipped.
struct ConfSinks {
    ChannelListSink* selChan = nullptr;
    ListViewColumnsSink* lView = nullptr;
    ProjectSelectionHost* projectSelection = nullptr;
};

// A channel list that records what it is given (command line, tests).
// onSelect, when set, runs on every select(k) as the viewer's LoadData would.
class ChannelListRecorder : public ChannelListSink {
public:
    struct Entry {
        QString text;
        int32_t itemData = 0;
    };
    std::vector<Entry> entries;
    int selected = -1;    // -1: nothing selected
    int selectCount = 0;  // how often select ran
    std::function<void(int)> onSelect;

    void clear() override {
        entries.clear();
        selected = -1;
    }
    void addEntry(const QString& text, int32_t itemData) override { entries.push_back({text, itemData}); }
    void select(int k) override {
        selected = k;
        ++selectCount;
        if (onSelect) onSelect(k);
    }
};

// A list view that records its columns (command line, tests).
class ListViewColumnsRecorder : public ListViewColumnsSink {
public:
    struct Column {
        QString text;
        QString key;
        int width = 0;
    };
    std::vector<Column> columns;
    int clearCount = 0;

    void removeAllColumnsAndRows() override {
        columns.clear();
        ++clearCount;
    }
    void addColumn(const QString& text, const QString& key, int width) override {
        columns.push_back({text, key, width});
    }
};

}  // namespace lumivex

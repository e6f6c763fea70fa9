#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

class QLabel;
class QMenu;
class QListWidgetItem;

namespace lumivex {

class MainWindow;
class ValueList;

// The second channel of the main window's diagram (a project only): a
// Ctrl+click on another entry of the channel list, or its context-menu entry
// "Als zweiten Kanal zeigen", draws that channel into the diagram as the
// second series with its own axis at the right edge; a plain click on an
// entry drops it again. Each load of the diagram applies it (after the first
// channel's diagram is built, before it is drawn); a second channel whose
// file is missing draws nothing on the right axis and the status line says
// so. The value list (and so its CSV export) shows it in a second value
// column, the hover readout shows both values, and its channel list entry
// carries a mark in the second curve's colour. A right click opens the
// context menu of the entry under the pointer without selecting it. A child
// of the main window, made at its first load.
class SecondChannelControl : public QObject {
    Q_OBJECT
public:
    explicit SecondChannelControl(MainWindow& w);

    // Item data of the second channel; nullopt when there is none.
    std::optional<int32_t> channel() const { return m_chan; }
    // The second channel if it belongs to the configuration in the window
    // (one chosen in another project means nothing there).
    std::optional<int32_t> channelInWindow() const;
    // Shows channel chan as the second channel and loads the diagram again.
    void showSecond(int32_t chan);
    // No second channel any more (the next load shows one channel).
    void drop();
    // The load's step: the second channel into KS, or KS without one.
    void apply();
    // The list's step: the second channel's column beside the first's in
    // list (a project channel's list over the window's period and interval).
    // Nothing without a second channel.
    void addListColumn(ValueList& list);
    // The channel list's context menu for the entry `item` (may be null).
    QMenu* contextMenuFor(QListWidgetItem* item);
    // The status line's note about the second channel ("" when none).
    QString noteText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Drops a second channel of another configuration.
    void forgetForeign();
    // The channel list's mark on the second channel's entry (none on the others).
    void updateMarks();

    MainWindow& m_w;
    std::optional<int32_t> m_chan;
    QString m_project;  // the project the second channel was chosen in
    QLabel* m_note = nullptr;
};

// The load hook: makes the control at the first call, then applies it.
void applySecondChannel(MainWindow& w);
// The list hook: the second channel's column into list, when there is one.
void addSecondChannelColumn(MainWindow& w, ValueList& list);
// The main window's control, null before its first load.
SecondChannelControl* secondChannelControl(MainWindow& w);
const SecondChannelControl* secondChannelControl(const MainWindow& w);

}  // namespace lumivex

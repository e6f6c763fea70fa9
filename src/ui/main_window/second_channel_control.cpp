/*
 * Keeps the number of a second channel together with the project it was chosen in, and brings it
 * into the diagram, the value list and the marks of the channel list. Ctrl+click and the context
 * menu set it and start a load; apply() and addListColumn() then read the channel over the main
 * window's period and interval. A choice from another project is dropped before it is used. The
 * control is a named child of the main window, created by the first applySecondChannel() and found
 * again by that name.
 */
#include "ui/main_window/second_channel_control.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>

#include "config/program_data.h"
#include "data/channel_source.h"
#include "data/second_list_column.h"
#include "data/series_builders.h"
#include "data/value_list.h"
#include "diagram/polar_sys.h"
#include "drawing/surface_color.h"
#include "series/second_channel.h"
#include "ui/main_window/main_window.h"

namespace lumivex {

namespace {

// An entry without a number in its user data gives nullopt, just like a null item, so callers need
// only one test.
std::optional<int32_t> channelOf(const QListWidgetItem* item) {
    if (!item) return std::nullopt;
    bool ok = false;
    const int v = item->data(Qt::UserRole).toInt(&ok);
    return ok ? std::optional<int32_t>(v) : std::nullopt;
}

// The separator keeps folder pairs apart: "a" with "bc" and "ab" with "c" would otherwise give the
// same key.
QString projectKey(const ProgramData& pd) {
    return pd.ConfFolder + QLatin1Char('|') + pd.DataFolder;
}

}  // namespace

SecondChannelControl::SecondChannelControl(MainWindow& w) : QObject(&w), m_w(w) {
    // secondChannelControl() searches for this name among the direct children; with another name
    // or parent, applySecondChannel() would create a new control on each call.
    setObjectName(QStringLiteral("SecondChannelControl"));
    QListWidget* list = w.selChan();
    // Installed after the window's own filter, so it sees a press first and
    // can keep a Ctrl+click from changing the selection.
    list->viewport()->installEventFilter(this);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QListWidget::customContextMenuRequested, this, [this, list](const QPoint& pos) {
        QMenu* menu = contextMenuFor(list->itemAt(pos));
        menu->exec(list->viewport()->mapToGlobal(pos));
        // contextMenuFor() leaves the deletion to its caller. exec() returns once the menu is
        // closed, and the deletion waits for the event loop.
        menu->deleteLater();
    });
    m_note = new QLabel(&w);
    w.statusBar()->addPermanentWidget(m_note);
    m_note->hide();
}

void SecondChannelControl::showSecond(int32_t chan) {
    // Channel and project are stored before the load, so whatever the load asks of this control
    // already gets the new choice.
    m_chan = chan;
    m_project = projectKey(m_w.programData());
    m_w.LoadData();
}

// Does not load by itself. A plain click is followed by its own load, while the menu entry calls
// LoadData() after this.
void SecondChannelControl::drop() {
    m_chan.reset();
    updateMarks();
}

// Answers without changing the choice; forgetForeign() is what drops it. The channel counts only
// while the project allows a second one and is still the project it was chosen in.
std::optional<int32_t> SecondChannelControl::channelInWindow() const {
    const ProgramData& pd = m_w.programData();
    if (!m_chan || !ConventionsOf(pd).hasSecondChannel || projectKey(pd) != m_project) return std::nullopt;
    return m_chan;
}

void SecondChannelControl::forgetForeign() {
    // The drop is final: a channel chosen in one project is not back after another project was
    // loaded in between.
    if (m_chan && !channelInWindow()) m_chan.reset();
}

void SecondChannelControl::updateMarks() {
    QListWidget* list = m_w.selChan();
    QPixmap mark(10, 10);
    mark.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is used for icons.
        QPainter p(&mark);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(toQColor(m_w.KS().D2()));
        p.drawEllipse(QRectF(1, 1, 8, 8));
    }
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        // The test of m_chan is needed: without a second channel, an entry without a number would
        // compare nullopt with nullopt and be marked.
        const bool second = m_chan && channelOf(item) == m_chan;
        // The empty icon and the empty colour remove earlier marks, so one pass both sets the new
        // mark and clears the old one.
        item->setIcon(second ? QIcon(mark) : QIcon());
        item->setData(Qt::ForegroundRole, second ? QVariant(toQColor(m_w.KS().Y2axe())) : QVariant());
        const QString name = item->text();
        item->setToolTip(second ? name + QStringLiteral(" (zweiter Kanal, rechte Achse)") : name);
    }
}

void SecondChannelControl::addListColumn(ValueList& list) {
    forgetForeign();
    updateMarks();
    const ProgramData& pd = m_w.programData();
    // The channel number is the index into IniChan, and 0 is excluded. With a size of 5, channels
    // 1 to 4 pass; others add no column.
    if (!m_chan || !m_w.selectedChannel() || *m_chan < 1 || static_cast<size_t>(*m_chan) >= pd.IniChan.size())
        return;
    const PickerValues& p = m_w.period();
    PlainValueListSink second;
    // A missing file leaves the column empty; the diagram's note says so.
    (void)LoadChanList(pd, second, *m_chan, p.start(), p.end(), m_w.IntervalMinutes(), m_w.ReadAcrossYears());
    const std::vector<ValueListColumn> columns =
        projectListColumns(&pd.IniChan[static_cast<size_t>(*m_chan)]);
    // The heading is the text at index 1 of the channel's own list columns, or empty when there
    // are fewer than two.
    AddSecondListColumn(list, second.list, columns.size() > 1 ? columns[1].text : QString());
}

QString SecondChannelControl::noteText() const {
    // isVisible() is also false while the main window itself is hidden, so the text is then empty
    // although a note may be set.
    return m_note->isVisible() ? m_note->text() : QString();
}

void SecondChannelControl::apply() {
    const ProgramData& pd = m_w.programData();
    PolarSys& KS = m_w.KS();
    // A second channel of another project means nothing here.
    forgetForeign();
    const std::optional<int32_t> first = m_w.selectedChannel();
    QString note;
    if (!m_chan || !first) {
        // Without this, a second channel loaded earlier would stay in the diagram after it was
        // removed.
        DropSecondChannel(KS);
    } else {
        const PickerValues& p = m_w.period();
        // A failed read does not drop the choice: the channel stays marked, the note names the
        // file, and the next load tries again.
        const SecondChannelOutcome out =
            LoadSecondChannel(pd, KS, *first, *m_chan, p.start(), p.end(), m_w.IntervalMinutes(),
                              m_w.ReadAcrossYears(), m_w.displaySettings());
        if (!out.read)
            note = QStringLiteral("Zweiter Kanal: die Datei %1 fehlt, die rechte Achse bleibt leer.")
                       .arg(out.read.error().file);
    }
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
    updateMarks();
}

QMenu* SecondChannelControl::contextMenuFor(QListWidgetItem* item) {
    auto* menu = new QMenu(m_w.selChan());
    const std::optional<int32_t> chan = channelOf(item);
    QAction* show = menu->addAction(QStringLiteral("Als zweiten Kanal zeigen"));
    show->setEnabled(chan && ConventionsOf(m_w.programData()).hasSecondChannel &&
                     chan != m_w.selectedChannel());
    // The number is copied into the handler, which therefore does not depend on the list entry
    // still existing when it runs.
    if (chan) connect(show, &QAction::triggered, this, [this, c = *chan] { showSecond(c); });
    QAction* remove = menu->addAction(QStringLiteral("Zweiten Kanal entfernen"));
    remove->setEnabled(m_chan.has_value());
    // No click on the list follows here, so the handler has to start the load itself.
    connect(remove, &QAction::triggered, this, [this] {
        drop();
        m_w.LoadData();
    });
    return menu;
}

bool SecondChannelControl::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::MouseButtonPress) return QObject::eventFilter(watched, e);
    const auto* me = static_cast<QMouseEvent*>(e);
    QListWidget* list = m_w.selChan();
    QListWidgetItem* item = list->itemAt(me->position().toPoint());
    // A right click opens the menu of the entry under the pointer and leaves
    // the selection (the main channel) as it is.
    if (me->button() == Qt::RightButton) return item != nullptr;
    if (me->button() != Qt::LeftButton) return false;
    if (!item) return false;
    // Where no second channel is possible, or the entry is already the main channel, the list
    // handles the Ctrl+click as usual.
    if (me->modifiers() & Qt::ControlModifier) {
        const std::optional<int32_t> chan = channelOf(item);
        if (!ConventionsOf(m_w.programData()).hasSecondChannel || !chan || chan == m_w.selectedChannel())
            return false;
        // The first channel stays selected; the clicked one comes beside it.
        showSecond(*chan);
        return true;
    }
    // A plain click: the clicked channel alone (its load follows the click).
    drop();
    return false;
}

// Creates the control on first use; until then addSecondChannelColumn() does nothing.
void applySecondChannel(MainWindow& w) {
    SecondChannelControl* c = secondChannelControl(w);
    if (!c) c = new SecondChannelControl(w);
    c->apply();
}

void addSecondChannelColumn(MainWindow& w, ValueList& list) {
    if (SecondChannelControl* c = secondChannelControl(w)) c->addListColumn(list);
}

SecondChannelControl* secondChannelControl(MainWindow& w) {
    return w.findChild<SecondChannelControl*>(QStringLiteral("SecondChannelControl"),
                                              Qt::FindDirectChildrenOnly);
}

const SecondChannelControl* secondChannelControl(const MainWindow& w) {
    return w.findChild<const SecondChannelControl*>(QStringLiteral("SecondChannelControl"),
                                                    Qt::FindDirectChildrenOnly);
}

}  // namespace lumivex

#include "ui/main_window/second_channel_control.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>

#include "config/program_data.h"
#include "diagram/polar_sys.h"
#include "series/second_channel.h"
#include "ui/main_window/main_window.h"

namespace lumivex {

namespace {

std::optional<int32_t> channelOf(const QListWidgetItem* item) {
    if (!item) return std::nullopt;
    bool ok = false;
    const int v = item->data(Qt::UserRole).toInt(&ok);
    return ok ? std::optional<int32_t>(v) : std::nullopt;
}

QString projectKey(const ProgramData& pd) {
    return pd.ConfFolder + QLatin1Char('|') + pd.DataFolder;
}

}  // namespace

SecondChannelControl::SecondChannelControl(MainWindow& w) : QObject(&w), m_w(w) {
    setObjectName(QStringLiteral("SecondChannelControl"));
    QListWidget* list = w.selChan();
    // Installed after the window's own filter, so it sees a press first and
    // can keep a Ctrl+click from changing the selection.
    list->viewport()->installEventFilter(this);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QListWidget::customContextMenuRequested, this, [this, list](const QPoint& pos) {
        QMenu* menu = contextMenuFor(list->itemAt(pos));
        menu->exec(list->viewport()->mapToGlobal(pos));
        menu->deleteLater();
    });
    m_note = new QLabel(&w);
    w.statusBar()->addPermanentWidget(m_note);
    m_note->hide();
}

void SecondChannelControl::showSecond(int32_t chan) {
    m_chan = chan;
    m_project = projectKey(m_w.programData());
    m_w.LoadData();
}

void SecondChannelControl::drop() {
    m_chan.reset();
}

QString SecondChannelControl::noteText() const {
    return m_note->isVisible() ? m_note->text() : QString();
}

void SecondChannelControl::apply() {
    const ProgramData& pd = m_w.programData();
    PolarSys& KS = m_w.KS();
    // A second channel of another project means nothing here.
    if (m_chan && (pd.ConfType != 1 || projectKey(pd) != m_project)) m_chan.reset();
    const std::optional<int32_t> first = m_w.selectedChannel();
    QString note;
    if (!m_chan || !first) {
        DropSecondChannel(KS);
    } else {
        const PickerValues& p = m_w.period();
        const SecondChannelOutcome out =
            LoadSecondChannel(pd, KS, *first, *m_chan, p.start(), p.end(), m_w.IntervalMinutes(),
                              m_w.intervalText(), m_w.autoScale());
        if (!out.read)
            note = QStringLiteral("Zweiter Kanal: die Datei %1 fehlt, die rechte Achse bleibt leer.")
                       .arg(out.read.error().file);
    }
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
}

QMenu* SecondChannelControl::contextMenuFor(QListWidgetItem* item) {
    auto* menu = new QMenu(m_w.selChan());
    const std::optional<int32_t> chan = channelOf(item);
    QAction* show = menu->addAction(QStringLiteral("Als zweiten Kanal zeigen"));
    show->setEnabled(chan && m_w.programData().ConfType == 1 && chan != m_w.selectedChannel());
    if (chan) connect(show, &QAction::triggered, this, [this, c = *chan] { showSecond(c); });
    QAction* remove = menu->addAction(QStringLiteral("Zweiten Kanal entfernen"));
    remove->setEnabled(m_chan.has_value());
    connect(remove, &QAction::triggered, this, [this] {
        drop();
        m_w.LoadData();
    });
    return menu;
}

bool SecondChannelControl::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::MouseButtonPress) return QObject::eventFilter(watched, e);
    const auto* me = static_cast<QMouseEvent*>(e);
    if (me->button() != Qt::LeftButton) return false;
    QListWidget* list = m_w.selChan();
    QListWidgetItem* item = list->itemAt(me->position().toPoint());
    if (!item) return false;
    if (me->modifiers() & Qt::ControlModifier) {
        const std::optional<int32_t> chan = channelOf(item);
        if (m_w.programData().ConfType != 1 || !chan || chan == m_w.selectedChannel()) return false;
        // The first channel stays selected; the clicked one comes beside it.
        showSecond(*chan);
        return true;
    }
    // A plain click: the clicked channel alone (its load follows the click).
    drop();
    return false;
}

void applySecondChannel(MainWindow& w) {
    SecondChannelControl* c = secondChannelControl(w);
    if (!c) c = new SecondChannelControl(w);
    c->apply();
}

SecondChannelControl* secondChannelControl(MainWindow& w) {
    return w.findChild<SecondChannelControl*>(QStringLiteral("SecondChannelControl"),
                                              Qt::FindDirectChildrenOnly);
}

}  // namespace lumivex

/*
 * Routes wheel events for the value controls found in the column at construction: the filter lets
 * an event reach its control or hands it to the scroll area's vertical bar, as wheelTarget
 * decides. Controls added to the column later are not filtered.
 */
#include "ui/widgets/wheel_guard.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace lumivex {

namespace {
bool isValueControl(const QObject* o) {
    return qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractSpinBox*>(o);
}
}  // namespace

WheelGuard::WheelGuard(QWidget* column, QScrollArea* scroll) : QObject(scroll), m_scroll(scroll) {
    for (QWidget* w : column->findChildren<QWidget*>()) {
        if (!isValueControl(w)) continue;
        w->setFocusPolicy(Qt::StrongFocus);
        w->installEventFilter(this);
    }
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel) return QObject::eventFilter(watched, event);
    const auto* w = static_cast<QWidget*>(watched);
    if (wheelTarget(isValueControl(w), w->hasFocus()) == WheelTarget::Control) return false;
    // sendEvent delivers at once and leaves the event's ownership alone, so the event being
    // filtered can be passed on directly.
    QCoreApplication::sendEvent(m_scroll->verticalScrollBar(), event);
    return true;
}

}  // namespace lumivex

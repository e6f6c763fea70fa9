/*
 * Hosts a PolarSys and shows its picture from the buffer m_pb. Repaint requests and size changes
 * only set m_needsDispatch; the next paint event then runs the component's Paint once and copies
 * the buffer to the screen. A picture the component has drawn itself arrives through
 * PictureChanged and is just shown.
 */
#include "ui/widgets/polar_sys_widget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <exception>

#include "diagram/diagram_error.h"

namespace lumivex {

PolarSysWidget::PolarSysWidget(PolarSys& sys, QWidget* parent) : QWidget(parent), m_sys(sys) {
    // pb covers the whole widget: nothing beneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_pb.resize(width(), height());
    SetBackgroundColor(m_sys.BgCol());
    m_sys.setHost(this);
}

PolarSysWidget::~PolarSysWidget() {
    // Another host may have taken over the component by now; its registration must stay.
    if (m_sys.host() == this) m_sys.setHost(nullptr);
}

void PolarSysWidget::RequestRepaint() {
    m_needsDispatch = true;
    update();
}

void PolarSysWidget::PictureChanged() {
    // Draw has just painted pb: show it without painting it again.
    ++m_dispatches;
    // A repaint still pending is dropped too, since the buffer is already up to date.
    m_needsDispatch = false;
    update();
}

void PolarSysWidget::SetBackgroundColor(int color) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(color));
    setPalette(pal);
    setAutoFillBackground(true);
}

void PolarSysWidget::PropertyChanged(const char* name) {
    emit propertyChanged(QString::fromLatin1(name));
}

// Exceptions are caught and kept as text because they must not pass through Qt's event handling.
void PolarSysWidget::dispatch() {
    ++m_dispatches;
    m_lastPaintError.clear();
    try {
        m_sys.Paint(m_pb);
    } catch (const DiagramError& e) {
        m_lastPaintError = e.description();
    } catch (const std::exception& e) {
        m_lastPaintError = QString::fromUtf8(e.what());
    }
}

void PolarSysWidget::paintEvent(QPaintEvent* event) {
    if (m_pb.width() != width() || m_pb.height() != height()) {
        m_pb.resize(width(), height());
        m_needsDispatch = true;
    }
    if (m_needsDispatch) {
        // Cleared before the dispatch, so that a repaint requested while the component paints is
        // kept for the next paint event.
        m_needsDispatch = false;
        dispatch();
    }
    QPainter p(this);
    p.drawImage(event->rect(), m_pb.image(), event->rect());
}

void PolarSysWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_pb.resize(width(), height());
    m_needsDispatch = true;
}

}  // namespace lumivex

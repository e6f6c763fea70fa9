/*
 * Turns mouse events on the main window's diagram into period changes, through an event filter on
 * the diagram's widget. A left drag runs through press, move and release over shared drag state
 * and ends in dragPeriod; the wheel collects its angle into whole notches and then calls panPeriod
 * or zoomPeriod. The resulting period goes to the main window's navigateTo, while the right button
 * calls periodBack. Presses and wheel turns are swallowed while a load runs.
 */
#include "ui/main_window/diagram_navigation.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "diagram/polar_sys.h"
#include "drawing/time_scale.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/period_navigation.h"
#include "ui/widgets/polar_sys_widget.h"

namespace lumivex {

namespace {

// The range being marked: see-through, so the curve stays readable.
class DragBand : public QWidget {
public:
    explicit DragBand(QWidget* parent) : QWidget(parent) {
        // The band lies on top of the diagram as its child, so mouse events must pass through it
        // to reach the widget the filter watches.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("dragBand"));
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 90, 200, 60));
        p.setPen(QColor(0, 90, 200, 160));
        // A one-pixel outline reaches one pixel past the rectangle's width and height; without the
        // -1 its right and bottom edges would be clipped.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

class DiagramNavigation : public QObject {
public:
    // The diagram's widget is the parent of both this object and the band and deletes them with
    // itself, so neither needs a delete.
    DiagramNavigation(MainWindow& w, PolarSysWidget* widget)
        : QObject(widget), m_w(w), m_widget(widget), m_band(new DragBand(widget)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != m_widget) return false;
        switch (e->type()) {
            case QEvent::MouseButtonPress:
                return press(static_cast<QMouseEvent*>(e));
            case QEvent::MouseMove:
                return move(static_cast<QMouseEvent*>(e));
            case QEvent::MouseButtonRelease:
                return release(static_cast<QMouseEvent*>(e));
            case QEvent::Wheel:
                return wheel(static_cast<QWheelEvent*>(e));
            default:
                return false;
        }
    }

private:
    // Built anew for each use, since the widget's width and the shown period can change between
    // events.
    TimeScale scale() const {
        return TimeScale(kScreenFrame, m_widget->width(), m_w.KS().XLow(), m_w.KS().XHigh());
    }

    bool press(QMouseEvent* e) {
        if (m_w.loading()) return true;
        if (e->button() == Qt::RightButton) {
            m_w.periodBack();
            return true;
        }
        if (e->button() != Qt::LeftButton) return false;
        m_dragFrom = e->position().x();
        m_dragging = true;
        showBand(m_dragFrom);
        return true;
    }

    bool move(QMouseEvent* e) {
        if (!m_dragging) return false;  // the hover readout sees the move as well
        showBand(e->position().x());
        return false;
    }

    bool release(QMouseEvent* e) {
        if (e->button() != Qt::LeftButton || !m_dragging) return false;
        m_dragging = false;
        m_band->hide();
        // Without a period from dragPeriod the release changes nothing; the band is already gone
        // by then.
        if (const std::optional<Period> p =
                dragPeriod(scale(), m_dragFrom, e->position().x(), m_w.IntervalMinutes()))
            m_w.navigateTo(*p);
        return true;
    }

    void showBand(double x) {
        const TimeScale s = scale();
        if (!s.valid()) return;
        const int a = static_cast<int>(s.clampX(std::min(m_dragFrom, x)));
        const int b = static_cast<int>(s.clampX(std::max(m_dragFrom, x)));
        const int top = static_cast<int>(kScreenFrame.top);
        const int bottom = m_widget->height() - static_cast<int>(kScreenFrame.bottom);
        m_band->setGeometry(a, top, std::max(1, b - a), std::max(1, bottom - top));
        // The band stays hidden until the pointer is at least a pixel from where the drag began,
        // so a plain click shows none.
        m_band->setVisible(std::abs(x - m_dragFrom) >= 1);
        m_band->raise();
    }

    bool wheel(QWheelEvent* e) {
        e->accept();
        if (m_w.loading() || !m_gate.accepts(e->timestamp())) return true;
        // Wheels give 120 a notch; touchpads give less, summed up to a notch.
        const int dy = e->angleDelta().y();
        // A rest from the other direction is dropped: after a sum of 90, a turn of -30 starts at
        // -30 instead of leaving 60.
        if ((dy > 0 && m_wheelSum < 0) || (dy < 0 && m_wheelSum > 0)) m_wheelSum = 0;  // turned back
        m_wheelSum += dy;
        // Division and remainder both round toward zero, so either direction works alike: 130
        // gives one step and keeps 10, -130 gives -1 and keeps -10.
        const int steps = m_wheelSum / 120;
        m_wheelSum %= 120;
        if (steps == 0) return true;
        const Period now{m_w.period().start(), m_w.period().end()};
        Period next;
        if (e->modifiers() & Qt::ControlModifier) {
            const TimeScale s = scale();
            if (!s.valid()) return true;
            // Clamped to the plot, so a pointer beside it zooms around the nearer edge.
            const double anchor = s.timeAt(s.clampX(e->position().x()));
            // Away from you zooms in.
            next = now;
            for (int k = 0; k < std::abs(steps); ++k)
                next = zoomPeriod(next, anchor, steps > 0 ? 0.5 : 2.0, m_w.IntervalMinutes());
        } else {
            next = panPeriod(now, steps, m_w.IntervalMinutes());
        }
        // The gate is told how long the load took and decides with it which later wheel events to
        // accept.
        QElapsedTimer timer;
        timer.start();
        m_w.navigateTo(next);
        m_gate.loadRan(e->timestamp(), timer.elapsed());
        return true;
    }

    MainWindow& m_w;
    PolarSysWidget* m_widget;
    DragBand* m_band;
    WheelGate m_gate;
    double m_dragFrom = 0;
    bool m_dragging = false;
    int m_wheelSum = 0;
};

}  // namespace

void installDiagramNavigation(MainWindow& w) {
    if (PolarSysWidget* widget = w.ksWidget()) new DiagramNavigation(w, widget);
}

}  // namespace lumivex

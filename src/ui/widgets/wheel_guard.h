#pragma once

#include <QObject>

class QScrollArea;
class QWidget;

namespace lumivex {

// Where a turn of the mouse wheel over a control of a scrolled column goes.
enum class WheelTarget {
    Control,  // the control under the pointer changes its value
    Column,   // the column scrolls
};

// A drop-down list or a spin box (date, time) changes by the wheel only
// while it has the keyboard focus, as in common desktop programs; over any
// other place of the column the wheel scrolls the column.
constexpr WheelTarget wheelTarget(bool valueControl, bool hasFocus) {
    return valueControl && hasFocus ? WheelTarget::Control : WheelTarget::Column;
}

// Gives every drop-down list and spin box inside `column` the strong focus
// (a wheel turn no longer takes the focus) and sends a wheel turn over one
// without the focus to the scroll area's vertical bar. A child of `scroll`.
class WheelGuard : public QObject {
    Q_OBJECT
public:
    WheelGuard(QWidget* column, QScrollArea* scroll);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QScrollArea* m_scroll;
};

}  // namespace lumivex

/*
 * Turns a left-button drag into a wanted border position: the press records the grab offset, moves
 * shift only the handle, and the release emits the result for the parent to act on.
 */
#include "ui/widgets/column_splitter.h"

#include <QMouseEvent>
#include <QPainter>

namespace lumivex {

ColumnSplitter::ColumnSplitter(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("columnSplitter"));
    setCursor(Qt::SplitHCursor);
    setAttribute(Qt::WA_NoSystemBackground);
    setToolTip(QStringLiteral("Ziehen ändert die Breite der Kanalliste"));
}

// Uses the parent's coordinates because the handle itself moves during the drag. With the handle
// at 200 and a press at 5 within it, m_grab is 2 and the border 205 - 2 = 203, the handle's
// middle, so grabbing causes no jump.
int ColumnSplitter::borderOf(const QMouseEvent* e) const {
    return mapToParent(e->position().toPoint()).x() - m_grab;
}

void ColumnSplitter::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
    m_grab = e->position().toPoint().x() - kWidth / 2;
    m_dragging = true;
    e->accept();
}

void ColumnSplitter::mouseMoveEvent(QMouseEvent* e) {
    if (!m_dragging) return QWidget::mouseMoveEvent(e);
    move(borderOf(e) - kWidth / 2, y());
    update();
}

void ColumnSplitter::mouseReleaseEvent(QMouseEvent* e) {
    if (!m_dragging || e->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(e);
    m_dragging = false;
    update();
    emit released(borderOf(e));
}

void ColumnSplitter::paintEvent(QPaintEvent*) {
    if (!m_dragging) return;
    QPainter p(this);
    p.fillRect(QRect(kWidth / 2 - 1, 0, 2, height()), palette().color(QPalette::Dark));
}

}  // namespace lumivex

/*
 * Shows a rose picture from a cached image, and keeps a child widget square. RosePictureWidget
 * only marks the image stale on a new model or size; pictureImage redraws it on demand, for a
 * paint event or a direct caller. SquareBox recomputes its child's geometry on each resize.
 */
#include "ui/widgets/rose_picture_widget.h"

#include <QPainter>
#include <algorithm>

#include "diagram/polar_sys.h"
#include "series/rose_picture.h"

namespace lumivex {

RosePictureWidget::RosePictureWidget(const RoseModel& model, PolarSys& rose, QWidget* parent)
    : QWidget(parent), m_model(model), m_rose(rose) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void RosePictureWidget::redraw() {
    m_dirty = true;
    update();
}

void RosePictureWidget::draw() {
    if (m_pb.image().size() != size()) m_pb.resize(width(), height());
    m_pb.SetBackColor(m_rose.BgCol());
    DrawRosePicture(m_model, m_rose, m_pb);
    // Cleared last, so the image stays marked stale if drawing throws.
    m_dirty = false;
}

const QImage& RosePictureWidget::pictureImage() {
    if (m_dirty || m_pb.image().size() != size()) draw();
    return m_pb.image();
}

void RosePictureWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, pictureImage());
}

void RosePictureWidget::resizeEvent(QResizeEvent*) {
    m_dirty = true;
}

// The child must not be null. As its Qt parent, the box also deletes it.
void SquareBox::setChild(QWidget* child) {
    m_child = child;
    child->setParent(this);
    place();
}

QSize SquareBox::minimumSizeHint() const {
    if (!m_child) return QWidget::minimumSizeHint();
    const int side = std::max(m_child->minimumWidth(), m_child->minimumHeight());
    return QSize(side, side);
}

void SquareBox::resizeEvent(QResizeEvent*) {
    place();
}

// A 700 x 500 box gives side 500 at (100, 0). With a minimum width of 600 the side is 600 at (50,
// 0): the top is held at 0, so the excess is cut off at the bottom only.
void SquareBox::place() {
    if (!m_child) return;
    const int side = std::max(std::min(width(), height()), m_child->minimumWidth());
    m_child->setGeometry((width() - side) / 2, std::max(0, (height() - side) / 2), side, side);
}

}  // namespace lumivex

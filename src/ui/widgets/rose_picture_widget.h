#pragma once

#include <QImage>
#include <QWidget>

#include "drawing/painter_surface.h"

namespace lumivex {

class PolarSys;
struct RoseModel;

// Shows a rose picture (DrawRosePicture) at the widget's size: drawn again
// on each new size or model, onto an image the widget shows as it is. The
// model and the component belong to the window and outlive the widget.
class RosePictureWidget : public QWidget {
    Q_OBJECT
public:
    RosePictureWidget(const RoseModel& model, PolarSys& rose, QWidget* parent = nullptr);

    // The model changed: draw again.
    void redraw();
    // The picture as shown, drawn for the current size.
    const QImage& pictureImage();

    QSize sizeHint() const override { return QSize(640, 420); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void draw();

    const RoseModel& m_model;
    PolarSys& m_rose;
    PainterSurface m_pb;
    bool m_dirty = true;
};

// Keeps its one child the largest centred square it holds, so that a
// drawing filling the child is square whatever shape the window has. The
// child's minimum width wins where the square would be narrower.
class SquareBox : public QWidget {
    Q_OBJECT
public:
    explicit SquareBox(QWidget* parent = nullptr) : QWidget(parent) {}
    void setChild(QWidget* child);
    QSize sizeHint() const override { return QSize(520, 520); }
    QSize minimumSizeHint() const override;
    // Sets the child's square again (after its minimum width changed).
    void place();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_child = nullptr;
};

}  // namespace lumivex

#pragma once

#include <QWidget>

namespace lumivex {

// The handle between the main window's control column and the diagram: a
// thin strip over their border that the user drags to widen or narrow the
// column (the cursor shows the splitter arrows). While dragged it moves
// alone, drawn as a line, so that a heavy diagram is not drawn again at
// each move of the mouse; on release it reports the border's wanted place
// in its parent's coordinates, and the window places the column, the
// diagram and the handle.
class ColumnSplitter : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 6;
    explicit ColumnSplitter(QWidget* parent);

signals:
    void released(int borderX);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    int borderOf(const QMouseEvent* e) const;
    int m_grab = 0;  // where in the handle the press was, from its middle
    bool m_dragging = false;
};

}  // namespace lumivex

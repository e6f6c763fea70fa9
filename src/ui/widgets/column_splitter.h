#pragma once

#include <QWidget>

namespace lumivex {

// The handle between the main window's control column and the diagram: a
// thin strip over their border that the user drags to widen or narrow the
// column (the cursor shows the splitter arrows). It reports the border's
// wanted place in its parent's coordinates while dragged and once more when
// released; the window places the column, the diagram and the handle.
class ColumnSplitter : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 6;
    explicit ColumnSplitter(QWidget* parent);

signals:
    void dragged(int borderX);
    void released(int borderX);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int borderOf(const QMouseEvent* e) const;
    int m_grab = 0;  // where in the handle the press was, from its middle
    bool m_dragging = false;
};

}  // namespace lumivex

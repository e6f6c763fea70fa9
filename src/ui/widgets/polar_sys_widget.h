#pragma once

#include <QString>
#include <QWidget>

#include "diagram/polar_sys.h"
#include "drawing/painter_surface.h"

namespace lumivex {

// The window that shows a PolarSys: a thin host. Its picture pb is an image
// of the widget's full size (PainterSurface, DejaVu Sans 8 pt); a paint
// event runs the component's paint dispatch onto pb when a repaint was asked
// for (Refresh, a new size, the first paint) and shows pb; any other paint
// event (an expose, a new background colour) shows pb as it is. Draw paints
// pb at once and the widget shows it. BgCol becomes the widget's background
// at once; Enabled and Visible are the widget's own states. The component
// outlives the widget or is handed another host before the widget goes.
class PolarSysWidget : public QWidget, public PolarSysHost {
    Q_OBJECT
public:
    explicit PolarSysWidget(PolarSys& sys, QWidget* parent = nullptr);
    ~PolarSysWidget() override;

    PolarSys& polarSys() { return m_sys; }
    // The picture as shown (also valid before the first paint: then empty or
    // cleared white).
    const QImage& pictureImage() { return m_pb.image(); }
    // Paint dispatches run so far (each paint event that drew, and each Draw).
    int dispatchCount() const { return m_dispatches; }
    // The last error a paint dispatch raised (a paint event cannot pass it
    // on to anybody); empty when the last dispatch succeeded.
    const QString& lastPaintError() const { return m_lastPaintError; }

    DrawingSurface* Picture() override { return &m_pb; }
    void RequestRepaint() override;
    void PictureChanged() override;
    void SetBackgroundColor(int color) override;
    void PropertyChanged(const char* name) override;
    bool IsEnabled() const override { return isEnabled(); }
    void SetEnabled(bool enabled) override { setEnabled(enabled); }
    bool IsVisible() const override { return !isHidden(); }
    void SetVisible(bool visible) override { setVisible(visible); }

    QSize sizeHint() const override { return QSize(400, 300); }

signals:
    // The host's side of the change notice: a property marked "notify" was set.
    void propertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void dispatch();

    PolarSys& m_sys;
    PainterSurface m_pb;
    bool m_needsDispatch = true;
    int m_dispatches = 0;
    QString m_lastPaintError;
};

}  // namespace lumivex

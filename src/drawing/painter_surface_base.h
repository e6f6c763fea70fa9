#pragma once

#include <QLine>
#include <QPen>
#include <QString>
#include <vector>

#include "drawing/surface_color.h"
#include "drawing/surface_state.h"

class QPainter;
class QPaintDevice;

namespace lumivex {

// The one QPainter paint path behind the screen picture and the printer page.
// Drawing is aliased (whole device pixels, as the diagrams are laid out).
// Coordinates in current units map to device pixels of the printable area as
// SurfaceScale describes. Fonts are never scaled by the transform: they keep their point size at the
// device's resolution.
//
// Rasterisation rules (device pixels, pixel (x, y) is the one a point at
// whole coordinates (x, y) paints):
//   DrawLine, DrawLines  ends rounded to whole device pixels; the end pixel
//                        is left out, as DeviceLineTo does (lines wider than
//                        one pixel are the painter's, with flat ends)
//   FillBox              corners rounded; both corners' pixels are covered
//   SetPoint             one pixel (a square of the line width when wider)
//   DeviceEllipse/Pie    box l..r-1 by t..b-1; a box without inner pixels
//                        (r <= l or b <= t after ordering) draws nothing
class PainterSurfaceBase : public SurfaceState {
public:
    ~PainterSurfaceBase() override;

    void ClearSurface() override;

    void DrawLine(double x1, double y1, double x2, double y2, SurfaceColor color) override;
    void DrawLines(std::span<const SurfaceSegment> segments, SurfaceColor color) override;
    void FillBox(double x1, double y1, double x2, double y2, SurfaceColor color) override;
    void SetPoint(double x, double y, SurfaceColor color) override;

    void PrintText(const QString& s) override;
    void PrintTextInline(const QString& s) override;

    void DeviceEllipse(int l, int t, int r, int b) override;
    void DevicePie(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override;
    void DeviceMoveTo(int x, int y) override {
        m_penX = x;
        m_penY = y;
    }
    void DeviceLineTo(int x, int y) override;

protected:
    // `regularWeightText`: TextWidth and TextHeight ignore bold (the screen).
    explicit PainterSurfaceBase(bool regularWeightText) : SurfaceState(regularWeightText) {}

    // The active painter on the target, begun when first needed.
    virtual QPainter& painter() = 0;
    // One-pixel lines (solid or dotted) straight into the target's pixels,
    // leaving out each end pixel whichever way the line runs; false when the
    // target cannot, and the painter draws them instead.
    virtual bool rasterLines(const QLine* lines, size_t count, SurfaceColor color, bool dotted) {
        (void)lines, (void)count, (void)color, (void)dotted;
        return false;
    }
    // Whether DrawLines hands the painter its solid curves reduced to the
    // device's pixel columns (reduceToDeviceColumns): the printer and the
    // PDF, whose files and spoolers would otherwise carry every point of a
    // year. The screen picture merges columns itself before the surface.
    virtual bool reducesCurves() const { return false; }
    // Called by the derived class when its device changes (resize, new page
    // settings), so that font metrics follow the resolution.
    void setMetricsDevice(QPaintDevice* device) { m_font.setDevice(device); }

private:
    // The painter when it can paint (an empty image or a failed printer
    // cannot): then calls only update the state.
    QPainter* activePainter();
    double toDevX(double x) const { return (x - originX()) * scaleX(); }
    double toDevY(double y) const { return (y - originY()) * scaleY(); }
    // Pen of the current style and width in a colour; flat caps leave out
    // the end pixel of aliased lines.
    QPen linePen(SurfaceColor color) const;
    // Lines through rasterLines when the pen allows, else the painter.
    void strokeLines(const QLine* lines, size_t count, SurfaceColor color);
    void printText(const QString& s, bool newLine);

    int m_penX = 0, m_penY = 0;
    std::vector<QLine> m_lineBuffer;  // reused by DrawLines
    std::vector<QLine> m_reduced;     // reused by DrawLines when curves are reduced
};

}  // namespace lumivex

#pragma once

#include <vector>

#include "drawing/drawing_surface.h"

namespace lumivex {

// A rectangle of another surface, seen as a surface of its own: what is
// drawn at (x, y) lands at (left + x, top + y) of the base, the size is the
// rectangle's. The rose windows give the polar diagram a square this way,
// so its rings are circles whatever shape the window has. Pixels only: the
// rectangle is in whole device pixels of a screen picture or an image.
//
// State (colours, styles, font) is the base's. ClearSurface fills the
// rectangle in the background colour, or clears the base as it is when the
// rectangle covers all of it, so that a drawing on the whole base makes the
// very calls it made before. Printer operations pass through unchanged.
class AreaSurface : public DrawingSurface {
public:
    AreaSurface(DrawingSurface& base, int left, int top, int width, int height);

    int left() const { return m_left; }
    int top() const { return m_top; }

    void ClearSurface() override;
    void SetBackColor(SurfaceColor color) override { m_base.SetBackColor(color); }
    void SetForeColor(SurfaceColor color) override { m_base.SetForeColor(color); }
    void SetLineStyle(int style) override { m_base.SetLineStyle(style); }
    void SetLineWidth(int devicePixels) override { m_base.SetLineWidth(devicePixels); }
    void SetFillStyle(int style) override { m_base.SetFillStyle(style); }
    void SetFillColor(SurfaceColor color) override { m_base.SetFillColor(color); }
    void SetFontName(const QString& name) override { m_base.SetFontName(name); }
    void SetFontSize(double points) override { m_base.SetFontSize(points); }
    void SetFontBold(bool bold) override { m_base.SetFontBold(bold); }
    void SetFontEmphasis(bool emphasis) override { m_base.SetFontEmphasis(emphasis); }

    SurfaceColor BackColor() const override { return m_base.BackColor(); }
    SurfaceColor ForeColor() const override { return m_base.ForeColor(); }
    int LineStyle() const override { return m_base.LineStyle(); }
    int LineWidth() const override { return m_base.LineWidth(); }
    int FillStyle() const override { return m_base.FillStyle(); }
    SurfaceColor FillColor() const override { return m_base.FillColor(); }
    QString FontName() const override { return m_base.FontName(); }
    double FontSize() const override { return m_base.FontSize(); }
    bool FontBold() const override { return m_base.FontBold(); }
    bool FontEmphasis() const override { return m_base.FontEmphasis(); }

    double SurfaceWidth() const override { return m_width; }
    double SurfaceHeight() const override { return m_height; }

    void DrawLine(double x1, double y1, double x2, double y2, SurfaceColor color) override;
    void DrawLines(std::span<const SurfaceSegment> segments, SurfaceColor color) override;
    void FillBox(double x1, double y1, double x2, double y2, SurfaceColor color) override;
    void SetPoint(double x, double y, SurfaceColor color) override;
    void SetTextPosition(double x, double y) override;
    double TextX() const override { return m_base.TextX() - m_left; }
    double TextY() const override { return m_base.TextY() - m_top; }
    void PrintText(const QString& s) override;
    void PrintTextInline(const QString& s) override { m_base.PrintTextInline(s); }
    double TextWidth(const QString& s) const override { return m_base.TextWidth(s); }
    double TextHeight(const QString& s) const override { return m_base.TextHeight(s); }

    void SetUnitsMillimetres() override { m_base.SetUnitsMillimetres(); }
    void SetUnits(SurfaceUnits units) override { m_base.SetUnits(units); }
    SurfaceUnits Units() const override { return m_base.Units(); }
    void SetLandscape() override { m_base.SetLandscape(); }
    void SetUserScale(double x1, double y1, double x2, double y2) override {
        m_base.SetUserScale(x1, y1, x2, y2);
    }
    void NewPage() override { m_base.NewPage(); }
    void EndDocument() override { m_base.EndDocument(); }
    QString PrinterName() const override { return m_base.PrinterName(); }

    void DeviceEllipse(int l, int t, int r, int b) override;
    void DevicePie(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override;
    void DeviceMoveTo(int x, int y) override;
    void DeviceLineTo(int x, int y) override;

private:
    bool coversBase() const;

    DrawingSurface& m_base;
    int m_left, m_top, m_width, m_height;
    std::vector<SurfaceSegment> m_shifted;
};

}  // namespace lumivex

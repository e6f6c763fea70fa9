#pragma once

#include "drawing/drawing_surface.h"

namespace lumivex {

// A rectangle of a printer page as a page of its own: whatever draws a
// whole page (the diagram printout) draws into the rectangle instead.
// Millimetres and user scales are those of the rectangle; landscape, new
// pages and the end of the document are left to the page's owner. (For a
// rectangle of a screen picture in pixels, see AreaSurface.) Everything else goes to the
// page's surface, which outlives this one and is left in the rectangle's
// scale: its owner sets its own units again afterwards.
class PageAreaSurface : public DrawingSurface {
public:
    // The rectangle in millimetres of the page's printable area.
    PageAreaSurface(DrawingSurface& page, double left, double top, double width, double height);

    void ClearSurface() override {}

    void SetBackColor(SurfaceColor c) override { m_page.SetBackColor(c); }
    void SetForeColor(SurfaceColor c) override { m_page.SetForeColor(c); }
    void SetLineStyle(int s) override { m_page.SetLineStyle(s); }
    void SetLineWidth(int w) override { m_page.SetLineWidth(w); }
    void SetFillStyle(int s) override { m_page.SetFillStyle(s); }
    void SetFillColor(SurfaceColor c) override { m_page.SetFillColor(c); }
    void SetFontName(const QString& n) override { m_page.SetFontName(n); }
    void SetFontSize(double p) override { m_page.SetFontSize(p); }
    void SetFontBold(bool b) override { m_page.SetFontBold(b); }
    void SetFontEmphasis(bool e) override { m_page.SetFontEmphasis(e); }
    SurfaceColor BackColor() const override { return m_page.BackColor(); }
    SurfaceColor ForeColor() const override { return m_page.ForeColor(); }
    int LineStyle() const override { return m_page.LineStyle(); }
    int LineWidth() const override { return m_page.LineWidth(); }
    int FillStyle() const override { return m_page.FillStyle(); }
    SurfaceColor FillColor() const override { return m_page.FillColor(); }
    QString FontName() const override { return m_page.FontName(); }
    double FontSize() const override { return m_page.FontSize(); }
    bool FontBold() const override { return m_page.FontBold(); }
    bool FontEmphasis() const override { return m_page.FontEmphasis(); }

    double SurfaceWidth() const override;
    double SurfaceHeight() const override;

    void DrawLine(double x1, double y1, double x2, double y2, SurfaceColor c) override {
        m_page.DrawLine(x1, y1, x2, y2, c);
    }
    void DrawLines(std::span<const SurfaceSegment> s, SurfaceColor c) override { m_page.DrawLines(s, c); }
    void FillBox(double x1, double y1, double x2, double y2, SurfaceColor c) override {
        m_page.FillBox(x1, y1, x2, y2, c);
    }
    void SetPoint(double x, double y, SurfaceColor c) override { m_page.SetPoint(x, y, c); }
    void SetTextPosition(double x, double y) override { m_page.SetTextPosition(x, y); }
    double TextX() const override { return m_page.TextX(); }
    double TextY() const override { return m_page.TextY(); }
    void PrintText(const QString& s) override { m_page.PrintText(s); }
    void PrintTextInline(const QString& s) override { m_page.PrintTextInline(s); }
    double TextWidth(const QString& s) const override { return m_page.TextWidth(s); }
    double TextHeight(const QString& s) const override { return m_page.TextHeight(s); }

    void SetUnitsMillimetres() override;
    void SetUnits(SurfaceUnits units) override;
    SurfaceUnits Units() const override { return m_units; }
    void SetLandscape() override {}
    void SetUserScale(double x1, double y1, double x2, double y2) override;
    void NewPage() override {}
    void EndDocument() override {}
    QString PrinterName() const override { return m_page.PrinterName(); }

    void DeviceEllipse(int l, int t, int r, int b) override { m_page.DeviceEllipse(l, t, r, b); }
    void DevicePie(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override {
        m_page.DevicePie(l, t, r, b, xs, ys, xe, ye);
    }
    void DeviceMoveTo(int x, int y) override { m_page.DeviceMoveTo(x, y); }
    void DeviceLineTo(int x, int y) override { m_page.DeviceLineTo(x, y); }

private:
    // The page's user scale that makes (x1, y1)-(x2, y2) the rectangle.
    void apply(double x1, double y1, double x2, double y2);

    DrawingSurface& m_page;
    double m_left, m_top, m_width, m_height;   // millimetres
    double m_pageWidth = 0, m_pageHeight = 0;  // the printable area, millimetres
    SurfaceUnits m_units = SurfaceUnits::Millimetres;
    double m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;  // the user scale given last
};

}  // namespace lumivex

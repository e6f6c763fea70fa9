#pragma once

#include <QString>

#include "drawing/drawing_surface.h"
#include "drawing/surface_font.h"
#include "drawing/surface_scale.h"

namespace lumivex {

// The drawing state that every surface keeps and answers alike, whether it
// paints or only records: colours, line and fill style, font, text position,
// units and scale. Sizes in current units come from the device a derived
// surface names (printable area in pixels, dots per inch): SurfaceWidth is
// the device width mapped through the units in force, TextWidth/TextHeight
// the font's whole-pixel extents mapped the same way. After PrintText the
// text position is at the left edge of the units' origin, one line (regular
// weight) lower; after PrintTextInline it is past the text (regular weight).
class SurfaceState : public DrawingSurface {
public:
    void SetBackColor(SurfaceColor color) override { m_backColor = color; }
    void SetForeColor(SurfaceColor color) override { m_foreColor = color; }
    void SetLineStyle(int style) override { m_lineStyle = style; }
    void SetLineWidth(int devicePixels) override { m_lineWidth = devicePixels; }
    void SetFillStyle(int style) override { m_fillStyle = style; }
    void SetFillColor(SurfaceColor color) override { m_fillColor = color; }
    void SetFontName(const QString& name) override { m_font.setName(name); }
    void SetFontSize(double points) override { m_font.setSize(points); }
    void SetFontBold(bool bold) override { m_font.setBold(bold); }
    void SetFontEmphasis(bool emphasis) override { m_font.setItalic(emphasis); }

    SurfaceColor BackColor() const override { return m_backColor; }
    SurfaceColor ForeColor() const override { return m_foreColor; }
    int LineStyle() const override { return m_lineStyle; }
    int LineWidth() const override { return m_lineWidth; }
    int FillStyle() const override { return m_fillStyle; }
    SurfaceColor FillColor() const override { return m_fillColor; }
    QString FontName() const override { return m_font.name(); }
    double FontSize() const override { return m_font.size(); }
    bool FontBold() const override { return m_font.bold(); }
    bool FontEmphasis() const override { return m_font.italic(); }

    double SurfaceWidth() const override { return deviceWidth() / scaleX(); }
    double SurfaceHeight() const override { return deviceHeight() / scaleY(); }

    void SetTextPosition(double x, double y) override {
        m_textX = x;
        m_textY = y;
    }
    double TextX() const override { return m_textX; }
    double TextY() const override { return m_textY; }
    double TextWidth(const QString& s) const override {
        return m_font.width(s, m_regularWeightText) / scaleX();
    }
    double TextHeight(const QString&) const override { return m_font.height(m_regularWeightText) / scaleY(); }

    void SetUnitsMillimetres() override { SetUnits(SurfaceUnits::Millimetres); }
    void SetUnits(SurfaceUnits units) override {
        m_scale.setUnits(units, deviceWidth(), deviceHeight(), deviceDpiX(), deviceDpiY());
    }
    SurfaceUnits Units() const override { return m_scale.units(); }
    void SetUserScale(double x1, double y1, double x2, double y2) override {
        m_scale.setUser(x1, y1, x2, y2);
    }

protected:
    // `regularWeightText`: TextWidth and TextHeight ignore bold (the screen).
    explicit SurfaceState(bool regularWeightText) : m_regularWeightText(regularWeightText) {}

    // Printable area in device pixels, and the device's dots per inch.
    virtual double deviceWidth() const = 0;
    virtual double deviceHeight() const = 0;
    virtual double deviceDpiX() const = 0;
    virtual double deviceDpiY() const = 0;

    double scaleX() const { return m_scale.scaleX(deviceWidth(), deviceDpiX()); }
    double scaleY() const { return m_scale.scaleY(deviceHeight(), deviceDpiY()); }
    double originX() const { return m_scale.originX(); }
    double originY() const { return m_scale.originY(); }

    // The text position after printing s: a new line (PrintText) or past s
    // (PrintTextInline).
    void advanceText(const QString& s, bool newLine) {
        if (newLine) {
            m_textX = originX();
            m_textY += m_font.height(false) / scaleY();
        } else {
            m_textX += m_font.width(s, false) / scaleX();
        }
    }

    SurfaceColor m_backColor = 0xFFFFFF;
    SurfaceColor m_foreColor = 0;
    int m_lineStyle = LineSolid;
    int m_lineWidth = 1;
    int m_fillStyle = FillTransparent;
    SurfaceColor m_fillColor = 0;
    SurfaceFont m_font;
    double m_textX = 0, m_textY = 0;

private:
    bool m_regularWeightText;
    SurfaceScale m_scale;
};

}  // namespace lumivex

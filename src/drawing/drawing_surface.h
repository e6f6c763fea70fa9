#pragma once

#include <QString>
#include <cstddef>
#include <span>

namespace lumivex {

// Colours everywhere in the drawing layer are 24-bit 0xBBGGRR values (red in
// the low byte): 0xFF is red, 0xFF0000 blue, 0xFFFFFF white. Higher bits are
// ignored.
using SurfaceColor = int;

// Line styles and fill styles as the diagrams pass them.
enum SurfaceLineStyle : int { LineSolid = 0, LineDotted = 2 };
enum SurfaceFillStyle : int { FillSolid = 0, FillTransparent = 1 };

// The unit that coordinates and sizes are given in. Pixels: device pixels,
// origin top-left, y downwards (the screen picture). Millimetres: the printer
// page. User: the coordinates SetUserScale gave to the printable area.
enum class SurfaceUnits { Pixels, Millimetres, User };

// One straight line from (x1, y1) to (x2, y2) in current units.
struct SurfaceSegment {
    double x1, y1, x2, y2;
};

// The one drawing interface that every diagram and printout draws through:
// the diagram component's screen picture, the printer page, and a recording
// surface for tests and traces implement it.
//
// Coordinates are doubles in the current units (see SurfaceUnits); the
// Device* operations take whole device pixels and follow the conventions of
// the classic Windows GDI calls Ellipse, Pie, MoveToEx and LineTo.
// Operations that only make sense on a printer (units, landscape, user scale,
// pages) are harmless no-ops or fixed answers on the screen picture.
class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    // Fills the whole surface with the background colour.
    virtual void ClearSurface() = 0;

    // State. Line width is in device pixels (1 unless set); line style 0 solid,
    // 2 dotted (other values draw solid); fill style 0 solid, 1 transparent.
    // Font size is in points. SetFontEmphasis switches italic.
    virtual void SetBackColor(SurfaceColor color) = 0;
    virtual void SetForeColor(SurfaceColor color) = 0;
    virtual void SetLineStyle(int style) = 0;
    virtual void SetLineWidth(int devicePixels) = 0;
    virtual void SetFillStyle(int style) = 0;
    virtual void SetFillColor(SurfaceColor color) = 0;
    virtual void SetFontName(const QString& name) = 0;
    virtual void SetFontSize(double points) = 0;
    virtual void SetFontBold(bool bold) = 0;
    virtual void SetFontEmphasis(bool emphasis) = 0;

    virtual SurfaceColor BackColor() const = 0;
    virtual SurfaceColor ForeColor() const = 0;
    virtual int LineStyle() const = 0;
    virtual int LineWidth() const = 0;
    virtual int FillStyle() const = 0;
    virtual SurfaceColor FillColor() const = 0;
    virtual QString FontName() const = 0;
    virtual double FontSize() const = 0;
    virtual bool FontBold() const = 0;
    virtual bool FontEmphasis() const = 0;

    // Drawable size in current units, fractional (after SetUserScale: x2 - x1
    // by y2 - y1).
    virtual double SurfaceWidth() const = 0;
    virtual double SurfaceHeight() const = 0;

    // Straight line in the current line style and width.
    virtual void DrawLine(double x1, double y1, double x2, double y2, SurfaceColor color) = 0;
    // Many lines at once, each exactly as DrawLine would draw it, in one
    // colour: lets the line diagram hand a year of segments in one call.
    virtual void DrawLines(std::span<const SurfaceSegment> segments, SurfaceColor color) = 0;
    // Rectangle between the two corners (both corners' pixels included), all
    // in the colour, covering what lies beneath; ignores style and fill state.
    virtual void FillBox(double x1, double y1, double x2, double y2, SurfaceColor color) = 0;
    // Paints the point in the colour; (x, y) becomes the text position.
    virtual void SetPoint(double x, double y, SurfaceColor color) = 0;

    // Text position (top-left corner of the next text), in current units.
    virtual void SetTextPosition(double x, double y) = 0;
    virtual double TextX() const = 0;
    virtual double TextY() const = 0;

    // s in the foreground colour and current font, top-left at the text
    // position; the position then moves to the left edge one text line lower.
    virtual void PrintText(const QString& s) = 0;
    // The same; the position then stays just behind s on the same line.
    virtual void PrintTextInline(const QString& s) = 0;
    // Size of s in current units. On the screen picture always measured in
    // the regular weight (bold ignored); on the printer in the current font.
    virtual double TextWidth(const QString& s) const = 0;
    virtual double TextHeight(const QString& s) const = 0;

    // Printer set-up. Units() tells the unit in force so that it can be
    // restored with SetUnits (SetUnits(User) brings back the last user
    // scale). SetUserScale makes the printable area's top-left (x1, y1) and its
    // bottom-right (x2, y2); the units are User from then on.
    virtual void SetUnitsMillimetres() = 0;
    virtual void SetUnits(SurfaceUnits units) = 0;
    virtual SurfaceUnits Units() const = 0;
    virtual void SetLandscape() = 0;
    virtual void SetUserScale(double x1, double y1, double x2, double y2) = 0;
    // Finishes the page and starts another; finishes the page and sends the
    // document. No-ops on the screen picture.
    virtual void NewPage() = 0;
    virtual void EndDocument() = 0;
    // Current printer's name; empty when none is installed (and on screen).
    virtual QString PrinterName() const = 0;

    // Device operations, whole device pixels, GDI conventions:
    // DeviceEllipse: ellipse inscribed in the box whose right and bottom edges
    // are exclusive; outline in the foreground colour (line width and style),
    // interior by fill style and fill colour.
    virtual void DeviceEllipse(int l, int t, int r, int b) = 0;
    // DevicePie: wedge of that ellipse from the ray through (xs, ys)
    // counter-clockwise (as seen on the surface) to the ray through (xe, ye);
    // both rays on one line draw the whole ellipse.
    virtual void DevicePie(int l, int t, int r, int b, int xs, int ys, int xe, int ye) = 0;
    // DeviceMoveTo sets the pen position; DeviceLineTo draws from it to (x, y)
    // in the foreground colour, leaving out the end pixel, and makes (x, y)
    // the new pen position.
    virtual void DeviceMoveTo(int x, int y) = 0;
    virtual void DeviceLineTo(int x, int y) = 0;
};

}  // namespace lumivex

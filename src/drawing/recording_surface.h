#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "drawing/surface_state.h"

namespace lumivex {

// One logged call: the operation's name as in DrawingSurface, its numeric
// arguments in order (DrawLines: the count, then x1 y1 x2 y2 of each
// segment, then the colour; booleans as 0/1), and its text argument if it
// has one.
struct RecordedCall {
    QString name;
    std::vector<double> args;
    std::optional<QString> text;

    // The trace form: the name, then the arguments separated by blanks,
    // numbers as %.17g, the text in double quotes (a quote or backslash in
    // it escaped with a backslash, a line break written \n).
    QString line() const;
    // The same line in UTF-8, appended to out with a closing "\n".
    void appendLine(std::string& out) const;
};

// A drawing surface that draws nothing and logs every operation with its
// arguments, for tests and for the command-line trace. It keeps the same
// state as the painting surfaces and answers like them:
//   - SurfaceWidth/Height: a device of the given size at 96 dpi, mapped
//     through the units in force exactly as the painting surfaces map them
//     (so after SetUserScale(x1, y1, x2, y2) the size is x2 - x1 by y2 - y1);
//   - TextWidth/TextHeight: measured with the real font at 96 dpi
//     (QFontMetrics, whole pixels; a QGuiApplication must exist), DejaVu Sans 8 pt by
//     default: 13 pixels high. On the Screen target in the regular weight,
//     on the Printer target in the current font;
//   - PrinterName: the name given (empty by default).
// Only operations that draw or change state are logged; queries (sizes,
// text sizes, getters, PrinterName) are logged too once setLogQueries(true).
class RecordingSurface : public SurfaceState {
public:
    enum class Target { Screen, Printer };

    // Size of the device in pixels. For a printer page of w x h millimetres
    // pass w * 96 / 25.4 by h * 96 / 25.4 (see printerPage).
    explicit RecordingSurface(double width = 400, double height = 300, Target target = Target::Screen);
    // A printer page whose printable area is the given size in millimetres.
    static RecordingSurface printerPage(double widthMm, double heightMm);

    void setSize(double width, double height) {
        m_width = width;
        m_height = height;
    }
    void setPrinterName(const QString& name) { m_printerName = name; }
    void setLogQueries(bool on) { m_logQueries = on; }

    const std::vector<RecordedCall>& calls() const { return m_calls; }
    // Calls with that name, in order.
    std::vector<RecordedCall> callsNamed(const QString& name) const;
    // One trace line per call.
    QStringList lines() const;
    // Every trace line, each ended by "\n", in UTF-8: the command line's
    // trace output, formatted into one buffer.
    std::string traceText() const;
    // Forgets the log; the drawing state stays.
    void clearLog() { m_calls.clear(); }

    void ClearSurface() override;
    void SetBackColor(SurfaceColor color) override;
    void SetForeColor(SurfaceColor color) override;
    void SetLineStyle(int style) override;
    void SetLineWidth(int devicePixels) override;
    void SetFillStyle(int style) override;
    void SetFillColor(SurfaceColor color) override;
    void SetFontName(const QString& name) override;
    void SetFontSize(double points) override;
    void SetFontBold(bool bold) override;
    void SetFontEmphasis(bool emphasis) override;

    double SurfaceWidth() const override;
    double SurfaceHeight() const override;

    void DrawLine(double x1, double y1, double x2, double y2, SurfaceColor color) override;
    void DrawLines(std::span<const SurfaceSegment> segments, SurfaceColor color) override;
    void FillBox(double x1, double y1, double x2, double y2, SurfaceColor color) override;
    void SetPoint(double x, double y, SurfaceColor color) override;
    void SetTextPosition(double x, double y) override;
    void PrintText(const QString& s) override;
    void PrintTextInline(const QString& s) override;
    double TextWidth(const QString& s) const override;
    double TextHeight(const QString& s) const override;

    void SetUnitsMillimetres() override;
    void SetUnits(SurfaceUnits units) override;
    void SetLandscape() override;
    void SetUserScale(double x1, double y1, double x2, double y2) override;
    void NewPage() override;
    void EndDocument() override;
    QString PrinterName() const override;

    void DeviceEllipse(int l, int t, int r, int b) override;
    void DevicePie(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override;
    void DeviceMoveTo(int x, int y) override;
    void DeviceLineTo(int x, int y) override;

private:
    static constexpr double kDpi = 96.0;
    void log(const char* name, std::vector<double> args, std::optional<QString> text = std::nullopt) const;
    double deviceWidth() const override { return m_width; }
    double deviceHeight() const override { return m_height; }
    double deviceDpiX() const override { return kDpi; }
    double deviceDpiY() const override { return kDpi; }

    double m_width, m_height;
    mutable std::vector<RecordedCall> m_calls;
    bool m_logQueries = false;
    QString m_printerName;
};

}  // namespace lumivex

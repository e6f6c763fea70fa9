/*
 * Turns drawing operations into entries of one ordered list instead of pixels. Operations that
 * change fonts, colours, units or positions first update the state inherited from SurfaceState, so
 * later size and text queries answer as they would while painting, and then append their entry
 * through log. Pure drawing operations only append. The list is read back as entries, as separate
 * lines or as one UTF-8 text, and grows until it is cleared.
 */
#include "drawing/recording_surface.h"

#include "util/machine_number.h"

namespace lumivex {

namespace {

// Serves line(), while appendLine formats through appendMachineNumber; both must write a number
// alike, or lines() and traceText() would differ.
QString number(double v) {
    return machineNumberText(v);
}

// Escaping the backslash as well keeps the text unambiguous: a real line break becomes \n, while a
// backslash followed by the letter n becomes \\n. Other characters, a carriage return included,
// pass unchanged, and the reserved size covers only the two outer quotes.
QString quoted(const QString& s) {
    QString out;
    out.reserve(s.size() + 2);
    out += QLatin1Char('"');
    for (QChar c : s) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c == QLatin1Char('\n')) {
            out += QLatin1String("\\n");
        } else {
            out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

}  // namespace

// Builds the bytes directly in the caller's buffer, without a QString for the whole line; a long
// trace is mostly numbers. Text already in out is kept.
void RecordedCall::appendLine(std::string& out) const {
    const QByteArray n = name.toUtf8();
    out.append(n.constData(), static_cast<size_t>(n.size()));
    for (double a : args) {
        out += ' ';
        appendMachineNumber(out, a);
    }
    // Tests whether there is a text, not whether it is empty: printing an empty string writes a
    // pair of quotes, while an operation without text writes nothing here.
    if (text) {
        out += ' ';
        const QByteArray t = quoted(*text).toUtf8();
        out.append(t.constData(), static_cast<size_t>(t.size()));
    }
    out += '\n';
}

// Must follow appendLine in order and separators; a change to the trace form has to be made in
// both. No line break is added.
QString RecordedCall::line() const {
    QString out = name;
    for (double a : args) {
        out += QLatin1Char(' ');
        out += number(a);
    }
    if (text) {
        out += QLatin1Char(' ');
        out += quoted(*text);
    }
    return out;
}

RecordingSurface::RecordingSurface(double width, double height, Target target)
    : SurfaceState(target == Target::Screen), m_width(width), m_height(height) {}

// The size stays fractional: a width of 210 mm becomes 210 * 96 / 25.4, about 793.7 pixels.
RecordingSurface RecordingSurface::printerPage(double widthMm, double heightMm) {
    return RecordingSurface(widthMm * kDpi / 25.4, heightMm * kDpi / 25.4, Target::Printer);
}

// Const so that the const queries can log too; m_calls is mutable for this. The name is read as
// Latin-1.
void RecordingSurface::log(const char* name, std::vector<double> args, std::optional<QString> text) const {
    m_calls.push_back(RecordedCall{QString::fromLatin1(name), std::move(args), std::move(text)});
}

// Returns copies, which stay valid after the log is cleared or grows. The name must match exactly,
// including case.
std::vector<RecordedCall> RecordingSurface::callsNamed(const QString& name) const {
    std::vector<RecordedCall> out;
    for (const RecordedCall& c : m_calls)
        if (c.name == name) out.push_back(c);
    return out;
}

std::string RecordingSurface::traceText() const {
    std::string out;
    // The 48 bytes per call are only a first guess; a DrawLines entry with many segments is longer
    // and makes the buffer grow.
    out.reserve(m_calls.size() * 48);
    for (const RecordedCall& c : m_calls) c.appendLine(out);
    return out;
}

QStringList RecordingSurface::lines() const {
    QStringList out;
    out.reserve(static_cast<qsizetype>(m_calls.size()));
    for (const RecordedCall& c : m_calls) out << c.line();
    return out;
}

// Only logged: the text position and the other state stay as they were.
void RecordingSurface::ClearSurface() {
    log("ClearSurface", {});
}

// As in the setters below, the base class is called by its qualified name and the entry holds the
// argument as passed, not a value read back from the state.
void RecordingSurface::SetBackColor(SurfaceColor color) {
    SurfaceState::SetBackColor(color);
    log("SetBackColor", {double(color)});
}

void RecordingSurface::SetForeColor(SurfaceColor color) {
    SurfaceState::SetForeColor(color);
    log("SetForeColor", {double(color)});
}

void RecordingSurface::SetLineStyle(int style) {
    SurfaceState::SetLineStyle(style);
    log("SetLineStyle", {double(style)});
}

void RecordingSurface::SetLineWidth(int devicePixels) {
    SurfaceState::SetLineWidth(devicePixels);
    log("SetLineWidth", {double(devicePixels)});
}

void RecordingSurface::SetFillStyle(int style) {
    SurfaceState::SetFillStyle(style);
    log("SetFillStyle", {double(style)});
}

void RecordingSurface::SetFillColor(SurfaceColor color) {
    SurfaceState::SetFillColor(color);
    log("SetFillColor", {double(color)});
}

void RecordingSurface::SetFontName(const QString& name) {
    SurfaceState::SetFontName(name);
    log("SetFontName", {}, name);
}

void RecordingSurface::SetFontSize(double points) {
    SurfaceState::SetFontSize(points);
    log("SetFontSize", {points});
}

void RecordingSurface::SetFontBold(bool bold) {
    SurfaceState::SetFontBold(bold);
    log("SetFontBold", {bold ? 1.0 : 0.0});
}

void RecordingSurface::SetFontEmphasis(bool emphasis) {
    SurfaceState::SetFontEmphasis(emphasis);
    log("SetFontEmphasis", {emphasis ? 1.0 : 0.0});
}

// The entry records that the size was asked for, not the answer. Logging is off by default, so a
// trace does not change when drawing code merely measures more often.
double RecordingSurface::SurfaceWidth() const {
    const double w = SurfaceState::SurfaceWidth();
    if (m_logQueries) log("SurfaceWidth", {});
    return w;
}

double RecordingSurface::SurfaceHeight() const {
    const double h = SurfaceState::SurfaceHeight();
    if (m_logQueries) log("SurfaceHeight", {});
    return h;
}

void RecordingSurface::DrawLine(double x1, double y1, double x2, double y2, SurfaceColor color) {
    log("DrawLine", {x1, y1, x2, y2, double(color)});
}

// Takes one entry however many segments there are. Two segments give 10 numbers: the count 2,
// eight coordinates and the colour. An empty span is logged too, as 0 and the colour.
void RecordingSurface::DrawLines(std::span<const SurfaceSegment> segments, SurfaceColor color) {
    std::vector<double> args;
    args.reserve(segments.size() * 4 + 2);
    args.push_back(double(segments.size()));
    for (const SurfaceSegment& s : segments) {
        args.push_back(s.x1);
        args.push_back(s.y1);
        args.push_back(s.x2);
        args.push_back(s.y2);
    }
    args.push_back(double(color));
    log("DrawLines", std::move(args));
}

void RecordingSurface::FillBox(double x1, double y1, double x2, double y2, SurfaceColor color) {
    log("FillBox", {x1, y1, x2, y2, double(color)});
}

// Moves the text position to the point, which DrawLine and FillBox do not do. The fields are
// written directly because calling SetTextPosition would add a second entry.
void RecordingSurface::SetPoint(double x, double y, SurfaceColor color) {
    m_textX = x;
    m_textY = y;
    log("SetPoint", {x, y, double(color)});
}

void RecordingSurface::SetTextPosition(double x, double y) {
    SurfaceState::SetTextPosition(x, y);
    log("SetTextPosition", {x, y});
}

// The text is logged without its position; a reader of the trace has to follow the earlier entries
// for that. The flag given to advanceText is what sets this apart from PrintTextInline.
void RecordingSurface::PrintText(const QString& s) {
    log("PrintText", {}, s);
    advanceText(s, true);
}

void RecordingSurface::PrintTextInline(const QString& s) {
    log("PrintTextInline", {}, s);
    advanceText(s, false);
}

double RecordingSurface::TextWidth(const QString& s) const {
    if (m_logQueries) log("TextWidth", {}, s);
    return SurfaceState::TextWidth(s);
}

double RecordingSurface::TextHeight(const QString& s) const {
    if (m_logQueries) log("TextHeight", {}, s);
    return SurfaceState::TextHeight(s);
}

// The qualified call bypasses the SetUnits override below, so one entry appears, under this
// operation's own name.
void RecordingSurface::SetUnitsMillimetres() {
    SurfaceState::SetUnits(SurfaceUnits::Millimetres);
    log("SetUnitsMillimetres", {});
}

void RecordingSurface::SetUnits(SurfaceUnits units) {
    SurfaceState::SetUnits(units);
    // The unit is logged as the number of its enumerator, so reordering SurfaceUnits would change
    // traces.
    log("SetUnits", {double(static_cast<int>(units))});
}

// Width and height are not swapped; a landscape page must be given its landscape size by the
// caller.
void RecordingSurface::SetLandscape() {
    log("SetLandscape", {});
}

void RecordingSurface::SetUserScale(double x1, double y1, double x2, double y2) {
    SurfaceState::SetUserScale(x1, y1, x2, y2);
    log("SetUserScale", {x1, y1, x2, y2});
}

// Entries of all pages stay in the same log, with this one marking the boundary.
void RecordingSurface::NewPage() {
    log("NewPage", {});
}

void RecordingSurface::EndDocument() {
    log("EndDocument", {});
}

QString RecordingSurface::PrinterName() const {
    if (m_logQueries) log("PrinterName", {});
    return m_printerName;
}

// The integer arguments of the Device operations are logged as given, without conversion through
// the units in force.
void RecordingSurface::DeviceEllipse(int l, int t, int r, int b) {
    log("DeviceEllipse", {double(l), double(t), double(r), double(b)});
}

void RecordingSurface::DevicePie(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    log("DevicePie",
        {double(l), double(t), double(r), double(b), double(xs), double(ys), double(xe), double(ye)});
}

// No pen position is kept, so a DeviceLineTo entry gets its starting point only from the entries
// before it.
void RecordingSurface::DeviceMoveTo(int x, int y) {
    log("DeviceMoveTo", {double(x), double(y)});
}

void RecordingSurface::DeviceLineTo(int x, int y) {
    log("DeviceLineTo", {double(x), double(y)});
}

}  // namespace lumivex

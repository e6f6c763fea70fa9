#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "diagram/diagram_error.h"
#include "util/day_number.h"
#include "util/result.h"

namespace lumivex {

class DiagData;
class DrawingSurface;

// The font object behind SkalaFont (mFont). No drawing reads it.
struct PolarSysFont {
    QString Name = QStringLiteral("DejaVu Sans");
    double Size = 8;  // points
    bool Bold = false;
    bool Italic = false;
};

// What the diagram component needs of the window that shows it. The widget
// (ui/widgets/polar_sys_widget.h) implements it with a real child window;
// tests implement it with a recorder. Everything is called on the host's
// thread.
class PolarSysHost {
public:
    virtual ~PolarSysHost() = default;

    // The picture surface pb, in pixels, covering the whole component; null
    // while there is nothing to draw on. Owned by the host.
    virtual DrawingSurface* Picture() = 0;
    // Refresh: ask the window system for a repaint; it arrives later as a
    // paint event, which runs PolarSys::Paint on Picture().
    virtual void RequestRepaint() = 0;
    // Draw has just painted Picture() directly; the host shows it as it is.
    virtual void PictureChanged() = 0;
    // The component's own background colour (0xBBGGRR), applied at once.
    virtual void SetBackgroundColor(int color) = 0;
    // Notify: a property marked "notify" was set; name as the property is
    // called ("DiagTyp", "Y1Low", ...).
    virtual void PropertyChanged(const char* name) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
};

// Stored values of the properties, with their values at creation. Plain
// data: writing here bypasses every setter effect (no range test, no unit
// conversion, no notification, no repaint), which is what restoring stored
// settings and the drawing routines' write-backs rely on. Angles in radians.
struct PolarSysProperties {
    bool showMittel = false;
    QString Einheit;
    double Hilfslinie1 = 0;  // 0 = no limit line
    double Hilfslinie2 = 0;
    QString RichtungRein;
    QString RichtungRaus;
    int32_t DiagTyp = 0;                    // 1 polar, 0/2/3/4 line diagram forms, other: nothing drawn
    int32_t Bogenmass = 0;                  // 0 radians, 1 degrees, 2 gon
    double AngelOffset = -1.5707963267949;  // radians
    int32_t LongRaster = 10;
    int32_t RadRaster = 12;
    double Y1Low = 0;  // kAutoYRange in Y1Low and Y1High: automatic range
    double Y1MinLow = 0;
    double Y1High = 100;
    double Y2Low = 0;  // kAutoY2Range (-1) in Y2Low and Y2High: automatic second range
    double Y2High = 100;
    DayNumber XLow = 37257;  // 1 January 2002 00:00
    DayNumber XHigh = 37258;
    int32_t D1 = 0xFF;  // colours 0xBBGGRR
    int32_t D2 = 0xFF0000;
    int32_t Xaxe = 0;
    int32_t Y1axe = 0xFF;
    int32_t Y2axe = 0xFF0000;
    int32_t BgCol = 0xFFFFFF;
    QString AchseText;  // "value;label;value;label..." marked at the right edge
    QString HeadLine;
    QString HeadLine2;
    QString Fussnote;
};

// A second channel shown as the second series with its own value axis at
// the right edge of the line diagram: not a stored setting of the
// component, and left alone by Clear (the loader of the two channels sets
// it, the loader of one channel's diagram shown alone clears it).
struct PolarSysSecondAxis {
    bool on = false;
    QString unit;       // above the right axis
    QString firstName;  // legend names of the printout
    QString secondName;
    // The second range the component had before: put back when the second
    // channel is dropped.
    double savedY2Low = 0;
    double savedY2High = 100;
    // And its colours of the second curve and axis (D2, Y2axe).
    int32_t savedD2 = 0xFF0000;
    int32_t savedY2axe = 0xFF0000;
};

// Internal state of the component, named as the drawing routines and the
// persistence speak of it. Invariant kept by PolarSys: mSpeed and
// mDirection have the same number of elements.
struct PolarSysState {
    std::vector<double> mSpeed;          // speed of each list item
    std::vector<double> mDirection;      // direction of each list item, radians
    int32_t mListCount = 0;              // number of list items
    int32_t mListIndex = 0;              // index of the list item written last
    int32_t mDataCount = 0;              // DiagData columns in use
    int32_t mDataIndex = 0;              // DiagData column written last
    int32_t mXcenter = 0, mYcenter = 0;  // centre of the polar diagram, pixels
    int32_t mWidth = 0, mHeight = 0;     // drawing area of the last polar drawing, pixels
    PolarSysFont mFont;
};

// The diagram component PolarSys: settings of one diagram, the item list of
// speed/direction pairs, access to the program's one DiagData table, and the
// paint dispatch onto the host's picture pb. Plain C++; the window that shows
// it is a PolarSysHost.
//
// Errors go to the caller as DiagramError (see diagram_error.h): a bad grid
// count, an index out of bounds, a 16-bit overflow. Nothing is caught here,
// also not around drawing.
class PolarSys {
public:
    // Conversion factors of the angle units (the literal values, not the
    // exact quotients of pi).
    static constexpr double kDegToRad = 0.0174532925199433;
    static constexpr double kGonToRad = 0.015707963267949;
    static constexpr double kRadToDeg = 57.2957795130823;
    static constexpr double kRadToGon = 63.6619772367581;
    // The full turn used for sectors and angle normalisation.
    static constexpr double kFullTurn = 6.28318530717959;

    // `data` is the program's one DiagData; it outlives the component. `host`
    // may be null (no picture, no repaint, enabled and visible are kept
    // here) and may be set later. Creation leaves the state of a restored
    // component: counters 0, item arrays empty, DiagData untouched; the main
    // window calls Clear before any data arrives.
    explicit PolarSys(DiagData& data, PolarSysHost* host = nullptr);
    PolarSys(const PolarSys&) = delete;
    PolarSys& operator=(const PolarSys&) = delete;

    void setHost(PolarSysHost* host);
    PolarSysHost* host() const { return m_host; }

    // Properties, in the order the component declares them.
    bool showMittel() const { return m_p.showMittel; }
    void setShowMittel(bool v) { m_p.showMittel = v; }
    const QString& Einheit() const { return m_p.Einheit; }
    void setEinheit(const QString& v) { m_p.Einheit = v; }
    double Hilfslinie1() const { return m_p.Hilfslinie1; }
    void setHilfslinie1(double v) { m_p.Hilfslinie1 = v; }
    double Hilfslinie2() const { return m_p.Hilfslinie2; }
    void setHilfslinie2(double v) { m_p.Hilfslinie2 = v; }
    const QString& RichtungRein() const { return m_p.RichtungRein; }
    void setRichtungRein(const QString& v) { m_p.RichtungRein = v; }
    const QString& RichtungRaus() const { return m_p.RichtungRaus; }
    void setRichtungRaus(const QString& v) { m_p.RichtungRaus = v; }
    int32_t DiagTyp() const { return m_p.DiagTyp; }
    void setDiagTyp(int32_t v);
    // Reading returns mFont; setting copies Name, Size, Bold and Italic.
    const PolarSysFont& SkalaFont() const { return m_s.mFont; }
    void setSkalaFont(const PolarSysFont& f);
    int32_t Bogenmass() const { return m_p.Bogenmass; }
    // Converts nothing that is stored.
    void setBogenmass(int32_t v);
    // In the unit of Bogenmass; 0 with a unit outside 0..2. The setter stores
    // nothing with such a unit but still notifies and repaints at once.
    double AngelOffset() const;
    void setAngelOffset(double v);
    // "Xcenter" is an object-typed property whose setter is ignored and whose
    // getter yields no object.
    std::nullptr_t Xcenter() const { return nullptr; }
    void setXcenter(std::nullptr_t) {}
    int32_t Ycenter() const { return m_s.mYcenter; }
    void setYcenter(int32_t v) { m_s.mYcenter = v; }
    // Below 1: DiagramError kInvalidPropertyValue, nothing changes.
    int32_t LongRaster() const { return m_p.LongRaster; }
    void setLongRaster(int32_t v);
    int32_t RadRaster() const { return m_p.RadRaster; }
    void setRadRaster(int32_t v);
    double Y1Low() const { return m_p.Y1Low; }
    void setY1Low(double v);
    double Y1MinLow() const { return m_p.Y1MinLow; }
    void setY1MinLow(double v);
    double Y1High() const { return m_p.Y1High; }
    void setY1High(double v);
    double Y2Low() const { return m_p.Y2Low; }
    void setY2Low(double v);
    double Y2High() const { return m_p.Y2High; }
    void setY2High(double v);
    DayNumber XLow() const { return m_p.XLow; }
    void setXLow(DayNumber v);
    DayNumber XHigh() const { return m_p.XHigh; }
    void setXHigh(DayNumber v);
    int32_t D1() const { return m_p.D1; }
    void setD1(int32_t v);
    int32_t D2() const { return m_p.D2; }
    void setD2(int32_t v);
    int32_t Xaxe() const { return m_p.Xaxe; }
    void setXaxe(int32_t v);
    int32_t Y1axe() const { return m_p.Y1axe; }
    void setY1axe(int32_t v);
    int32_t Y2axe() const { return m_p.Y2axe; }
    void setY2axe(int32_t v);
    int32_t BgCol() const { return m_p.BgCol; }
    // Also becomes the host's background colour at once (no repaint).
    void setBgCol(int32_t v);
    const QString& AchseText() const { return m_p.AchseText; }
    void setAchseText(const QString& v) { m_p.AchseText = v; }
    const QString& HeadLine() const { return m_p.HeadLine; }
    void setHeadLine(const QString& v) { m_p.HeadLine = v; }
    const QString& HeadLine2() const { return m_p.HeadLine2; }
    void setHeadLine2(const QString& v) { m_p.HeadLine2 = v; }
    // The component's enabled state as a child window (the host's).
    bool Enabled() const;
    void setEnabled(bool v);
    // Indexed item access. Index is a 16-bit integer (outside: overflow);
    // outside the item arrays: out of range.
    double speed(int Index) const;
    void setSpeed(int Index, double v);
    // mListCount / mListIndex narrowed to 16 bits; overflow error when the
    // stored value does not fit.
    int16_t ListCount() const;
    int16_t ListIndex() const;
    void setListIndex(int16_t v);
    const QString& Fussnote() const { return m_p.Fussnote; }
    void setFussnote(const QString& v) { m_p.Fussnote = v; }
    // In the unit of Bogenmass; a unit outside 0..2 reads 0 and stores nothing.
    double Direction(int Index) const;
    void setDirection(int Index, double v);

    // Visibility of the component's window (the builders hide it while they
    // fill the data).
    bool Visible() const;
    void setVisible(bool v);

    // Methods.
    // Appends (no Index) or overwrites item Index; Richtung in the unit of
    // Bogenmass. Then refresh. An out-of-range Index raises after mListIndex
    // was set, writing nothing. Item indexes are 16-bit: the append that
    // would need index 32768 raises an overflow and changes nothing.
    void AddItem(double Geschwindigkeit, std::optional<double> Richtung = std::nullopt,
                 std::optional<int> Index = std::nullopt);
    // Appends (no Index) or overwrites DiagData column Index; Y2 999999 when
    // not given. No repaint. An out-of-range Index raises after mDataIndex
    // was set, writing nothing. A given Index is a 16-bit integer; appends are
    // not limited to 16 bits, so a host may append a year of minutes (525,600
    // rows) without overflowing.
    void AddData(DayNumber Zeit, double Y1, std::optional<double> Y2 = std::nullopt,
                 std::optional<int> Index = std::nullopt);
    // DiagData holds DataCount columns (sized by the caller; not tested).
    void SetArray(int32_t DataCount);
    // Empties the item list and DiagData (one all-zero column), then refresh.
    void Clear();
    // Runs the paint dispatch on the host's picture at once.
    void Draw();
    // The paint dispatch onto `pb`: DiagTyp 1 the polar diagram, 0, 2, 3, 4 the
    // line diagram, anything else draws nothing. The host's paint event and
    // Draw call it.
    void Paint(DrawingSurface& pb);
    // Refresh: a repaint request to the host.
    void Refresh();

    // Prints the line diagram on one page of `printer` (the open print job's
    // surface; null: there is no printer). LastPage ends the print job,
    // otherwise a new page follows for the next diagram. A failure before the
    // page is drawn (no printer, a page without room, a range the scale
    // cannot map) comes back as a DiagramPrintError and leaves the job open.
    Status PrintDiag(DrawingSurface* printer, bool LastPage = true);
    // Writes the current picture of pb to an image file at `target`.
    void SavePic(const QString& target);
    // Brings an angle in radians into 0 <= w < kFullTurn.
    static double NormWinkel(double w);

    // Program-wide colours of the title band and frame (navy) and of the title
    // text (white), handed in by the main window when it loads.
    int32_t FrameColor() const { return m_frameColor; }
    void setFrameColor(int32_t c) { m_frameColor = c; }
    int32_t HeadTextColor() const { return m_headTextColor; }
    void setHeadTextColor(int32_t c) { m_headTextColor = c; }

    const PolarSysSecondAxis& SecondAxis() const { return m_secondAxis; }
    void setSecondAxis(const PolarSysSecondAxis& a) { m_secondAxis = a; }

    // The program's DiagData (rows 0..2, columns 0 .. mDataCount - 1 in use).
    DiagData& diagData() { return m_data; }
    const DiagData& diagData() const { return m_data; }

    // Raw stored values and internal state (see the struct comments).
    PolarSysProperties& stored() { return m_p; }
    const PolarSysProperties& stored() const { return m_p; }
    PolarSysState& state() { return m_s; }
    const PolarSysState& state() const { return m_s; }

    int32_t mXcenter() const { return m_s.mXcenter; }
    int32_t mYcenter() const { return m_s.mYcenter; }
    int32_t mWidth() const { return m_s.mWidth; }
    int32_t mHeight() const { return m_s.mHeight; }
    int32_t mListCount() const { return m_s.mListCount; }
    int32_t mListIndex() const { return m_s.mListIndex; }
    int32_t mDataCount() const { return m_s.mDataCount; }
    int32_t mDataIndex() const { return m_s.mDataIndex; }
    const std::vector<double>& mSpeed() const { return m_s.mSpeed; }
    const std::vector<double>& mDirection() const { return m_s.mDirection; }
    const PolarSysFont& mFont() const { return m_s.mFont; }

    // ---- Stored settings (initialise, restore, save) ----
    // Declarations of the persistence of the component's settings go here.
    // ---- end of stored settings ----

private:
    void notify(const char* name);
    // Converts from the unit in Bogenmass to radians; nullopt for another unit.
    std::optional<double> toRadians(double v) const;
    size_t checkedItemIndex(int Index) const;

    DiagData& m_data;
    PolarSysHost* m_host = nullptr;
    PolarSysSecondAxis m_secondAxis;
    PolarSysProperties m_p;
    PolarSysState m_s;
    int32_t m_frameColor = 0x800000;
    int32_t m_headTextColor = 0xFFFFFF;
    // Window state kept here while there is no host.
    bool m_enabled = true;
    bool m_visible = true;
};

}  // namespace lumivex

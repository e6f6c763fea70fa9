/*
 * Holds a diagram's settings, its speed and direction list and the counters for the shared data
 * table, and paints through the routine that DiagTyp selects. Angles are stored in radians and
 * converted at the properties by Bogenmass, so changing the unit changes what is read, not what is
 * stored. A repaint comes about in two ways: Refresh asks the host for a later one, Draw paints
 * the picture at once. Without a host, data and settings still work and both of these do nothing.
 */
#include "diagram/polar_sys.h"

#include <limits>

#include "diagram/polar_diagram.h"
#include "diagram/polar_sys_line.h"
#include "drawing/drawing_surface.h"
#include "util/diag_data.h"

namespace lumivex {

namespace {

constexpr int kInt16Min = std::numeric_limits<int16_t>::min();
constexpr int kInt16Max = std::numeric_limits<int16_t>::max();

// A 16-bit index argument: larger values overflow before any bound is tested.
int checkedInt16(int v) {
    if (v < kInt16Min || v > kInt16Max) throw DiagramError::overflow();
    return v;
}

// Raises rather than wraps: 40000 would otherwise come out as -25536.
int16_t narrowToInt16(int32_t v) {
    if (v < kInt16Min || v > kInt16Max) throw DiagramError::overflow();
    return static_cast<int16_t>(v);
}

}  // namespace

PolarSys::PolarSys(DiagData& data, PolarSysHost* host) : m_data(data), m_host(host) {}

void PolarSys::setHost(PolarSysHost* host) {
    // State is handed over only on the step from no host to a host; replacing one host by another
    // just swaps the pointer.
    if (host && !m_host) {
        // Hand the window state set so far to the new window; a window that
        // is still to be placed is not shown from here.
        if (!m_enabled) host->SetEnabled(false);
        if (!m_visible) host->SetVisible(false);
        host->SetBackgroundColor(m_p.BgCol);
    }
    m_host = host;
}

void PolarSys::notify(const char* name) {
    if (m_host) m_host->PropertyChanged(name);
}

void PolarSys::Refresh() {
    if (m_host) m_host->RequestRepaint();
}

std::optional<double> PolarSys::toRadians(double v) const {
    switch (m_p.Bogenmass) {
        case 0:
            return v;
        case 1:
            return v * kDegToRad;
        case 2:
            return v * kGonToRad;
        default:
            return std::nullopt;
    }
}

// The limit is the array size, not mListCount: after Clear, index 0 passes although the list
// counts 0 items. The 16-bit test runs first, so 40000 raises an overflow, and a negative index is
// caught before the cast to size_t.
size_t PolarSys::checkedItemIndex(int Index) const {
    checkedInt16(Index);
    if (Index < 0 || static_cast<size_t>(Index) >= m_s.mSpeed.size() ||
        static_cast<size_t>(Index) >= m_s.mDirection.size())
        throw DiagramError::outOfRange();
    return static_cast<size_t>(Index);
}

void PolarSys::setDiagTyp(int32_t v) {
    m_p.DiagTyp = v;
    notify("DiagTyp");
}

void PolarSys::setSkalaFont(const PolarSysFont& f) {
    m_s.mFont.Name = f.Name;
    m_s.mFont.Size = f.Size;
    m_s.mFont.Bold = f.Bold;
    m_s.mFont.Italic = f.Italic;
    notify("SkalaFont");
}

void PolarSys::setBogenmass(int32_t v) {
    m_p.Bogenmass = v;
    notify("Bogenmass");
}

double PolarSys::AngelOffset() const {
    // A stored -1.5708 reads as about -90 in degrees and -100 in gon.
    switch (m_p.Bogenmass) {
        case 0:
            return m_p.AngelOffset;
        case 1:
            return m_p.AngelOffset * kRadToDeg;
        case 2:
            return m_p.AngelOffset * kRadToGon;
        default:
            return 0;
    }
}

void PolarSys::setAngelOffset(double v) {
    if (auto r = toRadians(v)) m_p.AngelOffset = *r;
    notify("AngelOffset");
    Draw();
}

void PolarSys::setLongRaster(int32_t v) {
    if (v < 1) throw DiagramError::invalidPropertyValue();
    m_p.LongRaster = v;
    notify("LongRaster");
    Refresh();
}

void PolarSys::setRadRaster(int32_t v) {
    // Tested before the store, because the polar drawing divides the full turn by this value.
    if (v < 1) throw DiagramError::invalidPropertyValue();
    m_p.RadRaster = v;
    notify("RadRaster");
    Refresh();
}

// #Name turns the property name into the string the host receives: Y1Low writes m_p.Y1Low and
// reports "Y1Low". These setters ask for no repaint.
#define LUMIVEX_NOTIFYING_SETTER(Type, Name) \
    void PolarSys::set##Name(Type v) {       \
        m_p.Name = v;                        \
        notify(#Name);                       \
    }

LUMIVEX_NOTIFYING_SETTER(double, Y1Low)
LUMIVEX_NOTIFYING_SETTER(double, Y1MinLow)
LUMIVEX_NOTIFYING_SETTER(double, Y1High)
LUMIVEX_NOTIFYING_SETTER(double, Y2Low)
LUMIVEX_NOTIFYING_SETTER(double, Y2High)
LUMIVEX_NOTIFYING_SETTER(DayNumber, XLow)
LUMIVEX_NOTIFYING_SETTER(DayNumber, XHigh)
LUMIVEX_NOTIFYING_SETTER(int32_t, D1)
LUMIVEX_NOTIFYING_SETTER(int32_t, D2)
LUMIVEX_NOTIFYING_SETTER(int32_t, Xaxe)
LUMIVEX_NOTIFYING_SETTER(int32_t, Y1axe)
LUMIVEX_NOTIFYING_SETTER(int32_t, Y2axe)

#undef LUMIVEX_NOTIFYING_SETTER

void PolarSys::setBgCol(int32_t v) {
    m_p.BgCol = v;
    if (m_host) m_host->SetBackgroundColor(v);
    notify("BgCol");
}

bool PolarSys::Enabled() const {
    return m_host ? m_host->IsEnabled() : m_enabled;
}

void PolarSys::setEnabled(bool v) {
    // Kept even with a host, so that Enabled still has the value once the host is taken away.
    m_enabled = v;
    if (m_host) m_host->SetEnabled(v);
    notify("Enabled");
}

bool PolarSys::Visible() const {
    return m_host ? m_host->IsVisible() : m_visible;
}

void PolarSys::setVisible(bool v) {
    m_visible = v;
    if (m_host) m_host->SetVisible(v);
}

double PolarSys::speed(int Index) const {
    return m_s.mSpeed[checkedItemIndex(Index)];
}

void PolarSys::setSpeed(int Index, double v) {
    m_s.mSpeed[checkedItemIndex(Index)] = v;
}

int16_t PolarSys::ListCount() const {
    // The last valid index is 32767, so a full list holds 32768 items; this getter then raises,
    // while mListCount() still gives the number.
    return narrowToInt16(m_s.mListCount);
}

int16_t PolarSys::ListIndex() const {
    return narrowToInt16(m_s.mListIndex);
}

void PolarSys::setListIndex(int16_t v) {
    m_s.mListIndex = v;
    notify("ListIndex");
}

double PolarSys::Direction(int Index) const {
    double factor = 0;
    switch (m_p.Bogenmass) {
        case 0:
            factor = 1;
            break;
        case 1:
            factor = kRadToDeg;
            break;
        case 2:
            factor = kRadToGon;
            break;
        default:
            // Leaves before the index is tested, so with an unknown unit even a bad index reads 0.
            return 0;
    }
    const double rad = m_s.mDirection[checkedItemIndex(Index)];
    // Radians are handed back unchanged, not multiplied by 1.
    return m_p.Bogenmass == 0 ? rad : rad * factor;
}

void PolarSys::setDirection(int Index, double v) {
    const auto r = toRadians(v);
    if (!r) return;
    m_s.mDirection[checkedItemIndex(Index)] = *r;
}

void PolarSys::AddItem(double Geschwindigkeit, std::optional<double> Richtung, std::optional<int> Index) {
    int index;
    if (!Index) {
        // The new item's index is a 16-bit integer too: the append that
        // would need index 32768 overflows before the list grows, so a failed
        // append leaves no unwritten item behind.
        index = checkedInt16(m_s.mListCount);
        // Clear leaves one zero element at count 0, so the first append after it grows nothing and
        // writes into that element; later appends add one.
        m_s.mListCount += 1;
        m_s.mSpeed.resize(static_cast<size_t>(m_s.mListCount), 0.0);
        m_s.mDirection.resize(static_cast<size_t>(m_s.mListCount), 0.0);
    } else {
        index = checkedInt16(*Index);
    }
    m_s.mListIndex = index;
    const size_t i = checkedItemIndex(index);
    m_s.mSpeed[i] = Geschwindigkeit;
    if (Richtung) {
        // Without a direction, or with an unknown unit, an overwritten item keeps its earlier
        // direction and a newly grown one stays at 0.
        if (auto r = toRadians(*Richtung)) m_s.mDirection[i] = *r;
    }
    Refresh();
}

void PolarSys::AddData(DayNumber Zeit, double Y1, std::optional<double> Y2, std::optional<int> Index) {
    int64_t index;
    if (!Index) {
        index = m_s.mDataCount;
        m_s.mDataCount += 1;
        m_data.resize(static_cast<size_t>(m_s.mDataCount));
    } else {
        index = checkedInt16(*Index);
    }
    m_s.mDataIndex = static_cast<int32_t>(index);
    // Tested against the table's real columns, since SetArray can set mDataCount without resizing
    // the table.
    if (index < 0 || static_cast<size_t>(index) >= m_data.columns()) throw DiagramError::outOfRange();
    const size_t i = static_cast<size_t>(index);
    m_data.at(0, i) = Zeit;
    m_data.at(1, i) = Y1;
    m_data.at(2, i) = Y2 ? *Y2 : 999999.0;
}

void PolarSys::SetArray(int32_t DataCount) {
    // Only the counters move. After SetArray(100) mDataIndex is 99, and the next append resizes
    // the table to 101 columns and writes column 100.
    m_s.mDataCount = DataCount;
    m_s.mDataIndex = DataCount - 1;
}

void PolarSys::Clear() {
    m_s.mSpeed.assign(1, 0.0);
    m_s.mDirection.assign(1, 0.0);
    m_s.mListIndex = -1;
    m_s.mListCount = 0;
    m_data.reset();
    m_s.mDataIndex = -1;
    m_s.mDataCount = 0;
    Refresh();
}

void PolarSys::Draw() {
    if (!m_host) return;
    DrawingSurface* pb = m_host->Picture();
    if (!pb) return;
    // PictureChanged comes after the painting, so the host shows a finished picture; if Paint
    // throws, it is not called.
    Paint(*pb);
    m_host->PictureChanged();
}

void PolarSys::Paint(DrawingSurface& pb) {
    switch (m_p.DiagTyp) {
        case 1:
            DrawPolarDiagram(*this, pb);
            break;
        case 0:
        case 2:
        case 3:
        case 4:
            PaintLineDiagram(*this, pb);
            break;
        // The picture keeps what it showed before.
        default:
            break;
    }
}

}  // namespace lumivex

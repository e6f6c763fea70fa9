#include "printing/list_printer.h"

#include "data/channel_source.h"
#include "drawing/drawing_surface.h"
#include "util/rounding.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace lumivex {
namespace {

QStringView specNumber(const QString& spec) {
    QStringView v(spec);
    if (v.startsWith(u'>') || v.startsWith(u'^')) v = v.mid(1);
    return v;
}

}  // namespace

int SpecWidth(const QString& spec) {
    bool ok = false;
    const double w = specNumber(spec).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(w)) return 0;
    return roundToInt32(w).value_or(0);
}

QString FitCell(const DrawingSurface& s, const QString& text, const QString& spec) {
    const double w = SpecWidth(spec);
    QString t = text;
    // Width of t as it stands; every measurement is a text shaping, the
    // bulk of a long list's cost, so none is taken twice.
    double tw = t.isEmpty() ? 0 : s.TextWidth(t);
    while (!t.isEmpty() && tw > w) {
        t.chop(1);
        tw = t.isEmpty() ? 0 : s.TextWidth(t);
    }
    // Blanks only (an empty cell): padding and trimming leave nothing, so the
    // measuring can be skipped; a project's list has many such cells a row.
    if (std::all_of(t.begin(), t.end(), [](QChar c) { return c == u' '; })) return QString();
    if (spec.startsWith(u'>')) {
        // The fewest leading blanks that bring the text to the width: a first
        // guess from the blank's width, then corrected one blank at a time,
        // which gives what adding blanks one by one gives, in a few
        // measurements instead of one per blank.
        const double blank = s.TextWidth(QStringLiteral(" "));
        if (blank > 0 && tw < w) {
            const qsizetype guess = qsizetype(std::floor((w - tw) / blank));
            if (guess > 0) {
                t.prepend(QString(guess, u' '));
                tw = s.TextWidth(t);
            }
            // Only a guess that reached the width can hold a blank too many.
            while (tw >= w && t.startsWith(u' ')) {
                const double shorter = s.TextWidth(t.mid(1));
                if (shorter < w) break;
                t.remove(0, 1);
                tw = shorter;
            }
        }
        // The blank must widen the text, or an unmeasurable font would loop.
        while (tw < w) {
            t.prepend(u' ');
            const double next = s.TextWidth(t);
            if (next <= tw) break;
            tw = next;
        }
    } else if (spec.startsWith(u'^')) {
        while (tw < w) {
            t = u' ' + t + u' ';
            const double next = s.TextWidth(t);
            if (next <= tw) break;
            tw = next;
        }
    }
    while (t.endsWith(u' ')) t.chop(1);
    return t;
}

namespace {

// The columns of a "|"-joined spec list, parsed once for a whole table
// rather than once a row.
struct RowLayout {
    QStringList specs;
    std::vector<int> widths;  // SpecWidth of each spec

    explicit RowLayout(const QString& joined) : specs(joined.split(u'|')) {
        widths.reserve(size_t(specs.size()));
        for (const QString& spec : specs) widths.push_back(SpecWidth(spec));
    }
};

// FitCell results of right-aligned and centred columns for one font. Those
// take several measurements a cell, and a long list repeats the same few
// value texts over and over; left-aligned cells (the time column, a new text
// each row) are measured once anyway and are not kept. Each column's entries
// are dropped when they grow past a bound, so memory stays small whatever
// the list holds.
class FitCache {
public:
    QString fit(const DrawingSurface& s, const QString& text, const QString& spec) {
        if (text.isEmpty())
            return QString();  // as FitCell gives it, the most common cell of a project's list
        if (!spec.startsWith(u'>') && !spec.startsWith(u'^')) return FitCell(s, text, spec);
        QHash<QString, QString>& cells = m_bySpec[spec];
        if (const auto it = cells.constFind(text); it != cells.constEnd()) return *it;
        if (cells.size() >= kMaxEntriesPerSpec) cells.clear();
        return *cells.insert(text, FitCell(s, text, spec));
    }

private:
    static constexpr qsizetype kMaxEntriesPerSpec = 1 << 16;
    QHash<QString, QHash<QString, QString>> m_bySpec;
};

// PrintRow on a surface already in millimetres, with the table's layout and
// cache. `cache` holds fits for the surface's current font only.
void printRowMm(DrawingSurface& s, int x0, const RowLayout& layout, const QString& texts, FitCache& cache,
                bool skipEmpty) {
    const QStringList text = texts.split(u'|');
    const double lineHeight = s.TextHeight(QStringLiteral("Ag"));
    double y = s.TextY();
    if (y + lineHeight > s.SurfaceHeight() && y > kListTopMm) {
        s.NewPage();
        y = kListTopMm;
    }
    double x = x0;
    for (qsizetype i = 0; i < layout.specs.size(); ++i) {
        s.SetTextPosition(x, y);
        const QString cell = cache.fit(s, i < text.size() ? text[i] : QString(), layout.specs[i]);
        if (!cell.isEmpty() || !skipEmpty) s.PrintTextInline(cell);
        x += layout.widths[size_t(i)];
    }
    s.SetTextPosition(x0, y + lineHeight);
}

}  // namespace

void PrintRow(DrawingSurface& s, int x0, const QString& specs, const QString& texts) {
    const SurfaceUnits saved = s.Units();
    s.SetUnitsMillimetres();
    FitCache cache;
    printRowMm(s, x0, RowLayout(specs), texts, cache, false);
    s.SetUnits(saved);
}

QStringList ListValueHeadings(const ProgramData& d, int channelListEntries, int selectedChannel) {
    return OpenChannelSource(d)->listValueHeadings(channelListEntries, selectedChannel);
}

QString ListColumnSpecs(const DrawingSurface& s, int channelListEntries) {
    const int t = int(std::floor(s.TextWidth(QStringLiteral("31.12.2005  17:17")))) + 1;
    const int v = int(std::floor(s.TextWidth(QStringLiteral("12345678901234 [ert]")))) + 1;
    QString specs = QString::number(t);
    for (int i = 0; i < channelListEntries; ++i) specs += QStringLiteral("|>") + QString::number(v);
    return specs;
}

double SpecsWidth(const QString& specs) {
    double w = 0;
    for (const QString& spec : specs.split(u'|')) w += SpecWidth(spec);
    return w;
}

std::vector<std::pair<int, int>> ListColumnGroups(const QString& specs, int valueColumns, double available) {
    const QStringList spec = specs.split(u'|');
    const int n = std::min<int>(valueColumns, int(spec.size()) - 1);
    if (n <= 0) return {{1, 0}};
    std::vector<std::pair<int, int>> groups;
    const double timeWidth = SpecWidth(spec[0]);
    int first = 1;
    double width = timeWidth;
    for (int c = 1; c <= n; ++c) {
        const double w = SpecWidth(spec[c]);
        if (c > first && width + w > available) {
            groups.emplace_back(first, c - 1);
            first = c;
            width = timeWidth;
        }
        width += w;
    }
    groups.emplace_back(first, n);
    return groups;
}

namespace {

// Rows printed between two progress reports.
constexpr int kListProgressStep = 250;

// One pass of the list over the value columns first..last (1-based): title,
// header once, then every row, continuing over pages without a header.
// `done` counts the rows printed by all passes so far, `total` those of all
// passes together.
void printListPass(DrawingSurface& s, const ListPrintJob& job, const ListRows& rows, const QString& specs,
                   int first, int last, const ListPrintProgress& progress, int& done, int total) {
    s.SetFontSize(kListTitlePoints);
    s.SetTextPosition(kListLeftMm, kListTopMm);
    s.SetFontBold(true);
    s.PrintText(job.title);
    s.SetTextPosition(kListLeftMm, s.TextY());
    s.PrintText(QString());
    s.SetFontBold(false);
    s.SetFontSize(kListTablePoints);

    // From here on the font and the units stay as they are, so the layout is
    // parsed and each distinct cell fitted once for the whole pass.
    s.SetUnitsMillimetres();
    const RowLayout layout(specs);
    FitCache cache;
    QString header = QStringLiteral("Uhrzeit");
    for (int c = first; c <= last; ++c) header += u'|' + job.valueHeadings[c - 1];
    s.SetTextPosition(kListLeftMm, s.TextY());
    printRowMm(s, int(kListLeftMm), layout, header, cache, true);
    s.SetTextPosition(kListLeftMm, s.TextY() + 5);

    const int n = rows.rowCount();
    for (int r = 0; r < n; ++r) {
        QString row = rows.cell(r, 0);
        for (int c = first; c <= last; ++c) row += u'|' + rows.cell(r, c);
        printRowMm(s, int(kListLeftMm), layout, row, cache, true);
        ++done;
        if (progress && done % kListProgressStep == 0 && done < total) progress(done, total);
    }
}

}  // namespace

void PrintList(DrawingSurface& s, const ListPrintJob& job, const ListRows& rows,
               const ListPrintProgress& progress) {
    s.SetUnitsMillimetres();
    s.SetFontName(QString::fromLatin1(kListFontName));
    // Columns measured at the table's size before anything is printed: a
    // table wider than the page turns the page, so that its right columns
    // are not lost off the paper edge.
    s.SetFontSize(kListTablePoints);
    const QString specs = ListColumnSpecs(s, job.channelListEntries);
    // Only the time column and the value columns that are printed count: the
    // specs hold one column per channel list entry, most of them empty for a
    // project.
    const int valueColumns = int(job.valueHeadings.size());
    const qsizetype printed = std::min<qsizetype>(valueColumns + 1, specs.count(u'|') + 1);
    const double tableWidth = SpecsWidth(specs.section(u'|', 0, int(printed) - 1));
    if (kListLeftMm + tableWidth > s.SurfaceWidth() && s.SurfaceWidth() < s.SurfaceHeight()) {
        s.SetLandscape();
        s.SetUnitsMillimetres();
    }
    const auto groups = ListColumnGroups(specs, valueColumns, s.SurfaceWidth() - kListLeftMm);
    const int total = rows.rowCount() * int(groups.size());
    int done = 0;
    if (groups.size() == 1) {
        printListPass(s, job, rows, specs, 1, valueColumns, progress, done, total);
    } else {
        // Still too wide: the value columns go in groups that fit, each group
        // a pass of its own with the time column, starting on a new page.
        const QStringList spec = specs.split(u'|');
        for (size_t g = 0; g < groups.size(); ++g) {
            if (g > 0) s.NewPage();
            const auto [first, last] = groups[g];
            QStringList groupSpecs{spec[0]};
            for (int c = first; c <= last; ++c) groupSpecs << spec[c];
            printListPass(s, job, rows, groupSpecs.join(u'|'), first, last, progress, done, total);
        }
    }
    if (progress) progress(total, total);
    s.EndDocument();
}

}  // namespace lumivex

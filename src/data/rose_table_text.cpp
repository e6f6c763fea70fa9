/*
 * Writes the three rose tables in two forms: cells in the user's notation, and tab-separated lines
 * with numbers independent of the locale. The text builders return a RoseTableText whose rows all
 * have as many cells as the header, and the clipboard and CSV functions turn that into output
 * without knowing which rose it came from. The line builders read the tables directly and share
 * the helpers that write a sector's start and the closing calm and total lines.
 */
#include "data/rose_table_text.h"

#include <cmath>

#include "data/list_csv.h"
#include "util/locale_number.h"
#include "util/machine_number.h"
#include "util/pattern_format.h"

namespace lumivex {

namespace {

QString degrees(double d, const QLocale& locale) {
    return localeNumberText(d, locale, QLocale::FloatingPointShortest) + QStringLiteral("°");
}

QString percent(double v, const QLocale& locale) {
    return formatNumberPattern(v, QStringLiteral("#0.0"), locale);
}

QString figure(double v, const QLocale& locale) {
    // BuildConcentrationTable marks the figures of a sector without values with NaN; a dash stands
    // for it here.
    return std::isnan(v) ? QStringLiteral("–") : localeNumberText(v, locale, 7);
}

// The order of the three cells must match sectorTitles(). With 12 sectors, sector 0 gives 0, 345
// and 15 degrees.
QStringList sectorCells(int k, int sectors, const QLocale& locale) {
    return {degrees(RoseSectorCentre(k, sectors), locale), degrees(RoseSectorFrom(k, sectors), locale),
            degrees(RoseSectorTo(k, sectors), locale)};
}

QStringList sectorTitles() {
    return {QStringLiteral("Sektor"), QStringLiteral("von"), QStringLiteral("bis")};
}

// Pads with empty cells up to columns, so figures appended by the caller land under their titles:
// 3 columns give the label and two blanks.
QStringList labelRow(const QString& label, int columns) {
    QStringList row{label};
    while (row.size() < columns) row << QString();
    return row;
}

// Leaves the line open, without a trailing tab or newline, so the caller can add its fields.
// Sector 1 of 12 yields the fields sector, 1, 30, 15 and 45.
void appendSector(std::string& out, int k, int sectors) {
    out += "sector\t";
    out += std::to_string(k);
    for (double d : {RoseSectorCentre(k, sectors), RoseSectorFrom(k, sectors), RoseSectorTo(k, sectors)}) {
        out += '\t';
        appendMachineNumber(out, d);
    }
}

// The tab goes in front, so a field can follow whatever was written last.
void appendField(std::string& out, double v) {
    out += '\t';
    appendMachineNumber(out, v);
}

void appendCalmAndTotal(std::string& out, const RoseTotals& t) {
    out += "calm\t" + std::to_string(t.calm);
    appendField(out, t.calmPercent());
    // The leading newline closes the calm line; callers must have ended their own last line
    // before.
    out += "\ntotal\t" + std::to_string(t.total) + "\n";
}

}  // namespace

RoseTableText FrequencyTableText(const FrequencyTable& t, const QLocale& locale) {
    RoseTableText out;
    out.header = sectorTitles() << QStringLiteral("Anzahl") << QStringLiteral("Anteil %");
    for (int k = 0; k < t.sectors; ++k)
        out.rows.push_back(sectorCells(k, t.sectors, locale)
                           << QString::number(t.count[static_cast<size_t>(k)])
                           << percent(t.percentOf(t.count[static_cast<size_t>(k)]), locale));
    QStringList calm = labelRow(QStringLiteral("Windstille"), 3);
    out.rows.push_back(calm << QString::number(t.calm) << percent(t.calmPercent(), locale));
    QStringList sum = labelRow(QStringLiteral("Summe"), 3);
    // With no interval taking part the sum reads 0 instead of claiming 100 %.
    out.rows.push_back(sum << QString::number(t.total) << percent(t.total ? 100.0 : 0.0, locale));
    return out;
}

RoseTableText SpeedTableText(const SpeedTable& t, const QLocale& locale) {
    RoseTableText out;
    out.header = sectorTitles();
    // One column per class in the order of the bounds; the rows below loop over the classes in the
    // same order.
    for (const QString& name : SpeedClassNames(t.bounds, locale)) out.header << name + QStringLiteral(" m/s");
    out.header << QStringLiteral("Summe");
    for (int k = 0; k < t.sectors; ++k) {
        QStringList row = sectorCells(k, t.sectors, locale);
        for (size_t c = 0; c < t.classCount(); ++c) row << percent(t.percentOf(t.at(k, c)), locale);
        out.rows.push_back(row << percent(t.percentOf(t.sectorSum(k)), locale));
    }
    QStringList sum = labelRow(QStringLiteral("Summe"), 3);
    // Adds up counts rather than rounded percentages, so the total gathers no rounding error. Calm
    // intervals are not in it; they have their own row.
    size_t moving = 0;
    for (size_t c = 0; c < t.classCount(); ++c) {
        sum << percent(t.percentOf(t.classSum(c)), locale);
        moving += t.classSum(c);
    }
    out.rows.push_back(sum << percent(t.percentOf(moving), locale));
    // Fills all but the last column so the share stands under the sum: with 4 classes the header
    // has 8 cells, and the label and 6 blanks come before the figure.
    QStringList calm = labelRow(QStringLiteral("Windstille"), static_cast<int>(out.header.size()) - 1);
    out.rows.push_back(calm << percent(t.calmPercent(), locale));
    return out;
}

RoseTableText ConcentrationTableText(const ConcentrationTable& t, const QLocale& locale) {
    RoseTableText out;
    out.header = sectorTitles() << QStringLiteral("Anzahl");
    for (const RoseStatEntry& e : kRoseStats) out.header << QString::fromUtf8(e.text);
    for (int k = 0; k < t.sectors; ++k) {
        const ConcentrationSector& s = t.sector[static_cast<size_t>(k)];
        QStringList row = sectorCells(k, t.sectors, locale) << QString::number(s.count);
        // The figures are stored by RoseStat, the same index that looks up kRoseStats, so they
        // match the titles.
        for (double v : s.figure) row << figure(v, locale);
        out.rows.push_back(row);
    }
    // Calm intervals have a count but no figures, so the rest of the row is padded with blanks.
    QStringList calm = labelRow(QStringLiteral("Windstille"), 3) << QString::number(t.calm);
    while (calm.size() < out.header.size()) calm << QString();
    out.rows.push_back(calm);
    return out;
}

QString RoseTableClipboardText(const RoseTableText& table) {
    // Cells are joined as they are, without quoting.
    QString text = table.header.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (const QStringList& row : table.rows) text += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

QByteArray RoseTableCsvBytes(const RoseTableText& table) {
    const auto line = [](const QStringList& cells, bool titles) {
        QStringList fields;
        // The flag tells CsvField whether it handles a title or a data cell.
        for (const QString& c : cells) fields << CsvField(c, titles);
        return fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    };
    QString text = line(table.header, true);
    for (const QStringList& row : table.rows) text += line(row, false);
    // The three bytes are the UTF-8 byte order mark, by which spreadsheets recognise the encoding
    // of umlauts and signs such as ≥.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

std::string FrequencyTableLines(const FrequencyTable& t, bool header) {
    std::string out;
    // Names the fields of the sector lines only; the calm and total lines have fewer fields.
    if (header) out += "record\tsector\tcentre\tfrom\tto\tcount\tpercent\n";
    for (int k = 0; k < t.sectors; ++k) {
        appendSector(out, k, t.sectors);
        out += '\t' + std::to_string(t.count[static_cast<size_t>(k)]);
        appendField(out, t.percentOf(t.count[static_cast<size_t>(k)]));
        out += '\n';
    }
    appendCalmAndTotal(out, t);
    return out;
}

std::string SpeedTableLines(const SpeedTable& t, bool header) {
    std::string out;
    if (header) {
        out += "record\tsector\tcentre\tfrom\tto";
        // Each class column is named after its lower bound: bounds 0, 2 and 4 give from_0, from_2
        // and from_4, the last class being open upwards.
        for (double b : t.bounds) {
            out += "\tfrom_";
            appendMachineNumber(out, b);
        }
        out += "\tsum\n";
    }
    for (int k = 0; k < t.sectors; ++k) {
        appendSector(out, k, t.sectors);
        for (size_t c = 0; c < t.classCount(); ++c) appendField(out, t.percentOf(t.at(k, c)));
        appendField(out, t.percentOf(t.sectorSum(k)));
        out += '\n';
    }
    // This line has no sector number or angles, so its percentages start four fields earlier than
    // those of the sector lines. A reader has to go by the first field, not by the column.
    out += "classes";
    size_t moving = 0;
    for (size_t c = 0; c < t.classCount(); ++c) {
        appendField(out, t.percentOf(t.classSum(c)));
        moving += t.classSum(c);
    }
    appendField(out, t.percentOf(moving));
    out += '\n';
    appendCalmAndTotal(out, t);
    return out;
}

std::string ConcentrationTableLines(const ConcentrationTable& t, bool header) {
    std::string out;
    if (header) {
        out += "record\tsector\tcentre\tfrom\tto\tcount";
        for (const RoseStatEntry& e : kRoseStats) out += std::string("\t") + e.code;
        out += '\n';
    }
    for (int k = 0; k < t.sectors; ++k) {
        const ConcentrationSector& s = t.sector[static_cast<size_t>(k)];
        appendSector(out, k, t.sectors);
        out += '\t' + std::to_string(s.count);
        // NaN goes to appendMachineNumber unchanged, unlike in the text table, where figure()
        // turns it into a dash.
        for (double v : s.figure) appendField(out, v);
        out += '\n';
    }
    // Here the total covers only intervals that also have a value, so it can be smaller than in
    // the other two tables.
    appendCalmAndTotal(out, t);
    return out;
}

}  // namespace lumivex

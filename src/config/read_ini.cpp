// The project ini reader: ReadIni and the ZEITVON/ZEITBIS date forms.
#include "config/read_cfg.h"

#include "config/read_cfg_detail.h"
#include "util/leading_number.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTime>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "util/cp1252.h"
#include "util/rounding.h"
#include "util/windows_path.h"

namespace lumivex {

using conf_detail::makeError;
using conf_detail::trimBlanks;

namespace {

// The text of a project ini: UTF-8 when the bytes are valid UTF-8 (a BOM is
// dropped), else Windows-1252.
QString decodeIniText(const QByteArray& bytes) {
    QByteArray data = bytes;
    // The mark is removed from the copy before either decoding, so it cannot become part of the
    // first key word.
    if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(data);
    // The error state is known only after decoding. One invalid byte switches the whole file to
    // Windows-1252, which decodes the same bytes again from the start.
    if (!utf8.hasError()) return text;
    return decodeCp1252(std::string_view(data.constData(), static_cast<size_t>(data.size())));
}

// Lines end with CR LF, CR or LF; empty lines are dropped.
QStringList splitLines(const QString& text) {
    static const QRegularExpression kLineEnd(QStringLiteral("\r\n|\r|\n"));
    return text.split(kLineEnd, Qt::SkipEmptyParts);
}

// Compares only the beginning of the field, so "Chan12" matches CHAN and the rest is left for
// channelNumber. The size test rejects fields shorter than the key.
bool startsWithKey(const QString& field, QLatin1String key) {
    return field.size() >= key.size() && field.left(key.size()).compare(key, Qt::CaseInsensitive) == 0;
}

// Reading state of one ReadIni run: either a line error or nothing.
struct LineReader {
    // Lines write straight into the program data, which is why values read before an error stay in
    // force.
    ProgramData& pd;
    const QString& path;
    int lineNo = 0;
    std::optional<Error> error;

    void fail(ConfError code, const QString& what) {
        // The first error wins; a later one in the same run does not replace it.
        if (!error)
            error = makeError(code, QStringLiteral("%1, line %2: %3").arg(path).arg(lineNo).arg(what), path,
                              lineNo);
    }

    std::optional<int32_t> wholeNumber(const QString& text) {
        // The number is rounded to a whole one; an empty result means it does not fit in 32 bits
        // and becomes a read error.
        const auto v = roundToInt32(leadingNumber(text));
        if (!v) fail(ConfError::OutOfRange, QStringLiteral("number out of range: '%1'").arg(text));
        return v;
    }

    std::optional<double> number(const QString& text) {
        const double v = leadingNumber(text);
        // Infinity and NaN are refused here, so limits and factors stay finite.
        if (!std::isfinite(v)) {
            fail(ConfError::OutOfRange, QStringLiteral("number out of range: '%1'").arg(text));
            return std::nullopt;
        }
        return v;
    }

    // The channel number after the key word of field 0; 0 when the line is
    // to be ignored, nullopt on an error.
    std::optional<int32_t> channelNumber(const QString& field0, qsizetype keyLength) {
        // Cuts off the key word: "CHAN12" with a keyLength of 4 leaves "12".
        const auto n = wholeNumber(field0.mid(keyLength));
        if (!n) return std::nullopt;
        // Index 0 holds no channel, so numbers below 1 make the line ignored rather than an error.
        if (*n < 1) return 0;
        // Checked before the table grows, which caps it at 10000 entries including index 0.
        if (*n > kMaxIniChannels) {
            fail(ConfError::TooManyChannels,
                 QStringLiteral("channel number %1 above %2").arg(*n).arg(kMaxIniChannels));
            return std::nullopt;
        }
        return *n;
    }

    bool enoughFields(const QStringList& fields, int needed, const char* kind) {
        // The line methods index their fields without further checks, so needed must be the
        // highest index they use plus one. Extra fields are accepted.
        if (fields.size() >= needed) return true;
        fail(ConfError::TooFewFields, QStringLiteral("%1 line with %2 fields, %3 needed")
                                          .arg(QLatin1String(kind))
                                          .arg(fields.size())
                                          .arg(needed));
        return false;
    }

    // Returns the entry for n and enlarges the table if needed, keeping ChanCount equal to
    // IniChan.size() - 1. With only index 0 present, channel 5 gives six entries and ChanCount 5;
    // entries 1 to 4 stay empty and are left out of the channel list. The reference is valid only
    // until the next resize.
    ChanDef& channel(int32_t n) {
        if (n >= static_cast<int32_t>(pd.IniChan.size())) {
            pd.IniChan.resize(static_cast<size_t>(n) + 1);
            pd.ChanCount = n;
        }
        return pd.IniChan[static_cast<size_t>(n)];
    }

    // Parses every number before calling channel(), so a faulty line neither enlarges the table
    // nor leaves a half-filled entry. A second line for the same channel overwrites these five
    // fields, while limits and direction labels stay.
    void chanLine(const QStringList& f) {
        const auto n = channelNumber(f[0], 4);
        // The channel number is judged before the field count, so a short line for channel 0 is
        // ignored instead of reported.
        if (!n || *n == 0 || !enoughFields(f, 13, "CHAN")) return;
        const auto agg = wholeNumber(f[9]);
        if (!agg) return;
        const auto speed = wholeNumber(f[10]);
        if (!speed) return;
        ChanDef& c = channel(*n);
        c.Name = trimBlanks(f[1]);
        c.Unit = trimBlanks(f[2]);
        c.AggMode = *agg;
        c.SpeedChan = *speed;
        c.ShortName = trimBlanks(f[12]);
    }

    // Works like chanLine with other field positions. SpeedChan is not touched, so it stays 0
    // unless a CHAN line for the same number has set it.
    void virtLine(const QStringList& f) {
        const auto n = channelNumber(f[0], 4);
        if (!n || *n == 0 || !enoughFields(f, 11, "VIRT")) return;
        const auto agg = wholeNumber(f[8]);
        if (!agg) return;
        ChanDef& c = channel(*n);
        c.Name = trimBlanks(f[1]);
        c.Unit = trimBlanks(f[3]);
        c.AggMode = *agg;
        c.ShortName = trimBlanks(f[10]);
    }

    // May come before the CHAN line of its channel: channel() creates the entry, and chanLine
    // later leaves the limits alone.
    void kgwLine(const QStringList& f) {
        const auto n = channelNumber(f[0], 3);
        if (!n || *n == 0 || !enoughFields(f, 3, "KGW")) return;
        const auto l1 = number(f[1]);
        if (!l1) return;
        const auto l2 = number(f[2]);
        if (!l2) return;
        ChanDef& c = channel(*n);
        c.Limit1 = *l1;
        c.Limit2 = *l2;
    }

    // RICHTUNGREIN / RICHTUNGRAUS: "n,text"; never enlarges the table.
    void directionLine(const QString& value, bool in) {
        if (value.isEmpty()) return;
        const QStringList items = value.split(QLatin1Char(','));
        if (items.size() < 2) return;
        // A number out of range is recorded as an error here and ends the reading, although this
        // method just returns.
        const auto n = wholeNumber(items[0]);
        // ChanCount is the last valid index, so this also guards the table access below. The
        // channel must already exist: a direction line placed before the first line that creates
        // its channel has no effect.
        if (!n || *n < 1 || *n > pd.ChanCount) return;
        (in ? pd.IniChan[*n].DirIn : pd.IniChan[*n].DirOut) = items[1];
    }

    void dateLine(const QString& value, DayNumber& target) {
        DayNumber t = 0;
        if (!parseIniDateTime(value, t)) {
            fail(ConfError::InvalidDate, QStringLiteral("no valid date: '%1'").arg(value));
            return;
        }
        // Reached only with a valid date, so a bad line leaves the earlier value in place.
        target = t;
    }

    void keyLine(const QString& field0, int key) {
        // The value starts after the first equals sign, so "PROJEKTNAME=A=B" yields "A=B". It ends
        // at the first "|", because field0 is only the first field of the line.
        const qsizetype eq = field0.indexOf(QLatin1Char('='));
        if (eq < 0) return;
        const QString value = Unquote(field0.mid(eq + 1));
        // The case numbers are the positions in kKeys in line(); reordering that table means
        // renumbering here.
        switch (key) {
            case 0:
                pd.DataFolder = value;
                // An empty folder stays empty. Adding a separator would turn it into "\", and
                // tests for an unset DataFolder would no longer hold.
                if (!value.isEmpty() && !value.endsWith(QLatin1Char('\\')) &&
                    !value.endsWith(QLatin1Char('/')))
                    pd.DataFolder += QLatin1Char('\\');
                break;
            case 1:
                directionLine(value, true);
                break;
            case 2:
                directionLine(value, false);
                break;
            case 3:
                pd.ProjName = value;
                break;
            case 4:
                pd.SiteName = value;
                break;
            case 5:
                pd.DeviceNo = value;
                break;
            case 6:
                dateLine(value, pd.TimeFrom);
                break;
            case 7:
                dateLine(value, pd.TimeTo);
                break;
            case 8:
                // On an error number() has recorded it and the factor keeps its old value.
                if (const auto v = number(value)) pd.WindFactor = *v;
                break;
            case 9:
                if (const auto v = number(value)) pd.DustFactor = *v;
                break;
            default:
                break;
        }
    }

    // Dispatches one line by the key word at its start; lines with no known key are skipped.
    // Splitting gives at least one field, so f[0] exists even without a "|".
    void line(const QString& text) {
        const QStringList f = text.split(QLatin1Char('|'));
        const QString& f0 = f[0];
        if (startsWithKey(f0, QLatin1String("CHAN"))) return chanLine(f);
        if (startsWithKey(f0, QLatin1String("VIRT"))) return virtLine(f);
        if (startsWithKey(f0, QLatin1String("KGW"))) return kgwLine(f);
        static const QLatin1String kKeys[] = {QLatin1String("DATAFOLDER"),   QLatin1String("RICHTUNGREIN"),
                                              QLatin1String("RICHTUNGRAUS"), QLatin1String("PROJEKTNAME"),
                                              QLatin1String("STANDORT"),     QLatin1String("GERAETNUMMER"),
                                              QLatin1String("ZEITVON"),      QLatin1String("ZEITBIS"),
                                              QLatin1String("WINDFAKTOR"),   QLatin1String("STAUBFAKTOR")};
        // The bound must match the length of kKeys. No key is the beginning of another, so their
        // order does not affect which one matches.
        for (int k = 0; k < 10; ++k)
            if (startsWithKey(f0, kKeys[k])) return keyLine(f0, k);
    }
};

std::optional<QTime> parseTimePart(const QString& text) {
    // A value with a date alone counts as midnight at the start of that day.
    if (text.isEmpty()) return QTime(0, 0);
    for (const char* fmt : {"H:mm", "H:mm:ss"}) {
        const QTime t = QTime::fromString(text, QLatin1String(fmt));
        if (t.isValid()) return t;
    }
    const QTime t = QLocale().toTime(text, QLocale::ShortFormat);
    if (t.isValid()) return t;
    return std::nullopt;
}

std::optional<QDate> parseDatePart(const QString& text) {
    // These forms are tried before the locale's, so such dates read the same on every system.
    for (const char* fmt : {"d.M.yyyy", "yyyy-M-d"}) {
        const QDate d = QDate::fromString(text, QLatin1String(fmt));
        if (d.isValid()) return d;
    }
    // The locale's short form, first with a four-digit year where it has
    // two; a two-digit year then counts in 1930..2029. Day and month may be
    // written with or without a leading zero (1.3.24 as well as 01.03.24).
    static const QRegularExpression kTwoDigitDay(QStringLiteral("(?<!d)dd(?!d)"));
    // The look-around conditions match exactly two letters, so month names (MMM, MMMM) stay as
    // they are: "dd.MM.yy" becomes "d.M.yy".
    static const QRegularExpression kTwoDigitMonth(QStringLiteral("(?<!M)MM(?!M)"));
    const QLocale locale;
    QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
    shortFormat.replace(kTwoDigitDay, QStringLiteral("d")).replace(kTwoDigitMonth, QStringLiteral("M"));
    QString fourDigits = shortFormat;
    if (!fourDigits.contains(QLatin1String("yyyy")))
        fourDigits.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    QDate d = locale.toDate(text, fourDigits);
    if (d.isValid()) return d;
    // The two formats differ only if the locale writes a two-digit year.
    if (fourDigits != shortFormat) {
        d = locale.toDate(text, shortFormat);
        // Qt places two-digit years in the 1900s: "24" is read as 1924 and moved to 2024, while
        // "30" stays 1930.
        if (d.isValid()) return d.year() < 1930 ? d.addYears(100) : d;
    }
    return std::nullopt;
}

}  // namespace

// Splits the text into date, time and half of the day, has each part parsed, and writes out only
// when all are valid. The result is the day number plus the elapsed fraction of the day: 06:00
// adds 21600 / 86400 = 0.25.
bool parseIniDateTime(const QString& text, DayNumber& out) {
    // A twelve-hour time ends with AM or PM (English locales write
    // "3/15/2024 10:30:00 PM").
    static const QRegularExpression kTrailingTime(
        QStringLiteral("^(.*?)[ T]+(\\d{1,2}:\\d{2}(?::\\d{2})?)(?:\\s*([AaPp])[Mm])?$"));
    const QString s = text.trimmed();
    if (s.isEmpty()) return false;
    QString datePart = s, timePart, halfDay;
    // Without a match the whole text is taken as the date and the time stays empty.
    if (const auto m = kTrailingTime.match(s); m.hasMatch()) {
        datePart = m.captured(1);
        timePart = m.captured(2);
        halfDay = m.captured(3).toUpper();
    }
    const auto d = parseDatePart(datePart);
    if (!d) return false;
    const auto t = parseTimePart(timePart);
    if (!t) return false;
    int hour = t->hour();
    if (!halfDay.isEmpty()) {
        if (hour < 1 || hour > 12) return false;
        // The remainder turns hour 12 into 0 first: 12 AM gives 0, 12 PM gives 12 and 10 PM gives
        // 22.
        hour = hour % 12 + (halfDay == QLatin1String("P") ? 12 : 0);
    }
    out = static_cast<double>(dayNumberOf(d->year(), d->month(), d->day())) +
          (hour * 3600 + t->minute() * 60 + t->second()) / 86400.0;
    return true;
}

Status ReadIni(ProgramData& pd, const ConfSinks& sinks, const QString& pfad) {
    QFile file(resolvePath(pfad));
    if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly))
        return makeError(ConfError::Unreadable, QStringLiteral("%1: cannot be read").arg(pfad), pfad);
    // The whole file is read before pd is touched, so an unreadable file leaves the loaded project
    // as it was.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return makeError(ConfError::Unreadable, QStringLiteral("%1: cannot be read").arg(pfad), pfad);
    file.close();

    pd.ChanCount = 0;
    // Index 0 must exist from the start, since channel numbers index the table directly.
    pd.IniChan.assign(1, ChanDef{});
    LineReader reader{pd, pfad, 0, std::nullopt};
    for (const QString& line : splitLines(decodeIniText(bytes))) {
        ++reader.lineNo;
        reader.line(line);
        // Leaves before the list view and the channel list are rebuilt, so both still show the
        // previous state.
        if (reader.error) return *reader.error;
    }

    // A project lists one channel at a time: the time and its value. The
    // columns of a station configuration read before must not stay (they
    // would title the project's values with a station channel's name).
    if (sinks.lView) {
        sinks.lView->removeAllColumnsAndRows();
        sinks.lView->addColumn(kListTimeColumnTitle, kListTimeColumnKey, kListTimeColumnWidth);
        sinks.lView->addColumn(kProjectValueColumnTitle, QString(), kProjectValueColumnWidth);
    }
    if (sinks.selChan) {
        sinks.selChan->clear();
        int added = 0;
        for (int32_t n = 1; n <= pd.ChanCount; ++n) {
            const ChanDef& c = pd.IniChan[static_cast<size_t>(n)];
            if (!c.ShortName.isEmpty() && !c.Name.isEmpty()) {
                // The entry carries the channel number, because skipped channels make list
                // positions differ from it.
                sinks.selChan->addEntry(c.Name, n);
                ++added;
            }
        }
        // An empty list has no entry 0 to select.
        if (pd.ChanCount > 0 && added > 0) sinks.selChan->select(0);
    }
    return {};
}

}  // namespace lumivex
